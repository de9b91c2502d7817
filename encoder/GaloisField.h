// GF(256) with the primitive polynomial 0x11D and the Reed-Solomon generator
// polynomials, built at compile time.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPrimitivePolynomial = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
inline constexpr int kMaxGeneratorDegree = 68;

struct TGaloisField {
    std::array<std::uint8_t, 256> Exp{};  // Exp[i] = alpha^i, Exp[255] = 1
    std::array<std::uint8_t, 256> Log{};  // Log[alpha^i] = i, Log[0] unused
};

constexpr TGaloisField MakeGaloisField()
{
    TGaloisField f;
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        f.Exp[i] = static_cast<std::uint8_t>(x);
        f.Log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if (x & 0x100) x ^= kPrimitivePolynomial;
    }
    f.Exp[255] = 1;
    return f;
}

inline constexpr TGaloisField kGF = MakeGaloisField();

constexpr int GFMultiply(int a, int b)
{
    return a == 0 || b == 0 ? 0 : kGF.Exp[(kGF.Log[a] + kGF.Log[b]) % 255];
}

// Row n: exponents of the coefficients of x^(n-1) .. x^0 of
// (x - alpha^0)(x - alpha^1)...(x - alpha^(n-1)); the leading 1 is implied.
using TGenerators = std::array<std::array<std::uint8_t, kMaxGeneratorDegree>, kMaxGeneratorDegree + 1>;

// Each generator is the one before times (x - alpha^(n-1)), so the whole
// table costs about 68^2 steps: well inside every compiler's default
// constant-evaluation limits.
constexpr TGenerators MakeGenerators()
{
    TGenerators table{};
    std::array<int, kMaxGeneratorDegree + 1> g{};  // coefficients, highest power first
    g[0] = 1;
    for (int n = 1; n <= kMaxGeneratorDegree; ++n) {
        const int root = kGF.Exp[n - 1];
        for (int i = n; i >= 1; --i) g[i] ^= GFMultiply(g[i - 1], root);
        for (int i = 0; i < n; ++i) table[n][i] = kGF.Log[g[i + 1]];
    }
    return table;
}

inline constexpr TGenerators kGenerators = MakeGenerators();

// Degree 7: alpha exponents 87, 229, 146, 149, 238, 102, 21.
static_assert(kGenerators[7][0] == 87 && kGenerators[7][6] == 21);
// Degree 30, the largest a block uses: first and last exponents 41 and 180.
static_assert(kGenerators[30][0] == 41 && kGenerators[30][29] == 180);
