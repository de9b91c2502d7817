/*
 * Builds a symbol one byte of flags per module (function, dark and data bits) as a slow reference
 * for the encoder and its kernel tables. The full constructor draws finders, separators, alignment
 * and timing patterns, then flags the format, dark-module and version areas as function so that
 * later steps skip them. PlaceCodewords sets data bits along the cursor walk, ApplyMask turns them
 * into colours, PlaceFormatInfo darkens format and version bits, and Penalty scores whatever
 * colours are present. Finish runs these steps in that order.
 */
#include "tests/encoder/ReferenceSymbol.h"
#include "encoder/MatrixTables.h"

#include <cstdlib>

namespace {

// Flag bytes for dark and light function modules; copying an image cell sets the function and
// colour bits in one store.
constexpr std::uint8_t D = kFunctionBit | kDarkBit;
constexpr std::uint8_t L = kFunctionBit;

constexpr std::uint8_t kFinder[7][7] = {
    {D, D, D, D, D, D, D}, {D, L, L, L, L, L, D}, {D, L, D, D, D, L, D}, {D, L, D, D, D, L, D},
    {D, L, D, D, D, L, D}, {D, L, L, L, L, L, D}, {D, D, D, D, D, D, D},
};

constexpr std::uint8_t kAlignment[5][5] = {
    {D, D, D, D, D}, {D, L, L, L, D}, {D, L, D, L, D}, {D, L, L, L, D}, {D, D, D, D, D},
};

}  // namespace

// Only the private constructor runs, so every module is 0: light, not function, no data bit.
TReferenceSymbol TReferenceSymbol::Bare(int version)
{
    return TReferenceSymbol(version, true);
}

// Size is 17 + 4 x version: version 1 gives 21 and version 40 gives 177. The bool only selects
// this overload.
TReferenceSymbol::TReferenceSymbol(int version, bool)
    : FVersion(version), FSize(17 + 4 * version), FModules(static_cast<size_t>(FSize * FSize), 0)
{
}

TReferenceSymbol::TReferenceSymbol(int version) : TReferenceSymbol(version, true)
{
    const int s = FSize;
    // Finder patterns in three corners, with light separators.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) At(i, j) = At(i, s - 1 - j) = At(s - 1 - i, j) = kFinder[i][j];
    // Separators are column 7 or s-8 and row 7 or s-8, eight modules long, just outside the 7 x 7
    // finders drawn above.
    for (int i = 0; i < 8; ++i) {
        At(i, 7) = At(7, i) = L;
        At(i, s - 8) = At(s - 8, i) = L;
        At(s - 1 - i, 7) = At(7, s - 1 - i) = L;
    }
    // Alignment patterns at every pair of centres, except over a finder.
    const TVersionInfo& info = kVersionTable[version];
    for (int a = 0; a < info.AlignCount; ++a)
        for (int b = 0; b < info.AlignCount; ++b) {
            const int r = info.AlignPos[a], c = info.AlignPos[b];
            // Relies on the finders already being drawn: a centre inside one is skipped. With
            // centres {6, 18} only (18, 18) is drawn, because the other three fall in finders.
            if (At(r, c) & kFunctionBit) continue;
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 5; ++j) At(r - 2 + i, c - 2 + j) = kAlignment[i][j];
        }
    // Timing patterns: dark on even positions.
    for (int k = 8; k <= s - 9; ++k) At(k, 6) = At(6, k) = k % 2 == 0 ? D : L;
    // Reserved: format information, the dark module, version information.
    for (const auto& copy : kFormatInfoPositions)
        for (const auto& pos : copy) At(pos[0] < 0 ? s + pos[0] : pos[0], pos[1] < 0 ? s + pos[1] : pos[1]) |= kFunctionBit;
    // The dark module is only flagged here and stays light until PlaceFormatInfo, so mask scoring
    // sees it light.
    At(s + kDarkModulePosition[0], kDarkModulePosition[1]) |= kFunctionBit;
    if (version >= 7)
        for (int copy = 0; copy < 2; ++copy)
            for (int d = 0; d < 18; ++d) At(VersionInfoRow(copy, d, s), VersionInfoColumn(copy, d, s)) |= kFunctionBit;
}

void TReferenceSymbol::SetDark(int r, int c, bool dark)
{
    // Only the dark bit changes; the function and data flags are kept.
    At(r, c) = static_cast<std::uint8_t>(dark ? At(r, c) | kDarkBit : At(r, c) & ~kDarkBit);
}

// At the right module of a pair (step -1) the cursor moves left. At the left one (step +1) it
// moves back right and one row on. From (20, 20) it goes to (20, 19), then (19, 20). Past the top
// or bottom it undoes the row, reverses direction and moves two columns left. Column 6 becomes 5,
// so pairs run (8, 7), then (5, 4). The loop skips function modules and stops once the column goes
// below 0.
void TReferenceSymbol::Advance(TCursor& k) const
{
    do {
        // Right module, then left one row on; at the edge turn onto the next
        // column pair, stepping over the vertical timing pattern.
        const bool back = k.ColumnStep == 1;
        k.Column += k.ColumnStep;
        if (back) k.Row += k.RowStep;
        k.ColumnStep = -k.ColumnStep;
        if (k.Row < 0 || k.Row >= FSize) {
            k.Row -= k.RowStep;
            k.RowStep = -k.RowStep;
            k.Column -= 2;
            if (k.Column == 6) k.Column = 5;
        }
    } while (k.Column >= 0 && (At(k.Row, k.Column) & kFunctionBit));
}

void TReferenceSymbol::PlaceCodewords(const std::uint8_t* codewords)
{
    // Only 8 x TotalCodewords modules are visited, so remainder modules keep no data bit. Bit i is
    // bit 7 - i % 8 of byte i / 8, most significant first.
    const int bits = 8 * kVersionTable[FVersion].TotalCodewords;
    TCursor k = Start();
    for (int i = 0; i < bits; ++i, Advance(k))
        if ((codewords[i / 8] >> (7 - i % 8)) & 1) At(k.Row, k.Column) |= kDataBit;
}

std::vector<std::uint8_t> TReferenceSymbol::ReadCodewords() const
{
    std::vector<std::uint8_t> bytes(static_cast<size_t>(kVersionTable[FVersion].TotalCodewords), 0);
    TCursor k = Start();
    for (size_t i = 0; i < 8 * bytes.size(); ++i, Advance(k))
        if (At(k.Row, k.Column) & kDataBit) bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
    return bytes;
}

void TReferenceSymbol::ApplyMask(int mask)
{
    for (int i = 0; i < FSize; ++i)
        for (int j = 0; j < FSize; ++j)
            if (!(At(i, j) & kFunctionBit)) SetDark(i, j, ((At(i, j) & kDataBit) != 0) != MaskCondition(mask, i, j));
}

TReferenceSymbol::TScore TReferenceSymbol::Penalty() const
{
    const int s = FSize;
    auto dark = [this](int r, int c) { return IsDark(r, c); };
    TScore score;
    // Runs of five or more alike, along rows and columns: 3 + (length - 5).
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < s; ++a) {
            int run = 0;
            for (int b = 0; b < s; ++b) {
                const bool cur = pass ? dark(b, a) : dark(a, b);
                const bool prev = b > 0 && (pass ? dark(b - 1, a) : dark(a, b - 1));
                if (b > 0 && cur == prev) {
                    ++run;
                } else {
                    // When the colour changes, a run of n >= 5 scores n - 2 = 3 + (n - 5). An
                    // all-light version 1 has 42 lines of 21, scoring 42 x 19 = 798.
                    if (run >= 5) score.Runs += run - 2;
                    run = 1;
                }
            }
            // Closes the run that reaches the end of the line.
            if (run >= 5) score.Runs += run - 2;
        }
    // 2 x 2 blocks alike: 3 each.
    for (int r = 0; r + 1 < s; ++r)
        for (int c = 0; c + 1 < s; ++c)
            if (dark(r, c) == dark(r, c + 1) && dark(r, c) == dark(r + 1, c) && dark(r, c) == dark(r + 1, c + 1))
                score.Blocks += 3;
    // 1:1:3:1:1 with one light module or the edge on each side: 40 each.
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < s; ++a)
            for (int p = 0; p + 7 <= s; ++p) {
                auto at = [&](int b) { return pass ? dark(b, a) : dark(a, b); };
                // Needs a light module or the edge on each side. A pattern one module wider fails,
                // because at(p - 1) or at(p + 7) is dark.
                if (at(p) && !at(p + 1) && at(p + 2) && at(p + 3) && at(p + 4) && !at(p + 5) && at(p + 6) &&
                    (p == 0 || !at(p - 1)) && (p + 7 == s || !at(p + 7)))
                    score.Finders += 40;
            }
    // The dark share, truncated to a whole percent: 10 per 5 % from 50.
    int d = 0;
    for (int r = 0; r < s; ++r)
        for (int c = 0; c < s; ++c) d += dark(r, c);
    // Integer division truncates: 201 dark of 441 gives 20100 / 441 = 45, so |45 - 50| / 5 = 1,
    // which is 10 points.
    const int percent = d * 100 / (s * s);
    score.Proportion = 10 * (std::abs(percent - 50) / 5);
    return score;
}

void TReferenceSymbol::PlaceFormatInfo(int level, int mask)
{
    const int s = FSize;
    const int word = FormatWord(level, mask);
    for (const auto& copy : kFormatInfoPositions)
        for (int d = 0; d < 15; ++d)
            if (word & (1 << d)) SetDark(copy[d][0] < 0 ? s + copy[d][0] : copy[d][0], copy[d][1] < 0 ? s + copy[d][1] : copy[d][1], true);
    SetDark(s + kDarkModulePosition[0], kDarkModulePosition[1], true);
    if (FVersion >= 7)
        for (int copy = 0; copy < 2; ++copy)
            for (int d = 0; d < 18; ++d)
                if (kVersionInfoWords[FVersion] & (1 << d)) SetDark(VersionInfoRow(copy, d, s), VersionInfoColumn(copy, d, s), true);
}

// Each mask is scored on a full copy, so this symbol stays unmasked until the choice is made. The
// scores are taken before format information is placed. A strict < keeps the lower mask on a tie,
// and mask < 0 makes the first mask, 0, the initial pick.
std::vector<int> TReferenceSymbol::Finish(const std::uint8_t* codewords, int level, int forced, int& mask)
{
    PlaceCodewords(codewords);
    std::vector<int> scores(8, 0);
    mask = forced;
    if (forced < 0) {
        for (int m = 0; m < 8; ++m) {
            TReferenceSymbol copy = *this;
            copy.ApplyMask(m);
            scores[static_cast<size_t>(m)] = copy.Penalty().Total();
            if (mask < 0 || scores[static_cast<size_t>(m)] < scores[static_cast<size_t>(mask)]) mask = m;
        }
    }
    ApplyMask(mask);
    PlaceFormatInfo(level, mask);
    return scores;
}

std::vector<int> PenaltyByEveryKernel(const TReferenceSymbol& symbol)
{
    const int s = symbol.Size();
    // The colours go into the fixed rows and the other two row sets stay empty, so no mask can
    // change any module.
    std::vector<TPackedRow> fixed(static_cast<size_t>(s)), none(static_cast<size_t>(s));
    for (int r = 0; r < s; ++r)
        for (int c = 0; c < s; ++c)
            if (symbol.IsDark(r, c)) fixed[static_cast<size_t>(r)].Set(c);
    std::vector<int> scores;
    for (const TEncoderKernels* kernels : AvailableKernels()) {
        TRuleCounts counts[8];
        kernels->CountMasks({fixed.data(), none.data(), none.data(), s}, counts);
        scores.push_back(MaskPenalty(counts[0], s));
        for (int mask = 1; mask < 8; ++mask)
            if (MaskPenalty(counts[mask], s) != scores.back()) scores.back() = -1;  // masks must not matter
    }
    return scores;
}
