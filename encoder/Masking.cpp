// Masking and format information (ISO/IEC 18004 clauses 8.8, 8.9, 8.10).
// The eight masks are scored with a penalty of four rules before any format
// or version information exists; the lowest score wins, ties keep the lower
// mask. The penalty departs from the standard on purpose in two rules: rule 3
// asks for one light module (or the edge) on both sides of the 1:1:3:1:1
// pattern, and rule 4 truncates the dark percentage before taking its
// distance from 50.
//
// The symbol is held as packed rows (one bit per module): PackedData the
// codeword bits, PackedFree the modules a mask may change, PackedFixed the
// dark function modules. The rule counting is a kernel (encoder/simd/).
#include "encoder/Encoder.h"
#include "encoder/MaskPatterns.h"
#include "encoder/MatrixTables.h"
#include "encoder/simd/Kernels.h"

#include <algorithm>

namespace {

// Penalty weights N1..N4 (clause 8.8.2, Table 11).
constexpr int kN1 = 3;
constexpr int kN2 = 3;
constexpr int kN3 = 40;
constexpr int kN4 = 10;

constexpr int kFormatGenerator = 0x537;  // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
constexpr int kFormatMask = 0x5412;      // 101010000010010

constexpr bool RepeatsEvery12Rows()
{
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                if (MaskCondition(m, i, j) != MaskCondition(m, i + kMaskPeriod, j)) return false;
    return true;
}
static_assert(RepeatsEvery12Rows());

}  // namespace

// The 15-bit format word of a level (0 L .. 3 H) and mask: level indicator
// and mask number, their BCH(15,5) check bits, XOR the format mask. Level M
// with mask 0 gives 0x5412 itself.
int FormatWord(int level, int mask)
{
    const int data = ((level ^ 1) << 3) | (mask & 7);
    int value = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if (value & (1 << bit)) value ^= kFormatGenerator << (bit - 10);
    return ((data << 10) | value) ^ kFormatMask;
}

// The four rules, as the kernels count them over packed rows (bits beyond
// the symbol 0, so the edge reads as light):
//  1. A run of n >= 5 equal modules holds n - 4 windows of five equal
//     modules, one of them starting the run: N1 + (n - 5) points = windows +
//     (N1 - 1) x starts, along the rows and down the columns.
//  2. A 2 x 2 square counts where both rows have equal neighbours and the
//     rows agree.
//  3. dark, light, dark x 3, light, dark with light (or the edge) on either
//     side.
//  4. The dark count, truncated to a whole percent.
int MaskPenalty(const TRuleCounts& n, int size)
{
    const int percent = n.Dark * 100 / (size * size);
    const int k = (percent > 50 ? percent - 50 : 50 - percent) / 5;
    return n.Windows + (kN1 - 1) * n.Starts + kN2 * n.Squares + kN3 * n.Finders + kN4 * k;
}

void TQREncoder::ScoreMasks(std::int32_t scores[8])
{
    const int s = Size();
    TRuleCounts counts[8];
    ActiveKernels().CountMasks({PackedFixed.data(), PackedFree.data(), PackedData.data(), s}, counts);
    for (int mask = 0; mask < 8; ++mask) scores[mask] = MaskPenalty(counts[mask], s);
}

void TQREncoder::ChooseMask()
{
    if (ForcedMask >= 0) {
        FActualMask = ForcedMask;
        return;
    }
    std::int32_t scores[8];
    ScoreMasks(scores);
    int best = 0;  // ties keep the lower mask
    for (int mask = 1; mask < 8; ++mask)
        if (scores[mask] < scores[best]) best = mask;
    FActualMask = best;
}

void TQREncoder::ApplyMask()
{
    // The final colours of every module: function modules as they are, data
    // modules their bit XOR the mask condition.
    const int s = Size();
    const bool known = FActualMask >= 0 && FActualMask < 8;
    for (int i = 0; i < s; ++i)
        PackedDark[i] = PackedFixed[i] |
                        (PackedFree[i] & (known ? PackedData[i] ^ kMaskRows[FActualMask][i % kMaskPeriod] : PackedData[i]));
}

void TQREncoder::PlaceFormatInfo()
{
    // Format and version information go into the reserved modules, light
    // until now, and the dark module beside the lower-left finder.
    const int s = Size();
    auto setDark = [this, s](int r, int c) { PackedDark[r < 0 ? r + s : r].Set(c < 0 ? c + s : c); };
    const int word = FormatWord(FECLevel, FActualMask);
    for (const auto& copy : kFormatInfoPositions)
        for (int d = 0; d < 15; ++d)
            if (word & (1 << d)) setDark(copy[d][0], copy[d][1]);
    setDark(kDarkModulePosition[0], kDarkModulePosition[1]);

    const std::int32_t version = kVersionInfoWords[FActualVersion];
    if (version != -1)
        for (int copy = 0; copy < 2; ++copy)
            for (int d = 0; d < 18; ++d)
                if (version & (1 << d)) setDark(VersionInfoRow(copy, d, s), VersionInfoColumn(copy, d, s));
}

void TQREncoder::WriteModules()
{
    // Each row is written eight modules at a time, up to the next multiple
    // of eight: the bytes past the edge are 0, and the last row's spill
    // lands in the matrix's spare bytes. Nothing reads beyond that, so the
    // rest of the matrix is left as it is rather than cleared.
    const int s = Size();
    ActiveKernels().ExpandRows(ModuleMatrix.data(), PackedData.data(), PackedDark.data(), PackedFree.data(), s);
}
