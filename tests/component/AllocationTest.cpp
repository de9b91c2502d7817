// Once a component has made a symbol, making the next one of the same size
// takes no heap memory: every working store is a member that is reused.
// This binary counts every allocation of the process: in a plain build it
// replaces malloc and its relatives (which operator new goes through too);
// under AddressSanitizer, which owns malloc, it counts through the
// sanitizer's allocation hook.
#include "component/QRCode.h"
#include "image/Raster.h"
#include "image/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Either the GCC macro or Clang's feature check can report AddressSanitizer. Both set the same
// macro, which switches counting from replaced malloc functions to the sanitizer's hook.
#define OVISTREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVISTREL_ASAN 1
#endif
#endif

namespace {
// Plain counter: the tests run on one thread.
volatile long gAllocations = 0;
}  // namespace

#ifdef OVISTREL_ASAN
// Declared here by hand. The test reads a nonzero result as "the hook was taken".
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                        void (*free_hook)(const volatile void*));
namespace {
// Each allocation the sanitizer reports adds one. Frees are not counted, because the test compares
// only how many allocations happen between two readings.
void CountMalloc(const volatile void*, std::size_t) { gAllocations = gAllocations + 1; }
void IgnoreFree(const volatile void*) {}
// Runs during static initialisation, before any test starts. Allocations made by the test
// framework's setup are counted as well, which does no harm because only differences are checked.
const int gHooked = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree);
}  // namespace
#else
extern "C" {
// These are the C library's own entry points. The replacements below count and then forward to
// them, so they never call back into themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

// Operator new reaches this function as well, so C++ allocations land in the same counter.
void* malloc(std::size_t size)
{
    gAllocations = gAllocations + 1;
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size)
{
    gAllocations = gAllocations + 1;
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size)
{
    // Each realloc call counts as one, whether the block moves, grows in place or shrinks.
    gAllocations = gAllocations + 1;
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    gAllocations = gAllocations + 1;
    return __libc_memalign(alignment, size);
}
// Routed through memalign so an aligned allocation is counted exactly once.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    void* p = memalign(alignment, size);
    // Reports failure through the return value rather than errno, and leaves *out untouched when
    // it fails.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
// Releasing memory is not counted.
void free(void* p) { __libc_free(p); }
}
#endif

namespace {

// Captions without a font engine: fixed-size boxes, drawn without touching
// the heap, so the test sees the component's own allocations only.
class TBoxText final : public TTextRenderer {
public:
    // Six pixels per character and a constant height of ten, so measuring text never needs memory.
    int TextWidth(const TFont&, std::string_view text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(const TFont&, std::string_view) override { return 10; }
    std::string DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y,
                         const TFont&, std::string_view text) override
    {
        // Blackens rows y+2 to y+7 and columns x to x+6·length, clipped to the raster, by zeroing
        // three bytes per pixel. For example, y = -3 starts at row 0, and x = 80 with a
        // 10-character text on a width of 87 stops at column 86.
        for (int row = std::max(y + 2, 0); row < std::min(y + 8, height); ++row)
            for (int col = std::max(x, 0); col < std::min(x + 6 * static_cast<int>(text.size()), width); ++col)
                std::memset(bits + row * stride + col * 3, 0, 3);
        // An empty message means the text was drawn.
        return {};
    }
};

// The i-th text of a series: the same length and character classes, other
// characters, so each run encodes fresh data at the same version.
std::string Variant(const std::string& base, int i)
{
    std::string s = base;
    // Only ASCII digits and letters are rotated, each within its own class. Punctuation, spaces
    // and bytes from 0x80 upward stay as they are, so the mix of encoding modes and the symbol
    // version stay the same.
    for (size_t k = 0; k < s.size(); ++k) {
        char& c = s[k];
        // Worked example: for k = 2 and i = 1, step = (14 + 3) % 10 = 7. So '5' becomes '2' and
        // 'x' becomes 'e'.
        const int step = static_cast<int>((k * 7 + static_cast<size_t>(i) * 3) % 10);
        if (c >= '0' && c <= '9') c = static_cast<char>('0' + (c - '0' + step) % 10);
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + step) % 26);
        else if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + step) % 26);
    }
    return s;
}

std::string Repeat(const std::string& piece, size_t length)
{
    // Appends whole pieces, then truncates to the exact length. A 10-character piece at length 200
    // gives 20 copies; at 1500, a 53-character piece leaves a partial last copy.
    std::string s;
    while (s.size() < length) s += piece;
    s.resize(length);
    return s;
}

TEST(Allocation, RegenerationAfterTheFirstAllocatesNothing)
{
#ifdef OVISTREL_ASAN
    // Without the hook the counter would stay at zero, and the main test would pass without
    // measuring anything.
    ASSERT_NE(gHooked, 0) << "the sanitizer took no allocation hook";
#endif
    // One renderer is shared by all cases. It holds no state, so it adds no allocations.
    TBoxText boxes;

    struct TCase {
        const char* Name;
        std::string Text;
        std::function<void(TQRCode&)> Setup;
        // Set to false for a case in which every run must fail. Such a run must still allocate
        // nothing.
        bool Completes = true;
    };
    const TCase cases[] = {
        {"version 1", "hello, qr world!!", [](TQRCode&) {}},
        {"URL at M", "https://www.example.org/products/catalogue/item?id=123456789",
         [](TQRCode& q) { q.SetECLevel(1); }},
        {"version 40 bytes", Repeat("q", 2953), [](TQRCode&) {}},
        {"version 40 digits at H", Repeat("7", 3057), [](TQRCode& q) { q.SetECLevel(3); }},
        {"mixed modes", Repeat("Order 4711, QTY:12 item/ab-0123456789 SKU X-42 note; ", 1500), [](TQRCode&) {}},
        {"UTF-8 declared", Repeat("gr\xc3\xbc\xc3\x9f" "e ", 300), [](TQRCode&) {}},
        {"tilde escapes", Repeat("ab~0d0a~cd", 200), [](TQRCode& q) { q.TildeEscapes = true; }},
        {"captions, zoom 10", "caption test",
         [](TQRCode& q) {
             q.SetZoom(10);
             q.SetTopCaption("Top");
             q.SetBottomCaption("Bottom");
             q.SetBottomAlignment(2);
         }},
        {"structured append, numbered captions", Repeat("ABCDEFGHIJ", 300),
         [](TQRCode& q) {
             q.SymbolCount = 3;
             q.CaptionNumbering = 1;
             q.SetBottomCaption("part");
         }},
        {"grid of 20 independent symbols", Repeat("grid data ", 400),
         [](TQRCode& q) {
             q.AppendMode = 2;
             q.SymbolCount = 20;
             q.Columns = 5;
             q.CaptionNumbering = 2;
             q.SetTopCaption("no.");
         }},
        {"margins", "margins", [](TQRCode& q) { q.MarginLeft = q.MarginTop = q.MarginRight = q.MarginBottom = 7; }},
        {"does not fit", Repeat("7", 7090), [](TQRCode&) {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode q;
        q.SetTextRenderer(&boxes);
        q.CodePage = TCodePage::ForName("UTF-8");
        c.Setup(q);
        // Read after Setup because each run rewrites both fields. Every run restores them, so all
        // 17 runs start from the same settings.
        const std::int32_t count = q.SymbolCount;
        const std::uint8_t mode = q.AppendMode;
        std::vector<std::string> texts;
        // All 17 texts are built before the counter is read, so their own strings are not counted.
        for (int i = 0; i <= 16; ++i) texts.push_back(Variant(c.Text, i));
        const auto run = [&](int i) {
            q.SymbolCount = count;  // the split rewrites them
            q.AppendMode = mode;
            q.SetData(texts[static_cast<size_t>(i)]);
            q.Regenerate();
        };
        // The first run may allocate freely: it sizes the stores that the later runs reuse.
        run(0);
        ASSERT_EQ(q.Completed(), c.Completes) << q.RunError();
        // The later variants must land on this version and this bitmap width. Otherwise a larger
        // symbol could legitimately need more memory.
        const int version = q.ActualVersion();
        const int width = q.GetBitmap().Width();

        const long before = gAllocations;
        bool same = true;
        for (int i = 1; i <= 16; ++i) {
            run(i);
            // The version is compared only when runs succeed. A failing case reports whatever
            // version it stopped at.
            same = same && q.Completed() == c.Completes && (!c.Completes || q.ActualVersion() == version);
        }
        const long allocations = gAllocations - before;
        EXPECT_TRUE(same);
        EXPECT_EQ(q.GetBitmap().Width(), width);
        // Sixteen runs on fresh text of the same shape must not touch the heap at all.
        EXPECT_EQ(allocations, 0);
    }
}

// The counter itself works, so a zero above means something.
TEST(Allocation, CounterSeesAllocations)
{
    // The volatile static pointer keeps the compiler from removing the new/delete and malloc/free
    // pairs, which would leave nothing to count.
    static void* volatile kept;
    const long before = gAllocations;
    kept = new std::vector<char>(1000);
    delete static_cast<std::vector<char>*>(kept);
    kept = std::malloc(10);
    std::free(kept);
    // At least three allocations are expected: the vector object, its 1000-byte buffer, and the
    // ten bytes from malloc.
    EXPECT_GE(gAllocations - before, 3);
}

}  // namespace
