// The scan check the window runs on its worker thread after every picture:
// grey conversion and both readers, on the smallest symbol and on the
// version-40 picture of the keystroke benchmark (level H, 10 pixels per
// module, 1850 x 1850 pixels).
#include "bench/BenchKeystroke.h"

#include "component/QRCode.h"
#include "image/Raster.h"
#include "scan/ScanCheck.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_ScanCheck(benchmark::State& state, const std::string& text, int level, int zoom)
{
    TQRCode code;
    code.SetECLevel(static_cast<std::uint8_t>(level));
    code.SetZoom(zoom);
    code.SetData(text);
    const TRaster& raster = code.RenderBitmap();
    const std::string payload(code.PreparedBytes());
    bool scans = true;
    for (auto _ : state) {
        const TScanResult result = CheckScan(raster.Pixels(), payload);
        scans = scans && result.Verdict == TScanVerdict::Scans;
    }
    if (!scans) state.SkipWithError("the picture did not scan");
    state.counters["version"] = code.ActualVersion();
}

}  // namespace

void RegisterScanBenchmarks()
{
    benchmark::RegisterBenchmark("BM_ScanCheck/v1_zoom3", BM_ScanCheck, std::string("hello"), 0, 3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScanCheck/v40H_zoom3", BM_ScanCheck, std::string(1273, 'q'), 3, 3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScanCheck/v40H_zoom10", BM_ScanCheck, std::string(1273, 'q'), 3, 10)
        ->Unit(benchmark::kMillisecond);
}
