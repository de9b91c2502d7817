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

// The first N words of a row as a value of its own, so that the penalty of
// a small symbol costs one word per row, not three.
template <int N>
struct TRowWords {
    std::uint64_t W[N];

    static TRowWords From(const TPackedRow& row)
    {
        TRowWords r;
        for (int k = 0; k < N; ++k) r.W[k] = row.W[k];
        return r;
    }
    static TRowWords Zero()
    {
        TRowWords r;
        for (int k = 0; k < N; ++k) r.W[k] = 0;
        return r;
    }
    friend TRowWords operator&(TRowWords a, TRowWords b)
    {
        for (int k = 0; k < N; ++k) a.W[k] &= b.W[k];
        return a;
    }
    friend TRowWords operator^(TRowWords a, TRowWords b)
    {
        for (int k = 0; k < N; ++k) a.W[k] ^= b.W[k];
        return a;
    }
    friend TRowWords operator~(TRowWords a)
    {
        for (int k = 0; k < N; ++k) a.W[k] = ~a.W[k];
        return a;
    }
    // Bit p of the result is bit p + k (k in 1..63): the module k places to
    // the right lines up with p.
    TRowWords Next(int k) const
    {
        TRowWords r;
        for (int w = 0; w < N; ++w) r.W[w] = (W[w] >> k) | (w + 1 < N ? W[w + 1] << (64 - k) : 0);
        return r;
    }
    // Bit p of the result is bit p - 1: the module to the left; 0 at p = 0.
    TRowWords Previous() const
    {
        TRowWords r;
        for (int w = 0; w < N; ++w) r.W[w] = (W[w] << 1) | (w > 0 ? W[w - 1] >> 63 : 0);
        return r;
    }
    // Set bits, counted by the counter policy (portable or the CPU's own).
    template <class TCounter>
    int Count() const
    {
        int n = 0;
        for (int k = 0; k < N; ++k) n += TCounter::Bits(W[k]);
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
