// ovistrel-cli --batch in the process: 10 000 rows, each a version-5 symbol
// at level L written as a PNG file at the default zoom. items_per_second is
// pictures per second on one core; rss_growth_kb is how much the peak
// resident size rose over a 10 000-row run after a 1000-row warm-up, which
// stays near zero when memory is flat over the run.
#include "bench/BenchBatch.h"

#include "cli/Batch.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Rows of 80 to 100 bytes of mixed text: more than version 4-L holds (78
// bytes), less than version 5-L (106), so every row is a version-5 symbol.
std::string WriteCsv(const fs::path& path, int rows)
{
    std::ofstream out(path, std::ios::binary);
    out << "text,output\r\n";
    for (int i = 0; i < rows; ++i) {
        std::string text = "Asset " + std::to_string(100000 + i) + ", Building 4, Room 2.17; owner: facilities@example.org; ";
        text.resize(static_cast<std::size_t>(80 + i % 21), '#');
        out << '"' << text << "\",asset-" << i << ".png\r\n";
    }
    return path.string();
}

int RunRows(const std::string& csv, const fs::path& folder)
{
    TCliOptions options;
    options.Batch = csv;
    options.Output = folder.string();
    std::istringstream in;
    std::ostringstream out;
    TCliStreams io{in, out, std::cerr, false, false, {}};
    return RunBatch(options, io);
}

void BM_Batch(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("ovistrel-bench-batch-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    const std::string warmup = WriteCsv(dir / "warmup.csv", 1000);
    const std::string csv = WriteCsv(dir / "rows.csv", rows);
    if (RunRows(warmup, dir / "out") != 0) state.SkipWithError("warm-up batch failed");
    const long before = PeakRssKb();
    for (auto _ : state)
        if (RunRows(csv, dir / "out") != 0) state.SkipWithError("batch failed");
    state.counters["rss_growth_kb"] = static_cast<double>(PeakRssKb() - before);
    state.SetItemsProcessed(state.iterations() * rows);
    fs::remove_all(dir);
}

}  // namespace

void RegisterBatchBenchmarks()
{
    benchmark::RegisterBenchmark("BM_Batch/v5_png_rows", BM_Batch)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
}
