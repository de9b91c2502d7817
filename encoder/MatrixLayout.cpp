// Matrix layout (ISO/IEC 18004 clauses 6.3, 8.7): function patterns, the
// reserved format, dark-module and version areas, and the two-column zigzag
// that places the codeword bits. Coordinates are (row, column); a negative
// coordinate n in the tables stands for Size + n.
#include "encoder/QRCode.h"
#include "encoder/MatrixTables.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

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

void TQRCode::PlaceFunctionRows()
{
    // The same modules as PlaceFunctionPatterns, a row at a time: first the
    // function set (kept in PackedFree until it is inverted) and its dark
    // modules (PackedFixed).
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

namespace {

inline std::uint64_t LoadBigEndian(const std::uint8_t* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
}

inline std::uint64_t ReverseBits(std::uint64_t x)
{
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
    x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
    return ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
}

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

// The codeword bits in order, up to 56 at a time; bits past the last
// codeword read as 0 (the remainder bits).
struct TBitReader {
    const std::uint8_t* Bytes;
    int Total;
    int Pos = 0;

    // The next n bits from bit 63 down; the rest 0.
    std::uint64_t Take(int n)
    {
        const std::uint64_t w = LoadBigEndian(Bytes + (Pos >> 3)) << (Pos & 7);
        const int valid = std::min(Total - Pos, n);
        Pos += n;
        return valid <= 0 ? 0 : w & ~(~std::uint64_t{0} >> valid);
    }
    // The same for n up to 64 (reads 16 bytes).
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
void Transpose(std::uint64_t a[64], int n)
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
void FillColumnsByRuns(const TPackedRow* free, TPackedRow* columns, TBitReader& reader, int s)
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

#if defined(__x86_64__)
// PDEP and PEXT where each is one fast instruction: AMD before family 19h
// (Zen 3) runs them in microcode, far slower than the runs.
bool HasFastBitDeposit()
{
    static const bool fast = [] {
        if (!__builtin_cpu_supports("bmi2") || !__builtin_cpu_supports("popcnt")) return false;
        if (!__builtin_cpu_is("amd")) return true;
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        return ((a >> 8) & 0xF) + ((a >> 20) & 0xFF) >= 0x19;
    }();
    return fast;
}

// The zigzag 32 rows of a column pair at a time: the chunk's free modules of
// both columns interleaved into one word in walk order, the chunk's stream
// bits deposited onto them, and the word split into the two columns.
[[gnu::target("bmi2,popcnt")]] void FillColumnsWithBmi2(const TPackedRow* free, TPackedRow* columns, TBitReader& reader,
                                                        int s)
{
    constexpr std::uint64_t kOdd = 0xAAAAAAAAAAAAAAAAu, kEven = 0x5555555555555555u;
    const int chunks = (s + 31) / 32;
    bool upward = true;
    for (int right = s - 1; right > 0; right -= 2) {
        if (right == 6) right = 5;
        for (int step = 0; step < chunks; ++step) {
            const int c = upward ? chunks - 1 - step : step;
            const int w = c >> 1, shift = 32 * (c & 1);
            const std::uint64_t freeRight = (free[right].W[w] >> shift) & 0xFFFFFFFFu;
            const std::uint64_t freeLeft = (free[right - 1].W[w] >> shift) & 0xFFFFFFFFu;
            std::uint64_t rightBits, leftBits;
            if (upward) {
                // Row i at bits 2i + 1 (right) and 2i (left): the walk goes
                // from the highest bit down, and so does the stream.
                const std::uint64_t places = _pdep_u64(freeRight, kOdd) | _pdep_u64(freeLeft, kEven);
                const int n = __builtin_popcountll(places);
                if (n == 0) continue;
                const std::uint64_t bits = _pdep_u64(reader.Take64(n) >> (64 - n), places);
                rightBits = _pext_u64(bits, kOdd);
                leftBits = _pext_u64(bits, kEven);
            } else {
                // Row i at bits 2i (right) and 2i + 1 (left): the walk goes
                // from bit 0 up, so the stream's first bit must come first.
                const std::uint64_t places = _pdep_u64(freeRight, kEven) | _pdep_u64(freeLeft, kOdd);
                const int n = __builtin_popcountll(places);
                if (n == 0) continue;
                const std::uint64_t bits = _pdep_u64(ReverseBits(reader.Take64(n)), places);
                rightBits = _pext_u64(bits, kEven);
                leftBits = _pext_u64(bits, kOdd);
            }
            columns[right].W[w] |= rightBits << shift;
            columns[right - 1].W[w] |= leftBits << shift;
        }
        upward = !upward;
    }
}
#else
bool HasFastBitDeposit()
{
    return false;
}
void FillColumnsWithBmi2(const TPackedRow*, TPackedRow*, TBitReader&, int) {}
#endif

#if defined(__x86_64__)
bool HasAvx512F()
{
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

// The 64 x 64 transpose on AVX-512: the words in eight registers, each step
// the swap of Transpose on eight pairs of words at once. (The masked forms
// throughout: GCC 12's unmasked ones warn of an undefined operand in its
// own header.)
#define OVISTREL_AVX512F [[gnu::target("avx512f"), gnu::always_inline]] inline

// Rows k and k + J (J = 32, 16, 8) lie in different registers.
template <int J>
OVISTREL_AVX512F void SwapRegisters(__m512i& low, __m512i& high, std::uint64_t mask)
{
    const __m512i m = _mm512_set1_epi64(static_cast<long long>(mask));
    const __m512i t = _mm512_and_si512(_mm512_xor_si512(_mm512_maskz_srli_epi64(0xFF, low, J), high), m);
    low = _mm512_xor_si512(low, _mm512_maskz_slli_epi64(0xFF, t, J));
    high = _mm512_xor_si512(high, t);
}

// Rows k and k + J (J = 4, 2, 1) lie in one register: each word meets its
// partner through a shuffle, and the words of the rows k + J (highLanes) take
// the pair's swap from the partner's side.
template <int J>
OVISTREL_AVX512F __m512i SwapInRegister(__m512i v, std::uint64_t mask, __mmask8 highLanes)
{
    const __m512i m = _mm512_set1_epi64(static_cast<long long>(mask));
    __m512i partner;
    if constexpr (J == 4)
        partner = _mm512_maskz_shuffle_i64x2(0xFF, v, v, 0x4E);
    else if constexpr (J == 2)
        partner = _mm512_maskz_permutex_epi64(0xFF, v, 0x4E);
    else
        partner = _mm512_maskz_shuffle_epi32(0xFFFF, v, _MM_PERM_BADC);
    const __m512i low = _mm512_and_si512(_mm512_xor_si512(_mm512_maskz_srli_epi64(0xFF, v, J), partner), m);
    const __m512i high = _mm512_and_si512(_mm512_xor_si512(_mm512_maskz_srli_epi64(0xFF, partner, J), v), m);
    return _mm512_xor_si512(v, _mm512_mask_mov_epi64(_mm512_maskz_slli_epi64(0xFF, low, J), highLanes, high));
}

[[gnu::target("avx512f")]] void Transpose64WithAvx512(std::uint64_t a[64])
{
    __m512i r[8];
    for (int q = 0; q < 8; ++q) r[q] = _mm512_loadu_si512(a + 8 * q);
    for (int q = 0; q < 4; ++q) SwapRegisters<32>(r[q], r[q + 4], 0x00000000FFFFFFFFu);
    for (int q : {0, 1, 4, 5}) SwapRegisters<16>(r[q], r[q + 2], 0x0000FFFF0000FFFFu);
    for (int q : {0, 2, 4, 6}) SwapRegisters<8>(r[q], r[q + 1], 0x00FF00FF00FF00FFu);
    for (auto& v : r) {
        v = SwapInRegister<4>(v, 0x0F0F0F0F0F0F0F0Fu, 0xF0);
        v = SwapInRegister<2>(v, 0x3333333333333333u, 0xCC);
        v = SwapInRegister<1>(v, 0x5555555555555555u, 0xAA);
    }
    for (int q = 0; q < 8; ++q) _mm512_storeu_si512(a + 8 * q, r[q]);
}
#undef OVISTREL_AVX512F
#else
bool HasAvx512F()
{
    return false;
}
void Transpose64WithAvx512(std::uint64_t*) {}
#endif

}  // namespace

void TQRCode::PlaceCodewordRows()
{
    // The zigzag of PlaceCodewords into columns, then the columns turned
    // into rows. The function modules mirror about the diagonal, so the free
    // rows of column j are the free columns of row j.
    const int s = Size();
    const int blocks = (s + 63) >> 6;
    const int side = s <= 32 ? 32 : 64;  // of a block
    for (int j = 0; j < side * blocks; ++j) PackedColumns[j] = TPackedRow{};
    TBitReader reader{CodewordBuf.data(), 8 * Info().TotalCodewords};
    if (UseCpuExtensions && HasFastBitDeposit())
        FillColumnsWithBmi2(PackedFree.data(), PackedColumns.data(), reader, s);
    else
        FillColumnsByRuns(PackedFree.data(), PackedColumns.data(), reader, s);
    assert(reader.Pos >= reader.Total);

    // Columns to rows, one 64 x 64 block at a time (32 x 32 for the
    // smallest symbols).
    std::uint64_t block[64];
    for (int cb = 0; cb < blocks; ++cb)
        for (int rb = 0; rb < blocks; ++rb) {
            for (int i = 0; i < side; ++i) block[i] = PackedColumns[64 * cb + i].W[rb];
            if (side == 64 && UseCpuExtensions && HasAvx512F())
                Transpose64WithAvx512(block);
            else
                Transpose(block, side);
            const int rows = std::min(64, s - 64 * rb);
            for (int j = 0; j < rows; ++j) PackedData[64 * rb + j].W[cb] = block[j];
        }
    for (int i = 0; i < s; ++i)
        for (int w = blocks; w < 3; ++w) PackedData[i].W[w] = 0;
}
