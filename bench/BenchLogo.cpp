// A keystroke with a logo against the same keystroke without: the text of
// a version-40-H symbol changes by one character, the component re-encodes
// (with the logo: the budget lookups that choose level and version),
// redraws at zoom 10 and blends the logo. Both run interleaved in one loop,
// so the ratio holds on a loaded machine where the absolute times do not.
#include "bench/BenchKeystroke.h"

#include "component/QRCode.h"
#include "image/Raster.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

std::shared_ptr<const TLogoImage> Logo()
{
    auto logo = std::make_shared<TLogoImage>();
    logo->Width = logo->Height = 512;  // larger than its 550-pixel square needs: scaled once
    logo->Rgba.resize(512 * 512 * 4);
    for (std::size_t i = 0; i < logo->Rgba.size(); i += 4) {
        logo->Rgba[i] = 20, logo->Rgba[i + 1] = 40, logo->Rgba[i + 2] = 120;
        logo->Rgba[i + 3] = static_cast<std::uint8_t>(i / 4 % 512);  // an alpha ramp
    }
    return logo;
}

// `style` is the logo symbol's modules; the plain one stays square.
void BM_LogoKeystroke(benchmark::State& state, TModuleStyle style)
{
    TQRCode plain, withLogo;
    for (TQRCode* q : {&plain, &withLogo}) {
        q->SetECLevel(3);
        q->SetZoom(10);
    }
    withLogo.SetLogoSize(30);
    withLogo.SetLogo(Logo());
    withLogo.SetModuleStyle(style);
    std::string text(1272, 'q');  // 40-H holds 1273 bytes
    using TClock = std::chrono::steady_clock;
    TClock::duration plainTime{}, logoTime{};
    bool add = true;
    for (auto _ : state) {
        if (add) text += 'q'; else text.pop_back();
        add = !add;
        const auto t0 = TClock::now();
        plain.SetData(text);
        benchmark::DoNotOptimize(plain.RenderBitmap().Bits());
        const auto t1 = TClock::now();
        withLogo.SetData(text);
        benchmark::DoNotOptimize(withLogo.RenderBitmap().Bits());
        const auto t2 = TClock::now();
        plainTime += t1 - t0;
        logoTime += t2 - t1;
    }
    if (!withLogo.Completed() || withLogo.ActualVersion() != 40) state.SkipWithError("the logo symbol was not made at 40");
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plainTime).count() / n;
    state.counters["logo_ms"] = std::chrono::duration<double, std::milli>(logoTime).count() / n;
    state.counters["ratio"] = static_cast<double>(logoTime.count()) / static_cast<double>(plainTime.count());
}

}  // namespace

void RegisterLogoBenchmarks()
{
    benchmark::RegisterBenchmark("BM_LogoKeystroke/v40H_zoom10_30pc", BM_LogoKeystroke, TModuleStyle::Square)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LogoKeystroke/v40H_zoom10_30pc_rounded", BM_LogoKeystroke, TModuleStyle::Rounded)
        ->Unit(benchmark::kMillisecond);
}
