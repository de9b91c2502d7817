// Encoding speed beside libqrencode on the same inputs, so every figure is a
// ratio from one run. Allocations per regeneration are counted through the
// global operator new.
#include "component/QRCode.h"
#include "image/Raster.h"
#include "bench/BenchBatch.h"
#include "bench/BenchKeystroke.h"

#include <QApplication>

#include <QImage>

#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long AllocationCount() { return gAllocations.load(); }

namespace {

struct TCase {
    const char* Name;
    std::string Text;
    int Level;
};

std::string Mixed(size_t length)
{
    static const char pieces[][16] = {"Order 4711, ", "QTY:12 ", "item/ab-", "0123456789", "SKU X-42 ", "note; "};
    std::string s;
    for (size_t i = 0; s.size() < length; ++i) s += pieces[(i * 7) % 6];
    s.resize(length);
    return s;
}

const TCase& Case(int index)
{
    static const TCase cases[] = {
        {"v1L_17", "hello, qr world!!", 0},
        {"url60_M", "https://www.example.org/products/catalogue/item?id=123456789", 1},
        {"v40L_bytes", std::string(2953, 'q'), 0},
        {"v40L_digits", std::string(7089, '7'), 0},
        {"v40H_bytes", std::string(1273, 'q'), 3},
        {"mixed_M", Mixed(1500), 1},
    };
    return cases[index];
}
constexpr int kCases = 6;

// From text to modules, as libqrencode's time runs from its string to its
// module array: the text set (which prepares its bytes), then the encoding
// up to the finished matrix. The picture is not drawn (the drawing has its
// own benchmarks).
class TEncodeOnly : public TQRCode {
public:
    bool Encode(const std::string& text)
    {
        SetData(text);
        return Encode();
    }
    bool Encode()
    {
        SymbolLength = Len;
        std::copy_n(DataBuffer.begin(), Len, SymbolData.begin());
        return EncodeMatrix();
    }
    // Size and clear the raster, then paint the modules: one picture.
    void Draw()
    {
        SymbolIndex = 1;
        SizePicture();
        DrawModules();
    }
};

void BM_Ovistrel(benchmark::State& state)
{
    const TCase& c = Case(static_cast<int>(state.range(0)));
    state.SetLabel(c.Name);
    auto code = std::make_unique<TEncodeOnly>();
    code->SetECLevel(static_cast<std::uint8_t>(c.Level));
    if (!code->Encode(c.Text)) state.SkipWithError("does not fit");
    const long before = gAllocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(code->Encode(c.Text));
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_regen"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["version"] = code->ActualVersion();
}

void BM_Libqrencode(benchmark::State& state)
{
    const TCase& c = Case(static_cast<int>(state.range(0)));
    state.SetLabel(c.Name);
    static const QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    for (auto _ : state) {
        QRcode* code = QRcode_encodeString(c.Text.c_str(), 0, levels[c.Level], QR_MODE_8, 1);
        if (!code) {
            state.SkipWithError("libqrencode failed");
            break;
        }
        benchmark::DoNotOptimize(code->data);
        QRcode_free(code);
    }
}

// Picture of a symbol: size, clear and paint, beside a memset of the same
// number of bytes.
void BM_Draw(benchmark::State& state, std::string text, int zoom, TModuleStyle style,
             TFinderStyle finder)
{
    auto code = std::make_unique<TEncodeOnly>();
    code->SetZoom(zoom);
    code->SetModuleStyle(style);
    code->SetFinderStyle(finder);
    code->SetData(text);
    code->Encode();
    code->Draw();  // the first raster
    const long before = gAllocations.load();
    for (auto _ : state) {
        code->Draw();
        benchmark::ClobberMemory();
    }
    const TRaster& raster = code->GetBitmap();
    state.counters["allocs_per_draw"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * raster.Stride() * raster.Height());
    state.SetLabel(std::to_string(raster.Width()) + "x" + std::to_string(raster.Height()));
}

// A styled redraw against the square one of the same symbol, the two
// alternating in one loop so a busy machine slows both alike: the counter
// "ratio" is styled time over square time.
// A 30 % logo of 512 x 512 pixels with an alpha ramp, scaled once.
std::shared_ptr<const TLogoImage> RampLogo()
{
    auto logo = std::make_shared<TLogoImage>();
    logo->Width = logo->Height = 512;
    logo->Rgba.resize(512 * 512 * 4);
    for (std::size_t i = 0; i < logo->Rgba.size(); i += 4) {
        logo->Rgba[i] = 20, logo->Rgba[i + 1] = 40, logo->Rgba[i + 2] = 120;
        logo->Rgba[i + 3] = static_cast<std::uint8_t>(i / 4 % 512);
    }
    return logo;
}

// With `logo`, both symbols are 40-H (a 30 % logo needs H) and only the
// styled one carries the logo.
void BM_StyledDrawRatio(benchmark::State& state, TModuleStyle style, TFinderStyle finder, bool logo)
{
    const std::string text = logo ? std::string(1272, 'z') : std::string(2900, 'z');
    TEncodeOnly square, styled;
    if (logo) {
        styled.SetLogoSize(30);
        styled.SetLogo(RampLogo());
    }
    for (TEncodeOnly* code : {&square, &styled}) {
        code->SetZoom(10);
        code->SetECLevel(logo ? 3 : 0);
        code->SetData(text);
        if (!code->Encode() || code->ActualVersion() != 40) state.SkipWithError("not a version-40 symbol");
    }
    styled.SetModuleStyle(style);
    styled.SetFinderStyle(finder);
    square.Draw();
    styled.Draw();  // the masks of the zoom, made once
    using TClock = std::chrono::steady_clock;
    TClock::duration squareTime{}, styledTime{};
    for (auto _ : state) {
        const auto t0 = TClock::now();
        square.Draw();
        benchmark::ClobberMemory();
        const auto t1 = TClock::now();
        styled.Draw();
        benchmark::ClobberMemory();
        styledTime += TClock::now() - t1;
        squareTime += t1 - t0;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["square_ms"] = std::chrono::duration<double, std::milli>(squareTime).count() / iterations;
    state.counters["styled_ms"] = std::chrono::duration<double, std::milli>(styledTime).count() / iterations;
    state.counters["ratio"] = static_cast<double>(styledTime.count()) / static_cast<double>(std::max<std::int64_t>(squareTime.count(), 1));
}

void BM_Memset(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(1852) * 1850;  // 1850 x 1850 RGB rows padded to 4 bytes
    std::vector<unsigned char> buffer(bytes * 3);
    for (auto _ : state) {
        std::memset(buffer.data(), 0xFF, buffer.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}

void Register()
{
    benchmark::RegisterBenchmark("BM_Draw/v40_zoom10", BM_Draw, std::string(2900, 'z'), 10, TModuleStyle::Square,
                                 TFinderStyle::Square);
    benchmark::RegisterBenchmark("BM_Draw/v1_zoom3", BM_Draw, std::string("hello"), 3, TModuleStyle::Square,
                                 TFinderStyle::Square);
    benchmark::RegisterBenchmark("BM_Draw/v40_zoom10_rounded", BM_Draw, std::string(2900, 'z'), 10,
                                 TModuleStyle::Rounded, TFinderStyle::Rounded);
    benchmark::RegisterBenchmark("BM_Draw/v40_zoom10_dots", BM_Draw, std::string(2900, 'z'), 10, TModuleStyle::Dots,
                                 TFinderStyle::Rounded);
    benchmark::RegisterBenchmark("BM_StyledDrawRatio/v40_zoom10_rounded", BM_StyledDrawRatio, TModuleStyle::Rounded,
                                 TFinderStyle::Rounded, false);
    benchmark::RegisterBenchmark("BM_StyledDrawRatio/v40_zoom10_dots", BM_StyledDrawRatio, TModuleStyle::Dots,
                                 TFinderStyle::Rounded, false);
    benchmark::RegisterBenchmark("BM_StyledDrawRatio/v40H_zoom10_rounded_logo30", BM_StyledDrawRatio,
                                 TModuleStyle::Rounded, TFinderStyle::Rounded, true);
    benchmark::RegisterBenchmark("BM_Memset/v40_zoom10", BM_Memset);
    for (int i = 0; i < kCases; ++i) {
        benchmark::RegisterBenchmark((std::string("BM_Ovistrel/") + Case(i).Name).c_str(), BM_Ovistrel)->Arg(i);
        benchmark::RegisterBenchmark((std::string("BM_Libqrencode/") + Case(i).Name).c_str(), BM_Libqrencode)->Arg(i);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Register();
    RegisterKeystrokeBenchmarks();
    RegisterLogoBenchmarks();
    RegisterBatchBenchmarks();
    RegisterScanBenchmarks();
    RegisterReadBenchmarks();
    RegisterMemoryBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
