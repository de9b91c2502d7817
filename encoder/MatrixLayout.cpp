// Matrix layout (ISO/IEC 18004 clauses 6.3, 8.7): function patterns, the
// reserved format, dark-module and version areas, and the two-column zigzag
// that places the codeword bits. Coordinates are (row, column); a negative
// coordinate n in the tables stands for Size + n.
#include "encoder/QRCode.h"
#include "encoder/MatrixTables.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr std::uint8_t D = kFunctionBit | kDarkBit;  // dark function module
constexpr std::uint8_t L = kFunctionBit;             // light function module

constexpr std::uint8_t kFinderPatternImage[7][7] = {
    {D, D, D, D, D, D, D}, {D, L, L, L, L, L, D}, {D, L, D, D, D, L, D}, {D, L, D, D, D, L, D},
    {D, L, D, D, D, L, D}, {D, L, L, L, L, L, D}, {D, D, D, D, D, D, D},
};

constexpr std::uint8_t kAlignmentPatternImage[5][5] = {
    {D, D, D, D, D}, {D, L, L, L, D}, {D, L, D, L, D}, {D, L, L, L, D}, {D, D, D, D, D},
};

}  // namespace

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

void TQRCode::PlaceFunctionPatterns()
{
    const int s = Size();
    std::uint8_t* m = ModuleMatrix.data();
    auto at = [m](int r, int c) -> std::uint8_t& { return m[r * kMaxSymbolSize + c]; };

    // Only the rows an earlier symbol may have written need clearing: the
    // rest of the grid is still 0.
    std::memset(m, 0, static_cast<size_t>(std::max(DirtyRows, s)) * kMaxSymbolSize);
    DirtyRows = s;

    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const std::uint8_t v = kFinderPatternImage[i][j];
            at(i, j) = v;
            at(i, s - 1 - j) = v;
            at(s - 1 - i, j) = v;
        }

    for (int i = 0; i < 8; ++i) {
        at(i, 7) = L;
        at(7, i) = L;
        at(i, s - 8) = L;
        at(s - 8, i) = L;
        at(s - 1 - i, 7) = L;
        at(7, s - 1 - i) = L;
    }

    const TVersionInfo& info = Info();
    for (int a = 0; a < info.AlignCount; ++a)
        for (int b = 0; b < info.AlignCount; ++b) {
            const int r = info.AlignPos[a];
            const int c = info.AlignPos[b];
            if (IsFunctionModule(r, c)) continue;  // inside a finder pattern
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 5; ++j) at(r - 2 + i, c - 2 + j) = kAlignmentPatternImage[i][j];
        }

    for (int k = 7; k <= s - 9; ++k) {
        const std::uint8_t v = k % 2 == 0 ? D : L;
        at(k, 6) = v;
        at(6, k) = v;
    }

    for (const auto& copy : kFormatInfoPositions)
        for (const auto& pos : copy) {
            const int r = pos[0] < 0 ? s + pos[0] : pos[0];
            const int c = pos[1] < 0 ? s + pos[1] : pos[1];
            at(r, c) |= kFunctionBit;
        }
    at(s + kDarkModulePosition[0], kDarkModulePosition[1]) |= kFunctionBit;

    if (kVersionInfoWords[FActualVersion] != -1)
        for (int copy = 0; copy < 2; ++copy)
            for (int d = 0; d < 18; ++d) at(VersionInfoRow(copy, d, s), VersionInfoColumn(copy, d, s)) |= kFunctionBit;
}

void TQRCode::StartCursor()
{
    CursorRow = Size() - 1;
    CursorColumn = Size() - 1;
    CursorColumnStep = -1;
    CursorRowStep = -1;
}

void TQRCode::AdvanceCursor()
{
    const int s = Size();
    do {
        const bool back = CursorColumnStep == 1;
        CursorColumn += CursorColumnStep;
        if (back) CursorRow += CursorRowStep;
        CursorColumnStep = -CursorColumnStep;
        if (CursorRow < 0 || CursorRow >= s) {
            // Turn at the edge onto the next column pair; column 6 holds the
            // vertical timing pattern and is skipped whole.
            CursorRow -= CursorRowStep;
            CursorRowStep = -CursorRowStep;
            CursorColumn -= 2;
            if (CursorColumn == 6) CursorColumn = 5;
        }
    } while (IsFunctionModule(CursorRow, CursorColumn));
}

void TQRCode::PlaceCodewords()
{
    // The cursor's walk written out: column pairs from the right edge,
    // upward first and alternating, the right module of a pair before the
    // left, column 6 skipped, function modules skipped. Modules left over
    // after the last bit are the remainder and keep data bit 0.
    const int s = Size();
    const int totalBits = 8 * Info().TotalCodewords;
    int bit = 0;
    bool upward = true;
    for (int right = s - 1; right > 0; right -= 2) {
        if (right == 6) right = 5;
        for (int k = 0; k < s; ++k) {
            std::uint8_t* row = ModuleMatrix.data() + (upward ? s - 1 - k : k) * kMaxSymbolSize;
            for (int column = right; column >= right - 1; --column) {
                std::uint8_t& module = row[column];
                if ((module & kFunctionBit) || bit >= totalBits) continue;
                module |= (CodewordBuf[bit >> 3] >> (7 - (bit & 7))) & kDataBit;
                ++bit;
            }
        }
        upward = !upward;
    }
    assert(bit == totalBits);
}
