// The encoder's inner loops behind one table. The stages call the entries of
// Kernels(); the plain C++ forms (Portable.cpp) fill the portable table, and
// on x86-64 one file per instruction set overrides entries where the CPU has
// it. One probe picks the table at first use; OVISTREL_SIMD=portable, avx2 or
// avx512 forces a choice (for tests and benchmarks), never beyond the CPU.
#pragma once

#include "encoder/MaskPatterns.h"
#include "encoder/PackedRows.h"
#include "encoder/VersionTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// The codeword bits in order, up to 64 at a time; bits past the last
// codeword read as 0 (the remainder bits). Reads up to 16 bytes past the
// position, which the codeword buffer's spare bytes allow.
struct TBitReader {
    const std::uint8_t* Bytes;
    int Total;
    int Pos = 0;

    static std::uint64_t LoadBigEndian(const std::uint8_t* p)
    {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
        return w;
    }
    // The next n (up to 56) bits from bit 63 down; the rest 0.
    std::uint64_t Take(int n)
    {
        const std::uint64_t w = LoadBigEndian(Bytes + (Pos >> 3)) << (Pos & 7);
        const int valid = std::min(Total - Pos, n);
        Pos += n;
        return valid <= 0 ? 0 : w & ~(~std::uint64_t{0} >> valid);
    }
    // The same for n up to 64.
    std::uint64_t Take64(int n)
    {
        const std::uint8_t* p = Bytes + (Pos >> 3);
        const auto both = (static_cast<unsigned __int128>(LoadBigEndian(p)) << 64) | LoadBigEndian(p + 8);
        const auto w = static_cast<std::uint64_t>((both << (Pos & 7)) >> 64);
        const int valid = std::min(Total - Pos, n);
        Pos += n;
        return valid <= 0 ? 0 : valid >= 64 ? w : w & ~(~std::uint64_t{0} >> valid);
    }
};

// The rows a mask choice scores: under mask m, row i is Fixed | (Free &
// (Data ^ mask row)). Fixed and Free are disjoint.
struct TMaskInput {
    const TPackedRow* Fixed;
    const TPackedRow* Free;
    const TPackedRow* Data;
    int Size;
};

// Product row c of a generator of n coefficients: c times each coefficient,
// padded with zeros to 32 bytes, so one division step is a 32-byte shift
// and XOR whatever n is.
inline constexpr int kRSRowBytes = 32;
using TProductRows = std::array<std::array<std::uint8_t, kRSRowBytes>, 256>;

struct TEncoderKernels {
    const char* Name;
    // Error-correction codewords (n each) of `blocks` blocks of k data
    // codewords, stored one block after another.
    void (*DivideBlocks)(const std::uint8_t* data, int blocks, int k, int n, const TProductRows& rows, std::uint8_t* ec);
    // Where set: all blocks at once, from the interleaved data codewords to
    // the interleaved error-correction codewords behind them.
    void (*DivideInterleaved)(std::uint8_t* codewords, const TLevelInfo& level);
    // The zigzag: the codeword bits onto the free modules, into columns
    // (bit i of columns[j] is row i).
    void (*FillColumns)(const TPackedRow* free, TPackedRow* columns, TBitReader& reader, int size);
    // n x n bits in place (n 32 or 64): bit j of a[i] becomes bit i of a[j].
    void (*Transpose)(std::uint64_t a[64], int n);
    // The rule counts of each of the eight masks.
    void (*CountMasks)(const TMaskInput& rows, TRuleCounts counts[8]);
    // The module bytes (data, dark and function flags) of rows 0 .. size - 1,
    // each written up to the next multiple of eight columns, 0 past the edge.
    void (*ExpandRows)(std::uint8_t* matrix, const TPackedRow* data, const TPackedRow* dark, const TPackedRow* free,
                       int size);
};

// The table for this process: the best the CPU runs, or the one
// OVISTREL_SIMD names.
const TEncoderKernels& Kernels();
// Plain C++ only, for every CPU.
const TEncoderKernels& PortableKernels();
// Every table this CPU can run, portable first, each adding one
// instruction set's entries: what the tests compare with the reference.
std::vector<const TEncoderKernels*> AvailableKernels();

// The plain forms, which the wider ones fall back on where they do not apply.
namespace portable {
void DivideBlocks(const std::uint8_t* data, int blocks, int k, int n, const TProductRows& rows, std::uint8_t* ec);
void FillColumns(const TPackedRow* free, TPackedRow* columns, TBitReader& reader, int size);
void Transpose(std::uint64_t a[64], int n);
void CountMasks(const TMaskInput& rows, TRuleCounts counts[8]);
void ExpandRows(std::uint8_t* matrix, const TPackedRow* data, const TPackedRow* dark, const TPackedRow* free, int size);
// Row i of the symbol under mask m.
inline TPackedRow MaskedRow(const TMaskInput& rows, int mask, int i)
{
    return rows.Fixed[i] | (rows.Free[i] & (rows.Data[i] ^ kMaskRows[mask][i % kMaskPeriod]));
}
}  // namespace portable

#if defined(OVISTREL_X86_KERNELS)
namespace x86 {
// SSE2 (every x86-64 CPU).
void DivideBlocksSse2(const std::uint8_t* data, int blocks, int k, int n, const TProductRows& rows, std::uint8_t* ec);
// BMI2 with POPCNT.
void FillColumnsBmi2(const TPackedRow* free, TPackedRow* columns, TBitReader& reader, int size);
// AVX2 with POPCNT.
void CountMasksAvx2(const TMaskInput& rows, TRuleCounts counts[8]);
// GFNI with AVX2.
void DivideInterleavedGfni(std::uint8_t* codewords, const TLevelInfo& level);
// AVX-512 F, BW, VL, VPOPCNTDQ and VBMI2.
void CountMasksAvx512(const TMaskInput& rows, TRuleCounts counts[8]);
void TransposeAvx512(std::uint64_t a[64], int n);
void ExpandRowsAvx512(std::uint8_t* matrix, const TPackedRow* data, const TPackedRow* dark, const TPackedRow* free,
                      int size);
}  // namespace x86
#endif
