// The symbol component with every option from the input. The first 20 bytes
// choose the options (see TOptions), the rest is Data, up to 64 KiB; caption
// texts are taken from the end of it. A run that completes must have drawn
// every symbol so that zxing-cpp reads its own part of the prepared bytes;
// a run that does not must have stopped for a reason the options or the data
// give: an option out of range, a picture past the size limit, or a part
// that no symbol of the level can hold.
#include "component/QRCode.h"
#include "fuzz/FuzzSupport.h"
#include "image/Raster.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderBytes = 20;
constexpr std::size_t kMaxData = 64 << 10;

// Counts and columns: mostly small, sometimes at or past the limits.
std::int32_t CountOf(std::uint8_t b)
{
    static constexpr std::int32_t kEdges[] = {0, -1, INT_MIN, INT_MAX, 16, 17, 1023, 1024, 1025, 5000, 255, 256,
                                              32, 64, 100, 2};
    return b < 240 ? b : kEdges[b - 240];
}

// Margins: mostly small, some negative, sometimes extreme.
std::int32_t MarginOf(std::uint8_t b)
{
    static constexpr std::int32_t kEdges[] = {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, -1000, 1000, 32767, -32768,
                                              100000, -100000, 40000, -40, 20000, 16383, -16383, 500};
    if (b < 200) return static_cast<std::int32_t>(b) - 16;
    return kEdges[(b - 200) % 16];
}

class TFuzzQRCode : public TQRCode {
public:
    using TQRCode::GridCellHeight;
    using TQRCode::GridCellWidth;
    using TQRCode::Len;
    using TQRCode::Offset;
    using TQRCode::SymbolIndex;
};

// Bytes a byte segment can carry in version 40 at the level, after the
// headers the run writes: the most any part can need to be given.
int ByteCapacity40(int level, bool eci, bool structuredAppend)
{
    static constexpr int kDataCodewords40[4] = {2956, 2334, 1666, 1276};
    const int bits = kDataCodewords40[level] * 8 - 4 - 16 - (eci ? 12 : 0) - (structuredAppend ? 20 : 0);
    return bits / 8;
}

std::string Hex(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < bytes.size() && i < 64; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(bytes[i]));
        out += buf;
    }
    if (bytes.size() > 64) out += "...";
    return out;
}

// The colour of a picture pixel, or the background outside the picture.
TColor PixelAt(const TRaster& raster, TColor back, std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x >= raster.Width() || y >= raster.Height()) return back;
    const std::uint8_t* p = raster.Bits() + y * raster.Stride() + x * 3;
    return p[0] | p[1] << 8 | p[2] << 16;
}

// Symbol `index` (1-based) of the finished grid, read from the picture at
// the centre of each module, must give `part`.
void CheckSymbol(const TFuzzQRCode& q, int index, std::string_view part)
{
    const TRaster& raster = const_cast<TFuzzQRCode&>(q).GetBitmap();
    const int zoom = q.Zoom();
    const int n = q.Size();
    const int column = (index - 1) % q.Columns, row = (index - 1) / q.Columns;
    const std::int64_t x0 = std::int64_t{column} * q.GridCellWidth + q.ModuleLeft();
    const std::int64_t y0 = std::int64_t{row} * q.GridCellHeight + q.ModuleTop();
    const TColor fore = q.ForeColor(), back = q.BackColor();
    const auto dark = [&](int r, int c) {
        return PixelAt(raster, back, x0 + std::int64_t{c} * zoom + zoom / 2, y0 + std::int64_t{r} * zoom + zoom / 2) ==
               fore;
    };
    // The quiet zone is part of the symbol: nothing dark in it.
    for (int r = -4; r < n + 4; ++r)
        for (int c = -4; c < n + 4; ++c)
            if (r < 0 || c < 0 || r >= n || c >= n)
                FUZZ_CHECK(!dark(r, c), "symbol %d of %d: dark module in the quiet zone at row %d column %d", index,
                           q.SymbolCount, r, c);
    const std::optional<std::string> read = ReadModules(n, dark);
    FUZZ_CHECK(read.has_value(), "symbol %d of %d (version %d, zoom %d, at %lld,%lld) is not read back", index,
               q.SymbolCount, q.ActualVersion(), zoom, static_cast<long long>(x0), static_cast<long long>(y0));
    FUZZ_CHECK(*read == part, "symbol %d of %d reads %s, its part is %s", index, q.SymbolCount, Hex(*read).c_str(),
               Hex(part).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseOffscreenGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size < kHeaderBytes || size > kHeaderBytes + kMaxData) return -1;
    const std::uint8_t* h = input;
    std::string data(reinterpret_cast<const char*>(input + kHeaderBytes), size - kHeaderBytes);
    const bool captions = h[7] & 0x10;
    std::string top, bottom;
    if (captions) {
        const std::size_t topLength = std::min<std::size_t>(h[13] % 48, data.size());
        top = data.substr(data.size() - topLength);
        data.resize(data.size() - topLength);
        const std::size_t bottomLength = std::min<std::size_t>(h[14] % 48, data.size());
        bottom = data.substr(data.size() - bottomLength);
        data.resize(data.size() - bottomLength);
    }

    static TFuzzQRCode* shared = new TFuzzQRCode;
    // A fresh component most of the time; the shared one now and then, so
    // state left by an earlier run (raster, options rewritten by the split)
    // is fuzzed too.
    TFuzzQRCode fresh;
    TFuzzQRCode& q = (h[18] & 1) ? *shared : fresh;
    q.SetTextRenderer(&UseOffscreenGui());
    q.BeginUpdate();
    q.SetECLevel(h[0]);
    q.SetMinVersion(static_cast<std::int8_t>(h[1]));
    q.SymbolCount = CountOf(h[2]);
    q.AppendMode = h[3] < 192 ? h[3] % 3 : h[3];
    q.Columns = CountOf(h[4]);
    q.ForcedMode = h[5] < 160 ? -1 : (h[5] % 8) - 2;
    q.ForcedMask = h[6] < 128 ? -1 : (h[6] % 12) - 2;
    q.TildeEscapes = h[7] & 0x01;
    q.NativeText = h[7] & 0x02;
    q.SetDeclareUtf8(!(h[7] & 0x04));
    q.CodePage = TCodePage::ForName((h[7] & 0x08) ? "SHIFT_JIS" : "UTF-8");
    q.SetZoom(static_cast<std::int8_t>(h[8]));
    q.MarginTop = MarginOf(h[9]);
    q.MarginLeft = MarginOf(h[10]);
    q.MarginRight = MarginOf(h[11]);
    q.MarginBottom = MarginOf(h[12]);
    q.SetTopCaption(top);
    q.SetBottomCaption(bottom);
    q.SetTopAlignment(h[15] & 3);
    q.SetBottomAlignment((h[15] >> 2) & 3);
    q.CaptionNumbering = h[16] % 5;
    TFont font = q.Font();
    font.Height = static_cast<std::int8_t>(h[17]);
    font.Bold = h[7] & 0x20;
    q.SetFont(font);
    q.SetData(data);
    q.EndUpdate();

    const std::int32_t columns = q.Columns, mask = q.ForcedMask;
    const std::int32_t margins[4] = {q.MarginTop, q.MarginLeft, q.MarginRight, q.MarginBottom};
    q.Regenerate();

    // No run changes the host's options, except what the split rewrites.
    FUZZ_CHECK(q.Columns == columns && q.ForcedMask == mask);
    FUZZ_CHECK(q.MarginTop == margins[0] && q.MarginLeft == margins[1] && q.MarginRight == margins[2] &&
               q.MarginBottom == margins[3]);
    FUZZ_CHECK(q.TopCaption() == top && q.BottomCaption() == bottom);
    const TRaster& raster = q.GetBitmap();
    FUZZ_CHECK(raster.Width() <= kMaxPictureSide && raster.Height() <= kMaxPictureSide &&
               std::int64_t{raster.Width()} * raster.Height() <= kMaxPicturePixels);

    const bool optionOutOfRange = columns < 1 || columns > kMaxSymbols || mask < -1 || mask > 7 || q.AppendMode > 2;
    const std::string& error = q.RunError();
    if (q.Completed()) {
        FUZZ_CHECK(!optionOutOfRange, "a run with an option out of range completed");
        FUZZ_CHECK(error.empty());
        FUZZ_CHECK(!raster.IsEmpty(), "a completed run drew an empty picture");
        const std::string_view prepared = q.PreparedBytes();
        FUZZ_CHECK(q.SymbolIndex == q.SymbolCount + 1);
        if (prepared.empty()) {
            // A blank picture: nothing dark where the symbol would be.
            if (top.empty() && bottom.empty())
                for (int y = 0; y < raster.Height(); ++y)
                    for (int x = 0; x < raster.Width(); ++x)
                        FUZZ_CHECK(PixelAt(raster, q.BackColor(), x, y) == q.BackColor(), "empty data drew at %d,%d",
                                   x, y);
            return 0;
        }
        // Every symbol of a small grid; of a large one the first and last
        // sixteen and a spread between, to keep the runs quick.
        const int count = q.SymbolCount;
        const int step = count <= 64 ? 1 : count / 16;
        for (int i = 1; i <= count; i += (i <= 16 || i > count - 16) ? 1 : step) {
            const int from = q.Offset[i - 1], to = q.Offset[i];
            CheckSymbol(q, i, prepared.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
        }
        return 0;
    }

    if (!error.empty()) {
        if (error.rfind("Illegal ", 0) == 0) {
            FUZZ_CHECK(optionOutOfRange, "run refused with \"%s\" for options in range", error.c_str());
        } else if (error.rfind("margins ", 0) == 0) {
            FUZZ_CHECK(*std::min_element(margins, margins + 4) < 0, "refused: %s", error.c_str());
        } else {
            long long width = 0, height = 0;
            FUZZ_CHECK(std::sscanf(error.c_str(), "the picture would be %lld x %lld", &width, &height) == 2,
                       "unexpected run error \"%s\"", error.c_str());
            FUZZ_CHECK(width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide ||
                           width * height > kMaxPicturePixels,
                       "picture %lld x %lld refused", width, height);
        }
        return 0;
    }
    FUZZ_CHECK(!optionOutOfRange, "an option out of range stopped the run without saying so");
    // The data did not fit: a part longer than any symbol of the level takes.
    if (q.ForcedMode == -1) {
        const int i = q.SymbolIndex;
        FUZZ_CHECK(i >= 1 && i <= q.SymbolCount);
        const int length = q.Offset[i] - q.Offset[i - 1];
        const int capacity = ByteCapacity40(q.ECLevel(), q.DeclaresUtf8(), q.AppendMode == 1);
        FUZZ_CHECK(length > capacity, "part %d of %d (%d bytes) fits as bytes (%d) but was not encoded", i,
                   q.SymbolCount, length, capacity);
    }
    return 0;
}
