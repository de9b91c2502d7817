// The one CPU probe and the kernel tables. Each x86-64 instruction set adds
// its entries on top of the table before it; the process runs the last
// table the CPU (and OVISTREL_SIMD) allows.
#include "encoder/simd/Kernels.h"

#include <cstdlib>
#include <string_view>

#if defined(OVISTREL_X86_KERNELS)
#include <cpuid.h>
#endif

namespace {

constexpr TEncoderKernels kPortable = {
    "portable", portable::DivideBlocks, nullptr, portable::FillColumns, portable::Transpose, portable::CountMasks,
    portable::ExpandRows,
};

#if defined(OVISTREL_X86_KERNELS)
struct TCpu {
    bool Popcnt, Bmi2, Avx2, Gfni, Avx512;
    // PDEP and PEXT run in microcode on AMD before family 19h (Zen 3), far
    // slower than the plain placement.
    bool FastBitDeposit;
};

TCpu Probe()
{
    __builtin_cpu_init();
    TCpu cpu{};
    cpu.Popcnt = __builtin_cpu_supports("popcnt");
    cpu.Bmi2 = cpu.Popcnt && __builtin_cpu_supports("bmi2");
    cpu.Avx2 = cpu.Popcnt && __builtin_cpu_supports("avx2");
    cpu.Gfni = cpu.Avx2 && __builtin_cpu_supports("gfni");
    cpu.Avx512 = cpu.Avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                 __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vpopcntdq") &&
                 __builtin_cpu_supports("avx512vbmi2");
    cpu.FastBitDeposit = cpu.Bmi2;
    if (cpu.Bmi2 && __builtin_cpu_is("amd")) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        cpu.FastBitDeposit = __get_cpuid(1, &a, &b, &c, &d) && ((a >> 8) & 0xF) + ((a >> 20) & 0xFF) >= 0x19;
    }
    return cpu;
}

constexpr TEncoderKernels WithSse2(TEncoderKernels k)
{
    k.Name = "sse2";
    k.DivideBlocks = x86::DivideBlocksSse2;
    return k;
}
constexpr TEncoderKernels WithBmi2(TEncoderKernels k)
{
    k.Name = "bmi2";
    k.FillColumns = x86::FillColumnsBmi2;
    return k;
}
constexpr TEncoderKernels WithAvx2(TEncoderKernels k)
{
    k.Name = "avx2";
    k.CountMasks = x86::CountMasksAvx2;
    return k;
}
constexpr TEncoderKernels WithGfni(TEncoderKernels k)
{
    k.Name = "gfni";
    k.DivideInterleaved = x86::DivideInterleavedGfni;
    return k;
}
constexpr TEncoderKernels WithAvx512(TEncoderKernels k)
{
    k.Name = "avx512";
    k.CountMasks = x86::CountMasksAvx512;
    k.Transpose = x86::TransposeAvx512;
    k.ExpandRows = x86::ExpandRowsAvx512;
    return k;
}

// The tables in the order they build on each other, and the CPU each needs.
struct TLayers {
    TEncoderKernels Tables[6];
    int Count;
    int Last;  // the widest this CPU runs; portable is 0
};

TLayers MakeLayers(const TCpu& cpu)
{
    TLayers l{};
    TEncoderKernels k = kPortable;
    auto add = [&l, &k](TEncoderKernels next, bool runs) {
        if (!runs) return;
        k = next;
        l.Tables[l.Count] = k;
        l.Last = l.Count++;
    };
    add(kPortable, true);
    add(WithSse2(k), true);
    add(WithBmi2(k), cpu.FastBitDeposit);
    add(WithAvx2(k), cpu.Avx2);
    add(WithGfni(k), cpu.Gfni);
    add(WithAvx512(k), cpu.Avx512);
    return l;
}

const TLayers& Layers()
{
    static const TLayers layers = MakeLayers(Probe());
    return layers;
}

const TEncoderKernels& Choose()
{
    const TLayers& l = Layers();
    const char* forced = std::getenv("OVISTREL_SIMD");
    const std::string_view name = forced ? forced : "";
    if (name == "portable") return kPortable;
    // "avx2" stops short of the AVX-512 entries; anything else (or nothing)
    // takes the widest the CPU runs.
    int last = l.Last;
    if (name == "avx2")
        while (last > 0 && std::string_view(l.Tables[last].Name) == "avx512") --last;
    return last == 0 ? kPortable : l.Tables[last];
}
#endif

}  // namespace

const TEncoderKernels& PortableKernels()
{
    return kPortable;
}

#if defined(OVISTREL_X86_KERNELS)
const TEncoderKernels& Kernels()
{
    static const TEncoderKernels& chosen = Choose();
    return chosen;
}

std::vector<const TEncoderKernels*> AvailableKernels()
{
    const TLayers& l = Layers();
    std::vector<const TEncoderKernels*> all;
    for (int i = 0; i < l.Count; ++i) all.push_back(i == 0 ? &kPortable : &l.Tables[i]);
    return all;
}
#else
const TEncoderKernels& Kernels()
{
    return kPortable;
}

std::vector<const TEncoderKernels*> AvailableKernels()
{
    return {&kPortable};
}
#endif
