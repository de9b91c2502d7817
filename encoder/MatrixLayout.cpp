// Matrix layout (ISO/IEC 18004 clauses 6.3, 8.7): function patterns, the
// reserved format, dark-module and version areas, and the two-column zigzag
// that places the codeword bits. Coordinates are (row, column); a negative
// coordinate n in the tables stands for Size + n. The layout is built as
// packed rows: bit j of row i is module (i, j).
#include "encoder/Encoder.h"
#include "encoder/MatrixTables.h"
#include "encoder/simd/Kernels.h"

#include <algorithm>
#include <cassert>

// Format bit d goes to entry d of both copies: copy 1 down column 8, copy 2
// along row 8 (clause 8.9, Figure 25).
const std::int8_t kFormatInfoPositions[2][15][2] = {
    {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {7, 8}, {8, 8},
     {-7, 8}, {-6, 8}, {-5, 8}, {-4, 8}, {-3, 8}, {-2, 8}, {-1, 8}},
    {{8, -1}, {8, -2}, {8, -3}, {8, -4}, {8, -5}, {8, -6}, {8, -7}, {8, -8},
     {8, 7}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0}},
};

const std::int8_t kDarkModulePosition[2] = {-8, 8};

// Version information words (Annex D, Table D.1): the version in the top 6
// bits and the BCH(18,6) remainder of generator 0x1F25; -1 below version 7.
const std::int32_t kVersionInfoWords[kMaxVersion + 1] = {
    -1, -1, -1, -1, -1, -1, -1,
    0x07C94, 0x085BC, 0x09A99, 0x0A4D3,                                // 10
    0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928,                       // 15
    0x10B78, 0x1145D, 0x12A17, 0x13532, 0x149A6,                       // 20
    0x15683, 0x168C9, 0x177EC, 0x18EC4, 0x191E1,                       // 25
    0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75,                       // 30
    0x1F250, 0x209D5, 0x216F0, 0x228BA, 0x2379F,                       // 35
    0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,                       // 40
};

namespace {

// Columns from .. to - 1 of a row.
TPackedRow ColumnSpan(int from, int to)
{
    return FirstBits(to) & ~FirstBits(from);
}

// Finder pattern rows as column bits (each row reads the same both ways).
constexpr std::uint64_t kFinderRows[7] = {0x7F, 0x41, 0x5D, 0x5D, 0x5D, 0x41, 0x7F};
constexpr std::uint64_t kAlignmentRows[5] = {0x1F, 0x11, 0x15, 0x11, 0x1F};

void OrBits(TPackedRow& row, std::uint64_t bits, int column)
{
    const int w = column >> 6, shift = column & 63;
    row.W[w] |= bits << shift;
    if (shift != 0 && w + 1 < 3) row.W[w + 1] |= bits >> (64 - shift);
}

}  // namespace

void TQREncoder::PlaceFunctionPatterns()
{
    // The function modules a row at a time: first the function set (kept in
    // PackedFree until it is inverted, as the modules a mask may change) and
    // its dark modules (PackedFixed). They depend on the version alone, so
    // the next symbol of the same version keeps them.
    if (FunctionRowsVersion == FActualVersion) return;
    FunctionRowsVersion = FActualVersion;
    const int s = Size();
    TPackedRow* function = PackedFree.data();
    TPackedRow* dark = PackedFixed.data();
    for (int i = 0; i < s; ++i) function[i] = dark[i] = TPackedRow{};

    // Finders with their separators and the format areas beside them (the
    // dark-module position included): two 9-module corners above, one 9 x 8
    // below.
    const TPackedRow left = ColumnSpan(0, 9);
    const TPackedRow corners = left | ColumnSpan(s - 8, s);
    for (int i = 0; i < 9; ++i) function[i] = corners;
    for (int i = s - 8; i < s; ++i) function[i] = left;
    for (int i = 0; i < 7; ++i) {
        OrBits(dark[i], kFinderRows[i], 0);
        OrBits(dark[i], kFinderRows[i], s - 7);
        OrBits(dark[s - 7 + i], kFinderRows[i], 0);
    }

    const TVersionInfo& info = Info();
    const int last = info.AlignCount - 1;
    for (int a = 0; a <= last; ++a)
        for (int b = 0; b <= last; ++b) {
            if ((a == 0 && (b == 0 || b == last)) || (b == 0 && a == last)) continue;  // on a finder
            const int r = info.AlignPos[a];
            const int c = info.AlignPos[b];
            for (int i = 0; i < 5; ++i) {
                OrBits(function[r - 2 + i], 0x1F, c - 2);
                OrBits(dark[r - 2 + i], kAlignmentRows[i], c - 2);
            }
        }

    // Timing patterns: row 6 and column 6, dark on even positions. Where
    // they cross an alignment pattern, both agree.
    const TPackedRow inside = FirstBits(s);
    function[6] = inside;
    TPackedRow even;
    for (auto& w : even.W) w = 0x5555555555555555u;
    dark[6] = dark[6] | (even & ColumnSpan(8, s - 8));
    for (int i = 0; i < s; ++i) function[i].Set(6);
    for (int i = 8; i <= s - 9; i += 2) dark[i].Set(6);

    if (kVersionInfoWords[FActualVersion] != -1) {
        for (int i = 0; i < 6; ++i) OrBits(function[i], 0x7, s - 11);
        for (int i = s - 11; i < s - 8; ++i) OrBits(function[i], 0x3F, 0);
    }

    for (int i = 0; i < s; ++i) function[i] = ~function[i] & inside;
}

void TQREncoder::PlaceCodewords()
{
    // The two-column zigzag from the bottom-right corner (upward first,
    // alternating, the right module of a pair before the left, column 6
    // skipped, function modules skipped; the remainder modules keep bit 0)
    // fills columns, which are then turned into rows. The function modules
    // mirror about the diagonal, so the free rows of column j are the free
    // columns of row j.
    const int s = Size();
    const int blocks = (s + 63) >> 6;
    const int side = s <= 32 ? 32 : 64;  // of a block
    for (int j = 0; j < side * blocks; ++j) PackedColumns[j] = TPackedRow{};
    TBitReader reader{CodewordBuf.data(), 8 * Info().TotalCodewords};
    const TEncoderKernels& kernels = ActiveKernels();
    kernels.FillColumns(PackedFree.data(), PackedColumns.data(), reader, s);
    assert(reader.Pos >= reader.Total);

    // Columns to rows, one 64 x 64 block at a time (32 x 32 for the
    // smallest symbols).
    std::uint64_t block[64];
    for (int cb = 0; cb < blocks; ++cb)
        for (int rb = 0; rb < blocks; ++rb) {
            for (int i = 0; i < side; ++i) block[i] = PackedColumns[64 * cb + i].W[rb];
            kernels.Transpose(block, side);
            const int rows = std::min(64, s - 64 * rb);
            for (int j = 0; j < rows; ++j) PackedData[64 * rb + j].W[cb] = block[j];
        }
    for (int i = 0; i < s; ++i)
        for (int w = blocks; w < 3; ++w) PackedData[i].W[w] = 0;
}
