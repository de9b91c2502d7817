// 100 000 regenerations of one component with changing inputs: texts of
// many lengths and kinds of characters, levels, module sizes, captions and
// grids. After one pass over every input the component has all the memory
// it will ever need: the counters show the allocations (operator new) made
// after that pass and how far the heap in use moved, both zero without
// captions; the toolkit's text drawing allocates and frees as it goes, but
// the heap stays flat.
#include "bench/BenchKeystroke.h"

#include "component/QRCode.h"
#include "image/QtRaster.h"
#include "image/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace {

// Bytes the C heap has handed out and not taken back, whoever asked.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct TInput {
    std::string Text;
    std::uint8_t Level;
    int Zoom;
    const char* Caption;
    int Symbols;  // more than one: a grid of independent symbols
};

std::vector<TInput> Inputs()
{
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:abcdefghijklmnopqrstuvwxyz\xc3\xa9";
    std::vector<TInput> inputs;
    for (int i = 0; i < 97; ++i) {
        TInput in;
        const size_t length = 1 + static_cast<size_t>(i * i * 7 % 1200);
        for (size_t k = 0; k < length; ++k) {
            // Runs of one character class, so every mode takes its turn.
            const size_t span = i % 3 == 0 ? 10 : i % 3 == 1 ? 45 : sizeof alphabet - 1;
            in.Text += alphabet[(k * 31 + static_cast<size_t>(i)) % span];
        }
        in.Level = static_cast<std::uint8_t>(i % 4);
        in.Zoom = 1 + i % 10;
        in.Caption = i % 5 == 0 ? "" : i % 5 == 1 ? "Caption" : "A longer caption line";
        in.Symbols = i % 11 == 0 ? 6 : 1;
        inputs.push_back(std::move(in));
    }
    return inputs;
}

void BM_HeapFlat(benchmark::State& state)
{
    const bool captions = state.range(0) != 0;
    const std::vector<TInput> inputs = Inputs();
    TQtTextRenderer fonts;
    TQRCode code;
    if (captions) code.SetTextRenderer(&fonts);
    code.CodePage = TCodePage::ForName("UTF-8");
    size_t next = 0;
    int completed = 0;
    const auto regenerate = [&] {
        const TInput& in = inputs[next];
        next = (next + 1) % inputs.size();
        code.BeginUpdate();
        code.SetECLevel(in.Level);
        code.SetZoom(in.Zoom);
        code.SetTopCaption(captions ? in.Caption : "");
        code.SetBottomCaption(captions ? in.Caption : "");
        code.AppendMode = in.Symbols > 1 ? 2 : 0;
        code.SymbolCount = in.Symbols;
        code.Columns = 3;
        code.SetData(in.Text);
        code.EndUpdate();
        code.Regenerate();
        completed += code.Completed();
    };
    for (size_t i = 0; i < inputs.size(); ++i) regenerate();  // the first pass

    const long allocations = AllocationCount();
    const double heap = HeapInUse();
    completed = 0;
    for (auto _ : state) regenerate();
    state.counters["allocs_after_first_pass"] = static_cast<double>(AllocationCount() - allocations);
    state.counters["allocs_per_regeneration"] =
        static_cast<double>(AllocationCount() - allocations) / static_cast<double>(state.iterations());
    state.counters["heap_growth_bytes"] = HeapInUse() - heap;
    state.counters["heap_in_use_bytes"] = HeapInUse();
    state.counters["completed"] = completed;
}

}  // namespace

void RegisterMemoryBenchmarks()
{
    benchmark::RegisterBenchmark("BM_HeapFlat/no_captions", BM_HeapFlat)->Arg(0)->Iterations(100000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_HeapFlat/qt_captions", BM_HeapFlat)->Arg(1)->Iterations(100000)->Unit(benchmark::kMillisecond);
}
