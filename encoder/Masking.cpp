// Masking and format information (ISO/IEC 18004 clauses 8.8, 8.9, 8.10).
// The eight masks are scored with a penalty of four rules before any format
// or version information exists; the lowest score wins, ties keep the lower
// mask. The penalty departs from the standard on purpose in two rules: rule 3
// asks for one light module (or the edge) on both sides of the 1:1:3:1:1
// pattern, and rule 4 truncates the dark percentage before taking its
// distance from 50.
#include "encoder/QRCode.h"
#include "encoder/MatrixTables.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Penalty weights N1..N4 (clause 8.8.2, Table 11).
constexpr int kN1 = 3;
constexpr int kN2 = 3;
constexpr int kN3 = 40;
constexpr int kN4 = 10;

constexpr int kFormatGenerator = 0x537;  // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
constexpr int kFormatMask = 0x5412;      // 101010000010010

// Mask conditions of Table 10; i is the row, j the column.
constexpr bool MaskCondition(int mask, int i, int j)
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

namespace {

// The eight masks as packed rows: bit j of row i is set where the mask
// inverts module (i, j). Every condition repeats down the columns with a
// period dividing 12 (i mod 2, 3, 4 or 6), so 12 rows per mask serve every
// row of every symbol, built at compile time.
constexpr int kMaskPeriod = 12;
using TMaskRows = std::array<std::array<TPackedRow, kMaskPeriod>, 8>;

constexpr TMaskRows BuildMaskRows()
{
    TMaskRows rows{};
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < kMaskPeriod; ++i)
            for (int j = 0; j < kMaxSymbolSize; ++j)
                if (MaskCondition(m, i, j)) rows[m][i].W[j >> 6] |= std::uint64_t{1} << (j & 63);
    return rows;
}

constexpr TMaskRows kMaskRows = BuildMaskRows();

constexpr bool RepeatsEvery12Rows()
{
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                if (MaskCondition(m, i, j) != MaskCondition(m, i + kMaskPeriod, j)) return false;
    return true;
}
static_assert(RepeatsEvery12Rows());

const TPackedRow& MaskRow(int mask, int row)
{
    return kMaskRows[mask][row % kMaskPeriod];
}

// Gathers bit b of eight module bytes into one byte: byte k's bit goes to
// bit k. The multiplier moves byte k's bit to bit 56 + k; no two partial
// products meet, so nothing carries.
inline std::uint64_t GatherBits(std::uint64_t bytes, int b)
{
    return (((bytes >> b) & 0x0101010101010101u) * 0x0102040810204080u) >> 56;
}

// Packs the flags of one matrix row: bit j of each result is the flag of
// column j. Reads whole words, so the row may be followed by up to seven
// bytes that are ignored.
void PackRow(const std::uint8_t* row, int size, TPackedRow& data, TPackedRow& function, TPackedRow& dark)
{
    data = function = dark = TPackedRow{};
    for (int j = 0; j < size; j += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, row + j, sizeof bytes);
        const int word = j >> 6, shift = j & 63;
        data.W[word] |= GatherBits(bytes, 0) << shift;
        dark.W[word] |= GatherBits(bytes, 1) << shift;
        function.W[word] |= GatherBits(bytes, 2) << shift;
    }
    const TPackedRow inside = FirstBits(size);
    data = data & inside;
    function = function & inside;
    dark = dark & inside;
}

// Spreads the bits of a byte over eight bytes: bit k becomes byte k's bit 0.
constexpr std::array<std::uint64_t, 256> MakeSpreadTable()
{
    std::array<std::uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k)
            if (b & (1 << k)) t[b] |= std::uint64_t{1} << (8 * k);
    return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpreadTable();

}  // namespace

void TQRCode::ApplyMask(int mask)
{
    // Eight modules at a time: function modules keep their byte, data
    // modules get dark = data XOR mask.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    const int s = Size();
    const bool known = mask >= 0 && mask < 8;
    for (int i = 0; i < s; ++i) {
        std::uint8_t* row = ModuleMatrix.data() + i * kMaxSymbolSize;
        const TPackedRow inverted = known ? MaskRow(mask, i) : TPackedRow{};
        for (int j = 0; j < s; j += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, row + j, sizeof bytes);
            const std::uint64_t function = ((bytes >> 2) & kOnes) * 0xFF;
            const std::uint64_t flips = kSpread[(inverted.W[j >> 6] >> (j & 63)) & 0xFF];
            const std::uint64_t data = bytes & kOnes;
            std::uint64_t result = (bytes & function) | (~function & (data | ((data ^ flips) << 1)));
            // Bytes past the symbol's edge stay as they are.
            if (j + 8 > s) {
                const std::uint64_t keep = ~std::uint64_t{0} << (8 * (s - j));
                result = (result & ~keep) | (bytes & keep);
            }
            std::memcpy(row + j, &result, sizeof result);
        }
    }
}

namespace {

struct TRuleCounts {
    int Windows = 0, Starts = 0, Squares = 0, Finders = 0, Dark = 0;
};

struct TPortableCounter {
    static int Bits(std::uint64_t x) { return CountBits(x); }
};
struct TBuiltinCounter {
    static int Bits(std::uint64_t x) { return __builtin_popcountll(x); }
};

template <class TRow, class TCounter>
[[gnu::always_inline]] inline TRuleCounts CountRules(const TPackedRow* rows, int s)
{
    const TRow all = TRow::From(FirstBits(s));
    const TRow pairs = TRow::From(FirstBits(s - 1));
    TRuleCounts n;
    // Rings of the last eight rows (a power of two, so the index is a mask):
    // equalRows[k & 7] rows k - 1 and k agree (row 0 has no predecessor);
    // for rule 3 down the columns, lone[k & 7] dark with light above and
    // below, three[k & 7] dark in rows k .. k + 2.
    TRow equalRows[8];
    TRow lone[8], three[8];
    TRow previousNeighbours = TRow::Zero();
    TRow r0 = TRow::Zero();  // the row above the current one (light above the top)
    TRow x = TRow::From(rows[0]);
    TRow below = s > 1 ? TRow::From(rows[1]) : TRow::Zero();
    for (int r = 0; r < s; ++r) {
        const TRow after = r + 2 < s ? TRow::From(rows[r + 2]) : TRow::Zero();
        n.Dark += x.template Count<TCounter>();

        // Rule 1 along the row.
        const TRow next = x.Next(1);
        const TRow eq = ~(x ^ next) & pairs;
        const TRow eq2 = eq & eq.Next(1);
        const TRow w = eq2 & eq2.Next(2);
        n.Windows += w.template Count<TCounter>();
        n.Starts += (w & ~eq.Previous()).template Count<TCounter>();

        // Rule 1 down the columns, windows ending at row r.
        const TRow equal = r == 0 ? TRow::Zero() : ~(r0 ^ x) & all;
        equalRows[r & 7] = equal;
        if (r >= 4) {
            const TRow v = equal & equalRows[(r - 1) & 7] & equalRows[(r - 2) & 7] & equalRows[(r - 3) & 7];
            n.Windows += v.template Count<TCounter>();
            n.Starts += (v & ~equalRows[(r - 4) & 7]).template Count<TCounter>();
        }

        // Rule 2 with the row above.
        if (r > 0) n.Squares += (previousNeighbours & eq & equal).template Count<TCounter>();
        previousNeighbours = eq;

        // Rule 3: a lone dark module at p and at p + 6 with three dark ones
        // from p + 2 make the whole pattern with its light borders (the
        // edge reads as light). Along the row at every p at once; down the
        // columns for the pattern that ends at row r.
        const TRow loneHere = x & ~next & ~x.Previous();
        n.Finders += (loneHere & loneHere.Next(6) & (x & next & x.Next(2)).Next(2)).template Count<TCounter>();
        const TRow loneDown = x & ~r0 & ~below;
        lone[r & 7] = loneDown;
        three[r & 7] = x & below & after;
        if (r >= 6) n.Finders += (loneDown & lone[(r - 6) & 7] & three[(r - 4) & 7]).template Count<TCounter>();
        r0 = x;
        x = below;
        below = after;
    }
    return n;
}

// Symbols of one word a row count in two passes instead, each keeping few
// values alive, so they stay in registers.

// Rules 1 to 3 along the rows, rule 2 and the dark count.
template <class TRow, class TCounter>
[[gnu::always_inline]] inline void CountAlongRows(const TPackedRow* rows, int s, TRuleCounts& n)
{
    const TRow pairs = TRow::From(FirstBits(s - 1));
    TRow above = TRow::Zero();
    TRow aboveNeighbours = TRow::Zero();
    for (int r = 0; r < s; ++r) {
        const TRow x = TRow::From(rows[r]);
        n.Dark += x.template Count<TCounter>();
        // Windows of five equal modules from equal neighbours.
        const TRow next = x.Next(1);
        const TRow eq = ~(x ^ next) & pairs;
        const TRow eq2 = eq & eq.Next(1);
        const TRow w = eq2 & eq2.Next(2);
        n.Windows += w.template Count<TCounter>();
        n.Starts += (w & ~eq.Previous()).template Count<TCounter>();
        // Equal neighbours in both rows, and the rows agree.
        n.Squares += (aboveNeighbours & eq & ~(above ^ x)).template Count<TCounter>();
        above = x;
        aboveNeighbours = eq;
        // A lone dark module at p and at p + 6 with three dark ones from
        // p + 2 make the whole pattern with its light borders (the edge
        // reads as light), at every p at once.
        const TRow lone = x & ~next & ~x.Previous();
        n.Finders += (lone & lone.Next(6) & (x & next & x.Next(2)).Next(2)).template Count<TCounter>();
    }
}

// Rules 1 and 3 down the columns of one word of every row, each test
// reading the rows it spans afresh.
template <class TCounter>
[[gnu::always_inline]] inline void CountDownColumns(const TPackedRow* rows, int s, int word, TRuleCounts& n)
{
    auto at = [rows, word](int r) { return rows[r].W[word]; };
    // Windows of five equal modules ending at row r; a window starts its
    // run where the row before it differs (or the top is above it).
    const std::uint64_t all = FirstBits(s).W[word];
    for (int r = 4; r < s; ++r) {
        const std::uint64_t x = at(r - 4);
        const std::uint64_t v = ~((x ^ at(r - 3)) | (at(r - 3) ^ at(r - 2)) | (at(r - 2) ^ at(r - 1)) | (at(r - 1) ^ at(r))) & all;
        n.Windows += TCounter::Bits(v);
        n.Starts += TCounter::Bits(r == 4 ? v : v & (x ^ at(r - 5)));
    }
    // The pattern from row q (dark) down to q + 6 (dark), light at q - 1 and
    // q + 7 or the edge.
    auto pattern = [&at](int q) {
        return at(q) & ~at(q + 1) & at(q + 2) & at(q + 3) & at(q + 4) & ~at(q + 5) & at(q + 6);
    };
    n.Finders += TCounter::Bits(pattern(0) & ~at(7));  // every symbol has more than 8 rows
    for (int q = 1; q + 7 < s; ++q) n.Finders += TCounter::Bits(pattern(q) & ~at(q - 1) & ~at(q + 7));
    n.Finders += TCounter::Bits(pattern(s - 7) & ~at(s - 8));
}

template <class TCounter>
[[gnu::always_inline]] inline TRuleCounts CountRulesInPasses(const TPackedRow* rows, int s)
{
    TRuleCounts n;
    CountAlongRows<TRowWords<1>, TCounter>(rows, s, n);
    CountDownColumns<TCounter>(rows, s, 0, n);
    return n;
}

template <class TCounter>
[[gnu::always_inline]] inline TRuleCounts CountRulesOfSize(const TPackedRow* rows, int s)
{
    return s <= 64    ? CountRulesInPasses<TCounter>(rows, s)
           : s <= 128 ? CountRules<TRowWords<2>, TCounter>(rows, s)
                      : CountRules<TRowWords<3>, TCounter>(rows, s);
}

#if defined(__x86_64__)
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

bool CountsFourMasksAtOnce(int s)
{
    static const bool hasAvx2 = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("avx2");
    return hasAvx2 && s <= 64;
}
#undef OVISTREL_AVX2

// Rows of more than one word on AVX-512 (with its bit count, and the
// double-width shifts of VBMI2): two masks at once, one in each 256-bit half
// of a register, each row as three words and a zero fourth. Three-input
// logic and the per-word bit count take about half the instructions of the
// AVX2 form.
#define OVISTREL_AVX512                                                                            \
    [[gnu::target("avx512f,avx512bw,avx512vl,avx512vpopcntdq,avx512vbmi2,popcnt"), gnu::always_inline]] inline

bool HasAvx512()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vpopcntdq") &&
                            __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
    return has;
}

// The three operands of a ternary-logic immediate: a function of them
// written on these gives its truth table.
constexpr int kA = 0xF0, kB = 0xCC, kC = 0xAA;

// Mask rows of masks p and p + 4 side by side, by row period.
struct TMaskPairs {
    alignas(64) std::uint64_t W[4][kMaskPeriod][8];
};

constexpr TMaskPairs MakeMaskPairs()
{
    TMaskPairs q{};
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < kMaskPeriod; ++i)
            for (int k = 0; k < 3; ++k) {
                q.W[p][i][k] = kMaskRows[p][i].W[k];
                q.W[p][i][4 + k] = kMaskRows[p + 4][i].W[k];
            }
    return q;
}

constexpr TMaskPairs kMaskPairs = MakeMaskPairs();

// Bit p of each half is bit p + K of the same half.
template <int K>
OVISTREL_AVX512 __m512i NextInHalves(__m512i v)
{
    return _mm512_shrdi_epi64(v, _mm512_maskz_alignr_epi64(0x77, v, v, 1), K);
}

// Bit p of each half is bit p - 1; 0 at p = 0.
OVISTREL_AVX512 __m512i PreviousInHalves(__m512i v)
{
    return _mm512_shldi_epi64(v, _mm512_maskz_alignr_epi64(0xEE, v, v, 7), 1);
}

template <int F>
OVISTREL_AVX512 __m512i Logic(__m512i a, __m512i b, __m512i c)
{
    return _mm512_ternarylogic_epi64(a, b, c, F & 0xFF);
}

// (The masked forms of these: GCC 12's unmasked ones warn of an undefined
// operand in its own header.)
OVISTREL_AVX512 __m512i AndNot512(__m512i notThis, __m512i v)
{
    return Logic<~kA & kB>(notThis, v, v);
}

OVISTREL_AVX512 __m512i BroadcastRow(const std::uint64_t* row)
{
    return _mm512_maskz_broadcast_i64x4(0xFF, _mm256_load_si256(reinterpret_cast<const __m256i*>(row)));
}

// Row i under masks p and p + 4, from the colours without a mask and the
// modules a mask inverts.
OVISTREL_AVX512 __m512i MaskedRowPair(const std::uint64_t* plain, const std::uint64_t* free, int p, int period)
{
    return Logic<kA ^ (kB & kC)>(BroadcastRow(plain), BroadcastRow(free), _mm512_load_si512(kMaskPairs.W[p][period]));
}

// The rule counts of masks p and p + 4 over rows given as the colours
// without a mask (`plain`) and the modules a mask inverts (`free`), four
// words a row. Windows holds the weighted sum of rules 1 and 2.
[[gnu::target("avx512f,avx512bw,avx512vl,avx512vpopcntdq,avx512vbmi2,popcnt")]] void CountTwoMasks(
    const std::uint64_t (*plain)[4], const std::uint64_t (*free)[4], int s, int p, TRuleCounts& low, TRuleCounts& high)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i all = _mm512_maskz_broadcast_i64x4(0xFF, LoadRow(FirstBits(s)));
    const __m512i pairs = _mm512_maskz_broadcast_i64x4(0xFF, LoadRow(FirstBits(s - 1)));
    __m512i windows = zero, starts = zero, squares = zero, dark = zero, finders = zero;
    __m512i equalRows[8], lone[8], three[8];
    __m512i previousNeighbours = zero;
    __m512i r0 = zero;
    __m512i x = MaskedRowPair(plain[0], free[0], p, 0);
    __m512i below = MaskedRowPair(plain[1], free[1], p, 1);
    for (int r = 0, period = 2; r < s; ++r, period = period + 1 == kMaskPeriod ? 0 : period + 1) {
        const __m512i after = r + 2 < s ? MaskedRowPair(plain[r + 2], free[r + 2], p, period) : zero;
        dark = _mm512_add_epi64(dark, _mm512_popcnt_epi64(x));

        const __m512i next = NextInHalves<1>(x);
        const __m512i eq = Logic<~(kA ^ kB) & kC>(x, next, pairs);
        const __m512i eq2 = _mm512_and_si512(eq, NextInHalves<1>(eq));
        const __m512i w = _mm512_and_si512(eq2, NextInHalves<2>(eq2));
        windows = _mm512_add_epi64(windows, _mm512_popcnt_epi64(w));
        starts = _mm512_add_epi64(starts, _mm512_popcnt_epi64(AndNot512(PreviousInHalves(eq), w)));

        const __m512i equal = r == 0 ? zero : Logic<~(kA ^ kB) & kC>(r0, x, all);
        equalRows[r & 7] = equal;
        if (r >= 4) {
            const __m512i v =
                _mm512_and_si512(Logic<kA & kB & kC>(equal, equalRows[(r - 1) & 7], equalRows[(r - 2) & 7]),
                                 equalRows[(r - 3) & 7]);
            windows = _mm512_add_epi64(windows, _mm512_popcnt_epi64(v));
            starts = _mm512_add_epi64(starts, _mm512_popcnt_epi64(AndNot512(equalRows[(r - 4) & 7], v)));
        }
        squares = _mm512_add_epi64(squares, _mm512_popcnt_epi64(Logic<kA & kB & kC>(previousNeighbours, eq, equal)));
        previousNeighbours = eq;

        const __m512i loneHere = Logic<kA & ~kB & ~kC>(x, next, PreviousInHalves(x));
        const __m512i threeHere = Logic<kA & kB & kC>(x, next, NextInHalves<2>(x));
        const __m512i along = Logic<kA & kB & kC>(loneHere, NextInHalves<6>(loneHere), NextInHalves<2>(threeHere));
        const __m512i loneDown = Logic<kA & ~kB & ~kC>(x, r0, below);
        lone[r & 7] = loneDown;
        three[r & 7] = Logic<kA & kB & kC>(x, below, after);
        const __m512i down = r >= 6 ? Logic<kA & kB & kC>(loneDown, lone[(r - 6) & 7], three[(r - 4) & 7]) : zero;
        // Rare: counted only where there is one.
        const __m512i any = _mm512_or_si512(along, down);
        if (_mm512_test_epi64_mask(any, any))
            finders = _mm512_add_epi64(finders, _mm512_add_epi64(_mm512_popcnt_epi64(along), _mm512_popcnt_epi64(down)));
        r0 = x;
        x = below;
        below = after;
    }
    const __m512i weighted = _mm512_add_epi64(_mm512_add_epi64(windows, _mm512_add_epi64(starts, starts)),
                                              _mm512_add_epi64(squares, _mm512_add_epi64(squares, squares)));
    alignas(64) std::int64_t lanes[3][8];
    _mm512_store_si512(lanes[0], weighted);
    _mm512_store_si512(lanes[1], dark);
    _mm512_store_si512(lanes[2], finders);
    for (int half = 0; half < 2; ++half) {
        TRuleCounts& n = half == 0 ? low : high;
        n = TRuleCounts{};
        for (int k = 4 * half; k < 4 * half + 4; ++k) {
            n.Windows += static_cast<int>(lanes[0][k]);
            n.Dark += static_cast<int>(lanes[1][k]);
            n.Finders += static_cast<int>(lanes[2][k]);
        }
    }
}

// The byte matrix from the packed sets, 64 modules a store: each set's bits
// become its flag in the bytes. Like the word-by-word form, each row is
// written up to the next multiple of eight columns (0 past the edge).
[[gnu::target("avx512f,avx512bw,avx512vl,avx512vpopcntdq,avx512vbmi2,popcnt")]] void ExpandRowsWithAvx512(
    std::uint8_t* matrix, const TPackedRow* data, const TPackedRow* dark, const TPackedRow* free, int s)
{
    const TPackedRow inside = FirstBits(s);
    const TPackedRow written = FirstBits((s + 7) / 8 * 8);
    for (int i = 0; i < s; ++i) {
        std::uint8_t* row = matrix + i * kMaxSymbolSize;
        for (int w = 0; 64 * w < s; ++w) {
            const std::uint64_t function = inside.W[w] & ~free[i].W[w];
            const __m512i bytes = Logic<kA | kB | kC>(_mm512_maskz_set1_epi8(data[i].W[w], kDataBit),
                                                      _mm512_maskz_set1_epi8(dark[i].W[w], kDarkBit),
                                                      _mm512_maskz_set1_epi8(function, kFunctionBit));
            _mm512_mask_storeu_epi8(row + 64 * w, written.W[w], bytes);
        }
    }
}
#undef OVISTREL_AVX512

// The bit counts dominate the score; where the CPU has POPCNT, a copy of
// the rules compiled for it does the counting in one instruction, and with
// AVX2 symbols of more than one word a row take whole rows at once.
[[gnu::target("popcnt")]] TRuleCounts CountRulesWithPopcnt(const TPackedRow* rows, int s)
{
    return CountRulesOfSize<TBuiltinCounter>(rows, s);
}

TRuleCounts CountAllRules(const TPackedRow* rows, int s)
{
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    static const bool hasAvx2 = hasPopcnt && __builtin_cpu_supports("avx2");
    if (hasAvx2 && s > 64) return CountRulesWithAvx2(rows, s);
    return hasPopcnt ? CountRulesWithPopcnt(rows, s) : CountRulesOfSize<TPortableCounter>(rows, s);
}
#else
TRuleCounts CountAllRules(const TPackedRow* rows, int s)
{
    return CountRulesOfSize<TPortableCounter>(rows, s);
}

bool CountsFourMasksAtOnce(int)
{
    return false;
}
void CountFourMasks(const TPackedRow*, const TPackedRow*, const TPackedRow*, int, int, TRuleCounts*) {}
bool HasAvx512()
{
    return false;
}
void CountTwoMasks(const std::uint64_t (*)[4], const std::uint64_t (*)[4], int, int, TRuleCounts&, TRuleCounts&) {}
void ExpandRowsWithAvx512(std::uint8_t*, const TPackedRow*, const TPackedRow*, const TPackedRow*, int) {}
#endif

int Penalty(const TRuleCounts& n, int s)
{
    const int percent = n.Dark * 100 / (s * s);
    const int k = (percent > 50 ? percent - 50 : 50 - percent) / 5;
    return n.Windows + (kN1 - 1) * n.Starts + kN2 * n.Squares + kN3 * n.Finders + kN4 * k;
}

}  // namespace

// The four rules over packed rows. With R the rows of dark bits (bits beyond
// the symbol 0, so the edge reads as light):
//  1. A run of n >= 5 equal modules holds n - 4 windows of five equal
//     modules, one of them starting the run: N1 + (n - 5) points = windows +
//     (N1 - 1) x starts. Along a row the windows come from equal neighbours;
//     down the columns from equal rows.
//  2. A 2 x 2 square counts where both rows have equal neighbours and the
//     rows agree.
//  3. dark, light, dark x 3, light, dark with light (or the edge) on either
//     side, at every start position at once.
//  4. The dark count, truncated to a whole percent.
std::int32_t TQRCode::PackedPenalty() const
{
    const int s = Size();
    return Penalty(CountAllRules(PackedDark.data(), s), s);
}

std::int32_t TQRCode::PortablePackedPenalty() const
{
    const int s = Size();
    return Penalty(CountRulesOfSize<TPortableCounter>(PackedDark.data(), s), s);
}

std::int32_t TQRCode::MaskPenalty()
{
    const int s = Size();
    FunctionRowsVersion = 0;  // PackedFree now holds the function modules themselves
    for (int i = 0; i < s; ++i)
        PackRow(ModuleMatrix.data() + i * kMaxSymbolSize, s, PackedData[i], PackedFree[i], PackedDark[i]);
    return PackedPenalty();
}

void TQRCode::ScoreMasks(std::int32_t scores[8])
{
    const int s = Size();
    if (CountsFourMasksAtOnce(s)) {
        TRuleCounts counts[8];
        CountFourMasks(PackedFixed.data(), PackedFree.data(), PackedData.data(), s, 0, counts);
        CountFourMasks(PackedFixed.data(), PackedFree.data(), PackedData.data(), s, 1, counts + 4);
        for (int mask = 0; mask < 8; ++mask) scores[mask] = Penalty(counts[mask], s);
        return;
    }
    if (s > 64 && UseCpuExtensions && HasAvx512()) {
        // Each row once as the colours without a mask and the modules a mask
        // inverts (fixed and free are disjoint, so a mask is one XOR), in
        // whole 32-byte rows for the register.
        alignas(32) std::uint64_t plain[kMaxSymbolSize][4];
        alignas(32) std::uint64_t free[kMaxSymbolSize][4];
        for (int i = 0; i < s; ++i) {
            const TPackedRow p = PackedFixed[i] | (PackedFree[i] & PackedData[i]);
            for (int k = 0; k < 3; ++k) {
                plain[i][k] = p.W[k];
                free[i][k] = PackedFree[i].W[k];
            }
            plain[i][3] = free[i][3] = 0;
        }
        TRuleCounts counts[8];
        for (int pair = 0; pair < 4; ++pair) CountTwoMasks(plain, free, s, pair, counts[pair], counts[pair + 4]);
        for (int mask = 0; mask < 8; ++mask) scores[mask] = Penalty(counts[mask], s);
        return;
    }
    for (int mask = 0; mask < 8; ++mask) {
        const auto& inverted = kMaskRows[mask];
        for (int i = 0, period = 0; i < s; ++i, period = period + 1 == kMaskPeriod ? 0 : period + 1)
            PackedDark[i] = PackedFixed[i] | (PackedFree[i] & (PackedData[i] ^ inverted[period]));
        scores[mask] = PackedPenalty();
    }
}

int TQRCode::BestMask()
{
    std::int32_t scores[8];
    ScoreMasks(scores);
    int best = 0;  // ties keep the lower mask
    for (int mask = 1; mask < 8; ++mask)
        if (scores[mask] < scores[best]) best = mask;
    return best;
}

void TQRCode::ChooseMask()
{
    if (ForcedMask >= 0) {
        ApplyMask(ForcedMask);
        FActualMask = ForcedMask;
        return;
    }
    // Every mask is scored on packed rows built once from the matrix; only
    // the winner is written into the matrix.
    const int s = Size();
    const TPackedRow inside = FirstBits(s);
    for (int i = 0; i < s; ++i) {
        TPackedRow function, dark;
        PackRow(ModuleMatrix.data() + i * kMaxSymbolSize, s, PackedData[i], function, dark);
        PackedFree[i] = ~function & inside;
        PackedFixed[i] = dark & function;
    }
    FunctionRowsVersion = 0;  // from whatever the matrix holds
    FActualMask = BestMask();
    ApplyMask(FActualMask);
}

void TQRCode::ChooseMaskOnRows()
{
    FActualMask = ForcedMask >= 0 ? ForcedMask : BestMask();
}

void TQRCode::WriteMatrix()
{
    // The final colours: the mask over the free modules, then format and
    // version information (reserved, so light until now) and the dark
    // module.
    const int s = Size();
    const bool known = FActualMask >= 0 && FActualMask < 8;
    for (int i = 0, period = 0; i < s; ++i, period = period + 1 == kMaskPeriod ? 0 : period + 1)
        PackedDark[i] = PackedFixed[i] |
                        (PackedFree[i] & (known ? PackedData[i] ^ kMaskRows[FActualMask][period] : PackedData[i]));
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

    // Each row is written eight modules at a time, up to the next multiple
    // of eight: the bytes past the edge are 0, and the last row's spill
    // lands in the matrix's spare bytes. Nothing reads beyond that, so the
    // rest of the matrix is left as it is rather than cleared.
    std::uint8_t* m = ModuleMatrix.data();
    DirtyRows = std::max(DirtyRows, s);
    if (UseCpuExtensions && HasAvx512()) {
        ExpandRowsWithAvx512(m, PackedData.data(), PackedDark.data(), PackedFree.data(), s);
        return;
    }
    const TPackedRow inside = FirstBits(s);
    const int groups = (s + 7) / 8;
    for (int i = 0; i < s; ++i) {
        // Eight modules of each set as one byte of the row's words (on this
        // little-endian layout, as the rest of the packing assumes).
        std::uint8_t data[24], dark[24], function[24];
        const TPackedRow functionRow = inside & ~PackedFree[i];
        std::memcpy(data, PackedData[i].W, sizeof data);
        std::memcpy(dark, PackedDark[i].W, sizeof dark);
        std::memcpy(function, functionRow.W, sizeof function);
        std::uint8_t* row = m + i * kMaxSymbolSize;
        for (int g = 0; g < groups; ++g) {
            const std::uint64_t bytes = kSpread[data[g]] | (kSpread[dark[g]] << 1) | (kSpread[function[g]] << 2);
            std::memcpy(row + 8 * g, &bytes, sizeof bytes);
        }
    }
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
