// A symbol row as bits: column j is bit j % 64 of word j / 64. Three words
// hold the 177 columns of the largest symbol. The mask choice scores whole
// rows with a few word operations instead of one module at a time.
#pragma once

#include <bit>
#include <cstdint>

// Set bits of a word. Without the POPCNT instruction in the target, the
// library call std::popcount would make costs dominated by the call itself.
inline int CountBits(std::uint64_t x)
{
#ifdef __POPCNT__
    return std::popcount(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}

struct TPackedRow {
    std::uint64_t W[3] = {0, 0, 0};

    friend TPackedRow operator&(TPackedRow a, TPackedRow b) { return {{a.W[0] & b.W[0], a.W[1] & b.W[1], a.W[2] & b.W[2]}}; }
    friend TPackedRow operator|(TPackedRow a, TPackedRow b) { return {{a.W[0] | b.W[0], a.W[1] | b.W[1], a.W[2] | b.W[2]}}; }
    friend TPackedRow operator^(TPackedRow a, TPackedRow b) { return {{a.W[0] ^ b.W[0], a.W[1] ^ b.W[1], a.W[2] ^ b.W[2]}}; }
    friend TPackedRow operator~(TPackedRow a) { return {{~a.W[0], ~a.W[1], ~a.W[2]}}; }

    bool Test(int j) const { return (W[j >> 6] >> (j & 63)) & 1; }
    void Set(int j) { W[j >> 6] |= std::uint64_t{1} << (j & 63); }
};

// The first N words (1 to 3) of a row as a value of its own, so that the
// penalty of a small symbol costs one word per row, not three. Every
// operation is written out word by word, without loops: the compiler then
// keeps the words in registers from its first passes on.
template <int N>
struct TRowWords {
    static_assert(N >= 1 && N <= 3);
    std::uint64_t W[N];

    template <class F>
    static TRowWords Make(F f)
    {
        TRowWords r;
        r.W[0] = f(0);
        if constexpr (N > 1) r.W[1] = f(1);
        if constexpr (N > 2) r.W[2] = f(2);
        return r;
    }
    static TRowWords From(const TPackedRow& row)
    {
        return Make([&](int k) { return row.W[k]; });
    }
    static TRowWords Zero()
    {
        return Make([](int) { return std::uint64_t{0}; });
    }
    friend TRowWords operator&(TRowWords a, TRowWords b)
    {
        return Make([&](int k) { return a.W[k] & b.W[k]; });
    }
    friend TRowWords operator|(TRowWords a, TRowWords b)
    {
        return Make([&](int k) { return a.W[k] | b.W[k]; });
    }
    friend TRowWords operator^(TRowWords a, TRowWords b)
    {
        return Make([&](int k) { return a.W[k] ^ b.W[k]; });
    }
    friend TRowWords operator~(TRowWords a)
    {
        return Make([&](int k) { return ~a.W[k]; });
    }
    // Bit p of the result is bit p + k (k in 1..63): the module k places to
    // the right lines up with p. (A double-width shift, which compilers turn
    // into one instruction per word where there is one.)
    TRowWords Next(int k) const
    {
        return Make([&](int w) {
            return w + 1 < N ? static_cast<std::uint64_t>(((static_cast<unsigned __int128>(W[w + 1]) << 64) | W[w]) >> k)
                             : W[w] >> k;
        });
    }
    // Bit p of the result is bit p - 1: the module to the left; 0 at p = 0.
    TRowWords Previous() const
    {
        return Make([&](int w) {
            return w > 0 ? static_cast<std::uint64_t>(((static_cast<unsigned __int128>(W[w]) << 64) | W[w - 1]) >> 63)
                         : W[w] << 1;
        });
    }
    // Set bits, counted by the counter policy (portable or the CPU's own).
    template <class TCounter>
    int Count() const
    {
        int n = TCounter::Bits(W[0]);
        if constexpr (N > 1) n += TCounter::Bits(W[1]);
        if constexpr (N > 2) n += TCounter::Bits(W[2]);
        return n;
    }
};

// Bits 0 .. n - 1 set.
inline TPackedRow FirstBits(int n)
{
    TPackedRow r;
    for (int k = 0; k < 3; ++k) {
        const int bits = n - 64 * k;
        r.W[k] = bits >= 64 ? ~std::uint64_t{0} : bits <= 0 ? 0 : (std::uint64_t{1} << bits) - 1;
    }
    return r;
}

// The bits of a word in reverse order.
inline std::uint64_t ReverseBits(std::uint64_t x)
{
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
    x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
    return ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
}
