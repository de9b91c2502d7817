// AVX2 (with POPCNT): the mask penalty rules a whole row per register. A
// symbol of one word a row scores four masks at once, one in each 64-bit
// lane; wider symbols take a row (three words and a zero fourth) as one
// register. The sets are counted in the register, a byte at a time by
// table, the weighted rule 1 and 2 counts summed before they leave it.
#include "encoder/simd/Kernels.h"

#include <immintrin.h>

namespace {

// The rules for rows of more than one word on AVX2: a row (three words and a
// zero fourth) is one 256-bit register, and the sets are counted in the
// register, a byte at a time by table, the weighted rule 1 and 2 counts
// summed before they leave it. The fourth word stays 0 in every value that
// is shifted or counted.
#define OVISTREL_AVX2 [[gnu::target("avx2,popcnt"), gnu::always_inline]] inline

OVISTREL_AVX2 __m256i LoadRow(const TPackedRow& row)
{
    return _mm256_set_epi64x(0, static_cast<long long>(row.W[2]), static_cast<long long>(row.W[1]),
                             static_cast<long long>(row.W[0]));
}

// Bit p of the result is bit p + k (k in 1..63).
OVISTREL_AVX2 __m256i NextBits(__m256i v, int k)
{
    const __m256i up = _mm256_blend_epi32(_mm256_permute4x64_epi64(v, 0xF9), _mm256_setzero_si256(), 0xC0);
    return _mm256_or_si256(_mm256_srli_epi64(v, k), _mm256_slli_epi64(up, 64 - k));
}

// Bit p of the result is bit p - 1; 0 at p = 0.
OVISTREL_AVX2 __m256i PreviousBits(__m256i v)
{
    const __m256i down = _mm256_blend_epi32(_mm256_permute4x64_epi64(v, 0x90), _mm256_setzero_si256(), 0x03);
    return _mm256_or_si256(_mm256_slli_epi64(v, 1), _mm256_srli_epi64(down, 63));
}

OVISTREL_AVX2 __m256i AndNot(__m256i notThis, __m256i v)
{
    return _mm256_andnot_si256(notThis, v);
}

// Set bits of each byte (0..8).
OVISTREL_AVX2 __m256i ByteCounts(__m256i v)
{
    const __m256i table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2,
                                           3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    return _mm256_add_epi8(_mm256_shuffle_epi8(table, _mm256_and_si256(v, nibble)),
                           _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble)));
}

OVISTREL_AVX2 int LaneSum(__m256i v)
{
    return static_cast<int>(_mm256_extract_epi64(v, 0) + _mm256_extract_epi64(v, 1) + _mm256_extract_epi64(v, 2) +
                            _mm256_extract_epi64(v, 3));
}

// A row spans the register: its words move across lanes.
struct TWideRow {
    OVISTREL_AVX2 static __m256i Next(__m256i v, int k) { return NextBits(v, k); }
    OVISTREL_AVX2 static __m256i Previous(__m256i v) { return PreviousBits(v); }
};

// Each 64-bit lane holds a row of its own (four masks of a one-word symbol).
struct TLaneRows {
    OVISTREL_AVX2 static __m256i Next(__m256i v, int k) { return _mm256_srli_epi64(v, k); }
    OVISTREL_AVX2 static __m256i Previous(__m256i v) { return _mm256_slli_epi64(v, 1); }
};

struct TLaneCounts {
    __m256i Weighted;  // weighted sum of rules 1 and 2
    __m256i Dark;
    __m256i Finders;
};

// The same rules as CountRules, written for the register, the sets counted
// a byte at a time by table and summed per 64-bit lane before they leave
// it. Row(r) gives row r as the layout holds it.
template <typename TLayout, typename TRowOf>
OVISTREL_AVX2 TLaneCounts CountRulesInLanes(TRowOf row, int s, __m256i all, __m256i pairs)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i weighted = zero, dark = zero, finders = zero;
    __m256i equalRows[8], lone[8], three[8];
    __m256i previousNeighbours = zero;
    __m256i r0 = zero;
    __m256i x = row(0);
    __m256i below = s > 1 ? row(1) : zero;
    for (int r = 0; r < s; ++r) {
        const __m256i after = r + 2 < s ? row(r + 2) : zero;
        dark = _mm256_add_epi64(dark, _mm256_sad_epu8(ByteCounts(x), zero));

        const __m256i next = TLayout::Next(x, 1);
        const __m256i eq = AndNot(_mm256_xor_si256(x, next), pairs);
        const __m256i eq2 = _mm256_and_si256(eq, TLayout::Next(eq, 1));
        const __m256i w = _mm256_and_si256(eq2, TLayout::Next(eq2, 2));
        __m256i windows = ByteCounts(w);
        __m256i starts = ByteCounts(AndNot(TLayout::Previous(eq), w));

        const __m256i equal = r == 0 ? zero : AndNot(_mm256_xor_si256(r0, x), all);
        equalRows[r & 7] = equal;
        if (r >= 4) {
            const __m256i v = _mm256_and_si256(_mm256_and_si256(equal, equalRows[(r - 1) & 7]),
                                               _mm256_and_si256(equalRows[(r - 2) & 7], equalRows[(r - 3) & 7]));
            windows = _mm256_add_epi8(windows, ByteCounts(v));
            starts = _mm256_add_epi8(starts, ByteCounts(AndNot(equalRows[(r - 4) & 7], v)));
        }
        const __m256i squares = ByteCounts(_mm256_and_si256(_mm256_and_si256(previousNeighbours, eq), equal));
        previousNeighbours = eq;
        // At most 8 + 8 + 2 x 16 + 3 x 8 = 72 a byte.
        const __m256i rowSum = _mm256_add_epi8(_mm256_add_epi8(windows, _mm256_add_epi8(starts, starts)),
                                               _mm256_add_epi8(squares, _mm256_add_epi8(squares, squares)));
        weighted = _mm256_add_epi64(weighted, _mm256_sad_epu8(rowSum, zero));

        const __m256i loneHere = AndNot(TLayout::Previous(x), AndNot(next, x));
        const __m256i threeHere = _mm256_and_si256(_mm256_and_si256(x, next), TLayout::Next(x, 2));
        const __m256i along =
            _mm256_and_si256(_mm256_and_si256(loneHere, TLayout::Next(loneHere, 6)), TLayout::Next(threeHere, 2));
        const __m256i loneDown = AndNot(below, AndNot(r0, x));
        lone[r & 7] = loneDown;
        three[r & 7] = _mm256_and_si256(_mm256_and_si256(x, below), after);
        const __m256i down = r >= 6 ? _mm256_and_si256(_mm256_and_si256(loneDown, lone[(r - 6) & 7]), three[(r - 4) & 7])
                                    : zero;
        // Rare: counted only where there is one.
        if (!_mm256_testz_si256(_mm256_or_si256(along, down), _mm256_or_si256(along, down)))
            finders = _mm256_add_epi64(finders, _mm256_sad_epu8(_mm256_add_epi8(ByteCounts(along), ByteCounts(down)), zero));
        r0 = x;
        x = below;
        below = after;
    }
    return {weighted, dark, finders};
}

// One symbol, a row (three words and a zero fourth) in the register; Windows
// holds the weighted sum of rules 1 and 2, Starts and Squares stay 0.
[[gnu::target("avx2,popcnt")]] TRuleCounts CountRulesWithAvx2(const TPackedRow* rows, int s)
{
    struct TRowOf {
        const TPackedRow* Rows;
        OVISTREL_AVX2 __m256i operator()(int r) const { return LoadRow(Rows[r]); }
    };
    const TLaneCounts lanes =
        CountRulesInLanes<TWideRow>(TRowOf{rows}, s, LoadRow(FirstBits(s)), LoadRow(FirstBits(s - 1)));
    TRuleCounts n;
    n.Windows = LaneSum(lanes.Weighted);
    n.Dark = LaneSum(lanes.Dark);
    n.Finders = LaneSum(lanes.Finders);
    return n;
}

// Words 0 of the mask rows of masks 0-3 and of masks 4-7 side by side, by
// row period, for the one-word symbols below.
struct TMaskQuads {
    std::uint64_t W[2][kMaskPeriod][4];
};

constexpr TMaskQuads MakeMaskQuads()
{
    TMaskQuads q{};
    for (int half = 0; half < 2; ++half)
        for (int p = 0; p < kMaskPeriod; ++p)
            for (int m = 0; m < 4; ++m) q.W[half][p][m] = kMaskRows[4 * half + m][p].W[0];
    return q;
}

constexpr TMaskQuads kMaskQuads = MakeMaskQuads();

// Row i of a one-word symbol under four masks, one in each 64-bit lane.
OVISTREL_AVX2 __m256i FourMaskedRows(const TPackedRow* fixed, const TPackedRow* free, const TPackedRow* data, int i,
                                     int half, int period)
{
    const __m256i inverted = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kMaskQuads.W[half][period]));
    const __m256i bits = _mm256_xor_si256(_mm256_set1_epi64x(static_cast<long long>(data[i].W[0])), inverted);
    return _mm256_or_si256(_mm256_set1_epi64x(static_cast<long long>(fixed[i].W[0])),
                           _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(free[i].W[0])), bits));
}

// The rule counts of masks 4 x half .. 4 x half + 3 of a symbol of one word
// a row, each mask in its own lane. Windows holds the weighted sum of rules
// 1 and 2.
[[gnu::target("avx2,popcnt")]] void CountFourMasks(const TPackedRow* fixed, const TPackedRow* free,
                                                   const TPackedRow* data, int s, int half, TRuleCounts counts[4])
{
    struct TRowOf {
        const TPackedRow* Fixed;
        const TPackedRow* Free;
        const TPackedRow* Data;
        int Half;
        OVISTREL_AVX2 __m256i operator()(int r) const
        {
            return FourMaskedRows(Fixed, Free, Data, r, Half, r % kMaskPeriod);
        }
    };
    const TLaneCounts lanes = CountRulesInLanes<TLaneRows>(
        TRowOf{fixed, free, data, half}, s, _mm256_set1_epi64x(static_cast<long long>(FirstBits(s).W[0])),
        _mm256_set1_epi64x(static_cast<long long>(FirstBits(s - 1).W[0])));
    alignas(32) std::int64_t sums[3][4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums[0]), lanes.Weighted);
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums[1]), lanes.Dark);
    _mm256_store_si256(reinterpret_cast<__m256i*>(sums[2]), lanes.Finders);
    for (int m = 0; m < 4; ++m) {
        counts[m] = TRuleCounts{};
        counts[m].Windows = static_cast<int>(sums[0][m]);
        counts[m].Dark = static_cast<int>(sums[1][m]);
        counts[m].Finders = static_cast<int>(sums[2][m]);
    }
}

#undef OVISTREL_AVX2


}  // namespace

[[gnu::target("avx2,popcnt")]] void x86::CountMasksAvx2(const TMaskInput& rows, TRuleCounts counts[8])
{
    const int s = rows.Size;
    if (s <= 64) {
        CountFourMasks(rows.Fixed, rows.Free, rows.Data, s, 0, counts);
        CountFourMasks(rows.Fixed, rows.Free, rows.Data, s, 1, counts + 4);
        return;
    }
    TPackedRow dark[kMaxSymbolSize];
    for (int mask = 0; mask < 8; ++mask) {
        for (int i = 0; i < s; ++i) dark[i] = portable::MaskedRow(rows, mask, i);
        counts[mask] = CountRulesWithAvx2(dark, s);
    }
}
