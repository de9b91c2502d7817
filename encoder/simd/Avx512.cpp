// AVX-512 (F, BW, VL, VPOPCNTDQ, VBMI2): the mask penalty of rows of more
// than one word two masks at once, the byte matrix 64 modules a store, and
// the 64 x 64 bit transpose of placement in eight registers. (The masked
// forms of intrinsics throughout: GCC 12's unmasked ones warn of an
// undefined operand in its own header.)
#include "encoder/simd/Kernels.h"

#include "encoder/Encoder.h"

#include <immintrin.h>

namespace {

#define OVISTREL_AVX512_ALL "avx512f,avx512bw,avx512vl,avx512vpopcntdq,avx512vbmi2,popcnt"

[[gnu::target(OVISTREL_AVX512_ALL), gnu::always_inline]] inline __m256i LoadRow(const TPackedRow& row)
{
    return _mm256_set_epi64x(0, static_cast<long long>(row.W[2]), static_cast<long long>(row.W[1]),
                             static_cast<long long>(row.W[0]));
}

// Rows of more than one word on AVX-512 (with its bit count, and the
// double-width shifts of VBMI2): two masks at once, one in each 256-bit half
// of a register, each row as three words and a zero fourth. Three-input
// logic and the per-word bit count take about half the instructions of the
// AVX2 form.
#define OVISTREL_AVX512 [[gnu::target(OVISTREL_AVX512_ALL), gnu::always_inline]] inline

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
[[gnu::target(OVISTREL_AVX512_ALL)]] void CountTwoMasks(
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
[[gnu::target(OVISTREL_AVX512_ALL)]] void ExpandRowsWithAvx512(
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

}  // namespace

[[gnu::target(OVISTREL_AVX512_ALL)]] void x86::CountMasksAvx512(const TMaskInput& rows, TRuleCounts counts[8])
{
    const int s = rows.Size;
    if (s <= 64) {
        CountMasksAvx2(rows, counts);
        return;
    }
    // Each row once as the colours without a mask and the modules a mask
    // inverts (fixed and free are disjoint, so a mask is one XOR), in whole
    // 32-byte rows for the register.
    alignas(32) std::uint64_t plain[kMaxSymbolSize][4];
    alignas(32) std::uint64_t free[kMaxSymbolSize][4];
    for (int i = 0; i < s; ++i) {
        const TPackedRow p = rows.Fixed[i] | (rows.Free[i] & rows.Data[i]);
        for (int k = 0; k < 3; ++k) {
            plain[i][k] = p.W[k];
            free[i][k] = rows.Free[i].W[k];
        }
        plain[i][3] = free[i][3] = 0;
    }
    for (int pair = 0; pair < 4; ++pair) CountTwoMasks(plain, free, s, pair, counts[pair], counts[pair + 4]);
}

void x86::TransposeAvx512(std::uint64_t a[64], int n)
{
    if (n == 64)
        Transpose64WithAvx512(a);
    else
        portable::Transpose(a, n);
}

void x86::ExpandRowsAvx512(std::uint8_t* matrix, const TPackedRow* data, const TPackedRow* dark, const TPackedRow* free,
                           int size)
{
    ExpandRowsWithAvx512(matrix, data, dark, free, size);
}
#undef OVISTREL_AVX512_ALL
