// The plain C++ kernels: every CPU runs them, and the tests hold each wider
// form to the same results.
#include "encoder/simd/Kernels.h"

#include <array>
#include <cstring>

namespace {

// Even bits to the low half, odd bits to the high half, order kept.
inline std::uint64_t Unshuffle(std::uint64_t x)
{
    std::uint64_t t;
    t = (x ^ (x >> 1)) & 0x2222222222222222u, x ^= t ^ (t << 1);
    t = (x ^ (x >> 2)) & 0x0C0C0C0C0C0C0C0Cu, x ^= t ^ (t << 2);
    t = (x ^ (x >> 4)) & 0x00F000F000F000F0u, x ^= t ^ (t << 4);
    t = (x ^ (x >> 8)) & 0x0000FF000000FF00u, x ^= t ^ (t << 8);
    t = (x ^ (x >> 16)) & 0x00000000FFFF0000u, x ^= t ^ (t << 16);
    return x;
}

// Ors the n low bits of v into rows from .. from + n - 1 of a column.
inline void Deposit(TPackedRow& column, std::uint64_t v, int from, int n)
{
    const int w = from >> 6, shift = from & 63;
    column.W[w] |= v << shift;
    if (shift + n > 64) column.W[w + 1] |= v >> (64 - shift);
}

inline TPackedRow ShiftUp(const TPackedRow& a)
{
    return {{a.W[0] << 1, (a.W[1] << 1) | (a.W[0] >> 63), (a.W[2] << 1) | (a.W[1] >> 63)}};
}

// The highest set bit at or below `top`, or -1.
inline int HighestAtOrBelow(const TPackedRow& v, int top)
{
    for (int w = top >> 6; w >= 0; --w) {
        std::uint64_t word = v.W[w];
        if (w == top >> 6 && (top & 63) != 63) word &= (std::uint64_t{2} << (top & 63)) - 1;
        if (word) return 64 * w + 63 - __builtin_clzll(word);
    }
    return -1;
}

// The lowest set bit above `bottom`, or `none`.
inline int LowestAbove(const TPackedRow& v, int bottom, int none)
{
    for (int w = (bottom + 1) >> 6; w < 3; ++w) {
        std::uint64_t word = v.W[w];
        if (w == (bottom + 1) >> 6) word &= ~std::uint64_t{0} << ((bottom + 1) & 63);
        if (word) return 64 * w + __builtin_ctzll(word);
    }
    return none;
}

// n x n bits in place (n 32 or 64): bit j of a[i] becomes bit i of a[j].
void TransposeBits(std::uint64_t a[64], int n)
{
    std::uint64_t m = n == 64 ? 0x00000000FFFFFFFFu : 0x0000FFFF0000FFFFu;
    for (int j = n / 2; j != 0; j >>= 1, m ^= m << j)
        for (int k = 0; k < n; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k] ^= t << j;
            a[k | j] ^= t;
        }
}

// The zigzag a column pair at a time in runs of rows whose two modules are
// alike (both free, one free, none). A run where both are free takes its
// bits interleaved right, left, right ...; they are split and written into
// columns as whole words.
void FillByRuns(const TPackedRow* free, TPackedRow* columns, TBitReader& reader, int s)
{
    const TPackedRow inside = FirstBits(s);
    bool upward = true;
    for (int right = s - 1; right > 0; right -= 2) {
        if (right == 6) right = 5;
        const TPackedRow& freeRight = free[right];
        const TPackedRow& freeLeft = free[right - 1];
        TPackedRow& columnRight = columns[right];
        TPackedRow& columnLeft = columns[right - 1];
        // Bit r: row r differs from row r - 1 in either column.
        TPackedRow change = (freeRight ^ ShiftUp(freeRight)) | (freeLeft ^ ShiftUp(freeLeft));
        change.W[0] &= ~std::uint64_t{1};
        change = change & inside;
        int row = upward ? s - 1 : 0;
        while (upward ? row >= 0 : row < s) {
            const int state = (freeRight.Test(row) ? 1 : 0) | (freeLeft.Test(row) ? 2 : 0);
            int from, to;  // the run, rows from .. to - 1
            if (upward) {
                from = std::max(HighestAtOrBelow(change, row), 0);
                to = row + 1;
                row = from - 1;
            } else {
                from = row;
                to = LowestAbove(change, row, s);
                row = to;
            }
            if (state == 0) continue;
            int m = to - from;
            if (state == 3) {
                while (m > 0) {
                    const int k = std::min(m, 28);
                    const std::uint64_t split = Unshuffle(reader.Take(2 * k));
                    if (upward) {
                        // Stream bit 0 is the top row.
                        Deposit(columnRight, split >> (64 - k), to - k, k);
                        Deposit(columnLeft, (split & 0xFFFFFFFFu) >> (32 - k), to - k, k);
                        to -= k;
                    } else {
                        const std::uint64_t reversed = ReverseBits(split);
                        Deposit(columnRight, reversed & 0xFFFFFFFFu, from, k);
                        Deposit(columnLeft, reversed >> 32, from, k);
                        from += k;
                    }
                    m -= k;
                }
            } else {
                TPackedRow& column = state == 1 ? columnRight : columnLeft;
                while (m > 0) {
                    const int k = std::min(m, 56);
                    const std::uint64_t bits = reader.Take(k);
                    if (upward) {
                        Deposit(column, bits >> (64 - k), to - k, k);
                        to -= k;
                    } else {
                        Deposit(column, ReverseBits(bits), from, k);
                        from += k;
                    }
                    m -= k;
                }
            }
        }
        upward = !upward;
    }
}


struct TPortableCounter {
    static int Bits(std::uint64_t x) { return CountBits(x); }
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

namespace portable {

// The remainder of a block is a 32-byte window that moves one byte per data
// codeword: its first byte meets the codeword and picks the product row,
// the rest moves up one place and takes the row.
void DivideBlocks(const std::uint8_t* data, int blocks, int k, int n, const TProductRows& rows, std::uint8_t* ec)
{
    for (int b = 0; b < blocks; ++b, data += k, ec += n) {
        std::uint8_t window[kRSRowBytes] = {};
        for (int j = 0; j < k; ++j) {
            const std::uint8_t* row = rows[data[j] ^ window[0]].data();
            for (int i = 0; i + 1 < kRSRowBytes; ++i) window[i] = window[i + 1] ^ row[i];
            window[kRSRowBytes - 1] = row[kRSRowBytes - 1];
        }
        std::memcpy(ec, window, static_cast<size_t>(n));
    }
}

void FillColumns(const TPackedRow* free, TPackedRow* columns, TBitReader& reader, int size)
{
    FillByRuns(free, columns, reader, size);
}

void Transpose(std::uint64_t a[64], int n)
{
    TransposeBits(a, n);
}

void CountMasks(const TMaskInput& rows, TRuleCounts counts[8])
{
    const int s = rows.Size;
    TPackedRow dark[kMaxSymbolSize];
    for (int mask = 0; mask < 8; ++mask) {
        for (int i = 0; i < s; ++i) dark[i] = MaskedRow(rows, mask, i);
        counts[mask] = CountRulesOfSize<TPortableCounter>(dark, s);
    }
}

void ExpandRows(std::uint8_t* matrix, const TPackedRow* data, const TPackedRow* dark, const TPackedRow* free, int s)
{
    const TPackedRow inside = FirstBits(s);
    const int groups = (s + 7) / 8;
    for (int i = 0; i < s; ++i) {
        // Eight modules of each set as one byte of the row's words (on this
        // little-endian layout, as the rest of the packing assumes).
        std::uint8_t dataBytes[24], darkBytes[24], functionBytes[24];
        const TPackedRow function = inside & ~free[i];
        std::memcpy(dataBytes, data[i].W, sizeof dataBytes);
        std::memcpy(darkBytes, dark[i].W, sizeof darkBytes);
        std::memcpy(functionBytes, function.W, sizeof functionBytes);
        std::uint8_t* row = matrix + i * kMaxSymbolSize;
        for (int g = 0; g < groups; ++g) {
            const std::uint64_t bytes =
                kSpread[dataBytes[g]] | (kSpread[darkBytes[g]] << 1) | (kSpread[functionBytes[g]] << 2);
            std::memcpy(row + 8 * g, &bytes, sizeof bytes);
        }
    }
}

}  // namespace portable
