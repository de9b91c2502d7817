// Error correction (ISO/IEC 18004 clause 8.5, Annex A): the data codewords are
// cut into the blocks of the version and level, each block gets its
// Reed-Solomon codewords over GF(256) with the primitive polynomial 0x11D,
// and data and error-correction codewords are interleaved column by column.
#include "encoder/QRCode.h"

#include <cassert>
#include <cstring>

namespace {

constexpr int kPrimitivePolynomial = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
constexpr int kMaxGeneratorDegree = 68;

struct TGaloisTables {
    std::array<std::uint8_t, 256> Exp{};  // Exp[i] = alpha^i, Exp[255] = 1
    std::array<std::uint8_t, 256> Log{};  // Log[alpha^i] = i, Log[0] unused
    // Row n: exponents of the coefficients of x^(n-1) .. x^0 of
    // (x - alpha^0)(x - alpha^1)...(x - alpha^(n-1)); the leading 1 is implied.
    std::array<std::array<std::uint8_t, kMaxGeneratorDegree>, kMaxGeneratorDegree + 1> Generator{};
};

constexpr TGaloisTables MakeGaloisTables()
{
    TGaloisTables t;
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        t.Exp[i] = static_cast<std::uint8_t>(x);
        t.Log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if (x & 0x100) x ^= kPrimitivePolynomial;
    }
    t.Exp[255] = 1;
    for (int n = 1; n <= kMaxGeneratorDegree; ++n) {
        // Coefficients, highest power first, leading 1 included.
        std::array<int, kMaxGeneratorDegree + 1> g{};
        g[0] = 1;
        for (int k = 0; k < n; ++k) {
            // Multiply by (x - alpha^k): g'[i] = g[i] + alpha^k * g[i-1].
            for (int i = k + 1; i >= 1; --i) {
                const int prod = g[i - 1] == 0 ? 0 : t.Exp[(t.Log[g[i - 1]] + k) % 255];
                g[i] ^= prod;
            }
        }
        for (int i = 0; i < n; ++i) t.Generator[n][i] = t.Log[g[i + 1]];
    }
    return t;
}

constexpr TGaloisTables kGF = MakeGaloisTables();

// Annex A, degree 7: alpha exponents 87, 229, 146, 149, 238, 102, 21.
static_assert(kGF.Generator[7][0] == 87 && kGF.Generator[7][6] == 21);

}  // namespace

namespace {

// Products of every byte with the generator coefficients, for each EC count
// that occurs: Products[n][c][i] = c * g_n[i]. One table row replaces the
// n logarithm and exponent look-ups of a division step.
struct TProductTables {
    std::array<std::array<std::array<std::uint8_t, kMaxECPerBlock>, 256>, kMaxECPerBlock + 1> Rows{};
    TProductTables()
    {
        for (int n : {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30})
            for (int c = 1; c < 256; ++c)
                for (int i = 0; i < n; ++i) Rows[n][c][i] = kGF.Exp[(kGF.Generator[n][i] + kGF.Log[c]) % 255];
    }
};

const TProductTables& Products()
{
    static const TProductTables tables;
    return tables;
}

}  // namespace

void TQRCode::ComputeErrorCorrection()
{
    const TLevelInfo& level = Level();
    const TProductTables& products = Products();
    int d = 0;
    int e = 0;
    for (int g = 0; g < level.GroupCount; ++g) {
        const TBlockGroup& group = level.Groups[g];
        const int k = group.DataCodewords;
        const int n = group.Codewords - group.DataCodewords;
        const auto& rows = products.Rows[n];
        for (int b = 0; b < group.Blocks; ++b) {
            // Long division in place: data(x) * x^n lies in BlockBuf; each
            // leading coefficient subtracts its multiple of g(x) from the n
            // terms after it, and the last n bytes end as the remainder.
            std::memcpy(BlockBuf.data(), DataBuf.data() + d, static_cast<size_t>(k));
            std::memset(BlockBuf.data() + k, 0, static_cast<size_t>(n));
            for (int j = 0; j < k; ++j) {
                const std::uint8_t lead = BlockBuf[j];
                if (lead == 0) continue;
                const std::uint8_t* product = rows[lead].data();
                std::uint8_t* target = BlockBuf.data() + j + 1;
                for (int i = 0; i < n; ++i) target[i] ^= product[i];
            }
            std::memcpy(ECBuf.data() + e, BlockBuf.data() + k, static_cast<size_t>(n));
            d += k;
            e += n;
        }
    }
}

void TQRCode::InterleaveCodewords()
{
    const TLevelInfo& level = Level();
    const TBlockGroup& longest = level.Groups[level.GroupCount - 1];
    const int kMax = longest.DataCodewords;
    const int n = longest.Codewords - longest.DataCodewords;
    int out = 0;
    for (int j = 0; j < kMax; ++j) {
        int start = 0;  // first data codeword of the block in DataBuf
        for (int g = 0; g < level.GroupCount; ++g) {
            const TBlockGroup& group = level.Groups[g];
            for (int b = 0; b < group.Blocks; ++b) {
                if (j < group.DataCodewords) CodewordBuf[out++] = DataBuf[start + j];
                start += group.DataCodewords;
            }
        }
    }
    const int blocks = level.Groups[0].Blocks + level.Groups[1].Blocks;
    for (int j = 0; j < n; ++j)
        for (int b = 0; b < blocks; ++b) CodewordBuf[out++] = ECBuf[b * n + j];
    assert(out == Info().TotalCodewords);
}
