// Version table: the per-version and per-level numbers of QR Code Model 2
// (ISO/IEC 18004:2006 Tables 1, 3, 7, 9 and Annex E). Every encoding stage
// looks its numbers up here by version and level; nothing is computed while
// a symbol is being encoded.
#pragma once

#include <array>
#include <cstdint>

// One kind of error-correction block: Blocks blocks of Codewords codewords,
// DataCodewords of them data (the standard's c, k and r).
struct TBlockGroup {
    std::int32_t Blocks = 0;
    std::int32_t Codewords = 0;
    std::int32_t DataCodewords = 0;
    std::int32_t Correctable = 0;
};

// One error-correction level of one version. The second group, when there is
// one, always has blocks one codeword (and one data codeword) longer.
struct TLevelInfo {
    std::int32_t DataCodewords = 0;
    std::array<std::int32_t, 4> Capacity{};  // characters per mode: numeric, alnum, byte, Kanji
    std::int32_t GroupCount = 0;             // 1 or 2
    std::array<TBlockGroup, 2> Groups{};
};

struct TVersionInfo {
    std::int32_t Version = 0;
    std::int32_t Size = 0;                   // modules per side, 21..177
    std::int32_t TotalCodewords = 0;         // data + error correction, 26..3706
    std::int32_t RemainderBits = 0;          // 0, 3, 4 or 7
    std::array<std::int32_t, 4> CountBits{}; // count indicator width per mode
    std::array<TLevelInfo, 4> Levels{};      // L, M, Q, H
    std::int32_t AlignCount = 0;             // alignment centres per axis, 0 or 2..7
    std::array<std::int32_t, 7> AlignPos{};  // ascending; unused slots 0
};

inline constexpr int kMaxVersion = 40;
using TVersionTable = std::array<TVersionInfo, kMaxVersion + 1>;  // index 0 stays zero

// Largest values any encoder buffer must hold (all from versions 40-L / 40-H).
inline constexpr int kMaxInputBytes = 7089;       // numeric capacity of 40-L
inline constexpr int kMaxDataCodewords = 2956;    // 40-L
inline constexpr int kMaxTotalCodewords = 3706;   // version 40
inline constexpr int kMaxECCodewords = 2430;      // 40-H: 81 blocks of 30
inline constexpr int kMaxBlockDataCodewords = 123;
inline constexpr int kMaxECPerBlock = 30;
inline constexpr int kMaxSymbolSize = 177;

// Records 1..40; record 0 is zero.
extern const TVersionTable kVersionTable;

// Copies kVersionTable.
void InitVersionTable(TVersionTable& table);

// Bits of a segment of n characters (n bytes for Kanji) in mode 0..3 with the
// given count-indicator width, 4-bit mode indicator included.
constexpr int SegmentBitsFor(int mode, int n, int countBits)
{
    int bits = 4 + countBits;
    switch (mode) {
    case 0: bits += 10 * (n / 3) + (n % 3 == 1 ? 4 : n % 3 == 2 ? 7 : 0); break;
    case 1: bits += 11 * (n / 2) + (n % 2 ? 6 : 0); break;
    case 2: bits += 8 * n; break;
    default: bits += 13 * (n / 2); break;
    }
    return bits;
}
