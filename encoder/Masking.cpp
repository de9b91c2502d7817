// Masking and format information (ISO/IEC 18004 clauses 8.8, 8.9, 8.10).
// The eight masks are scored with a penalty of four rules before any format
// or version information exists; the lowest score wins, ties keep the lower
// mask. The penalty departs from the standard on purpose in two rules: rule 3
// asks for one light module (or the edge) on both sides of the 1:1:3:1:1
// pattern, and rule 4 truncates the dark percentage before taking its
// distance from 50.
#include "encoder/QRCode.h"
#include "encoder/MatrixTables.h"

namespace {

// Penalty weights N1..N4 (clause 8.8.2, Table 11).
constexpr int kN1 = 3;
constexpr int kN2 = 3;
constexpr int kN3 = 40;
constexpr int kN4 = 10;

constexpr int kFormatGenerator = 0x537;  // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
constexpr int kFormatMask = 0x5412;      // 101010000010010

// Mask conditions of Table 10; i is the row, j the column.
inline bool MaskCondition(int mask, int i, int j)
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i * j) % 3 + (i + j) % 2) % 2 == 0;
    default: return false;
    }
}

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

void TQRCode::ApplyMask(int mask)
{
    const int s = Size();
    for (int i = 0; i < s; ++i) {
        std::uint8_t* row = ModuleMatrix.data() + i * kMaxSymbolSize;
        for (int j = 0; j < s; ++j) {
            std::uint8_t& m = row[j];
            if (m & kFunctionBit) continue;
            const bool dark = ((m & kDataBit) != 0) != MaskCondition(mask, i, j);
            m = static_cast<std::uint8_t>((m & ~kDarkBit) | (dark ? kDarkBit : 0));
        }
    }
}

std::int32_t TQRCode::MaskPenalty() const
{
    const int s = Size();
    std::int32_t score = 0;

    // Rule 1: runs of five or more modules of one colour, rows then columns.
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < s; ++a) {
            int run = 1;
            bool previous = pass == 0 ? IsDark(a, 0) : IsDark(0, a);
            for (int b = 1; b <= s; ++b) {
                const bool end = b == s;
                const bool current = end ? !previous : (pass == 0 ? IsDark(a, b) : IsDark(b, a));
                if (!end && current == previous) {
                    ++run;
                    continue;
                }
                if (run >= 5) score += kN1 + (run - 5);
                run = 1;
                previous = current;
            }
        }

    // Rule 2: every 2 x 2 square of one colour.
    for (int i = 0; i + 1 < s; ++i)
        for (int j = 0; j + 1 < s; ++j) {
            const bool c = IsDark(i, j);
            if (IsDark(i, j + 1) == c && IsDark(i + 1, j) == c && IsDark(i + 1, j + 1) == c) score += kN2;
        }

    // Rule 3: dark, light, dark x3, light, dark with one light module or the
    // edge on both sides.
    static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < s; ++a) {
            auto dark = [&](int b) { return pass == 0 ? IsDark(a, b) : IsDark(b, a); };
            for (int p = 0; p + 7 <= s; ++p) {
                bool match = true;
                for (int k = 0; k < 7 && match; ++k) match = dark(p + k) == kPattern[k];
                if (!match) continue;
                if (p > 0 && dark(p - 1)) continue;
                if (p + 7 < s && dark(p + 7)) continue;
                score += kN3;
            }
        }

    // Rule 4: the dark proportion, truncated to a whole percent first.
    int darkCount = 0;
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j) darkCount += IsDark(i, j);
    const int percent = darkCount * 100 / (s * s);
    const int k = (percent > 50 ? percent - 50 : 50 - percent) / 5;
    score += kN4 * k;
    return score;
}

void TQRCode::ChooseMask()
{
    if (ForcedMask >= 0) {
        ApplyMask(ForcedMask);
        FActualMask = ForcedMask;
        return;
    }
    int best = 0;
    std::int32_t bestScore = -1;
    for (int mask = 0; mask < 8; ++mask) {
        ApplyMask(mask);
        const std::int32_t score = MaskPenalty();
        if (bestScore < 0 || score < bestScore) {
            best = mask;
            bestScore = score;
        }
    }
    FActualMask = best;
    ApplyMask(best);
}

void TQRCode::PlaceFormatInfo()
{
    const int s = Size();
    auto setDark = [this, s](int r, int c) {
        if (r < 0) r += s;
        if (c < 0) c += s;
        ModuleMatrix[r * kMaxSymbolSize + c] |= kDarkBit;
    };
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
