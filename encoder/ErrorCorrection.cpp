// Error correction (ISO/IEC 18004 clause 8.5, Annex A): the data codewords are
// cut into the blocks of the version and level, each block gets its
// Reed-Solomon codewords over GF(256) with the primitive polynomial 0x11D,
// and data and error-correction codewords are interleaved column by column.
//
// The division uses one product row per leading byte: row c of generator n
// holds c * g_n(i) for its n coefficients, padded with zeros to 32 bytes, so
// a division step is four 8-byte XORs whatever n is. The rows of the 13
// generators that occur are built at compile time (13 x 8 KiB, read-only).
#include "encoder/QRCode.h"

#include <cassert>
#include <cstring>

namespace {

constexpr int kPrimitivePolynomial = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
constexpr int kMaxGeneratorDegree = 68;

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

constexpr TGaloisField kGF = MakeGaloisField();

constexpr int Multiply(int a, int b)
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
        for (int i = n; i >= 1; --i) g[i] ^= Multiply(g[i - 1], root);
        for (int i = 0; i < n; ++i) table[n][i] = kGF.Log[g[i + 1]];
    }
    return table;
}

constexpr TGenerators kGenerators = MakeGenerators();

// Annex A, degree 7: alpha exponents 87, 229, 146, 149, 238, 102, 21.
static_assert(kGenerators[7][0] == 87 && kGenerators[7][6] == 21);
// Degree 30, the largest a block uses: first and last exponents 41 and 180.
static_assert(kGenerators[30][0] == 41 && kGenerators[30][29] == 180);

using TProductRows = std::array<std::array<std::uint8_t, kRSRowBytes>, 256>;

// Rows[c][i] = c * g_n(i) for i < n, 0 beyond.
constexpr TProductRows MakeProductRows(int n)
{
    TProductRows rows{};
    for (int c = 1; c < 256; ++c)
        for (int i = 0; i < n; ++i) rows[c][i] = kGF.Exp[(kGenerators[n][i] + kGF.Log[c]) % 255];
    return rows;
}

// One constant per generator, so each stays a small evaluation of its own.
template <int N>
constexpr TProductRows kProductRows = MakeProductRows(N);

constexpr std::array<const TProductRows*, kMaxECPerBlock + 1> MakeRowIndex()
{
    std::array<const TProductRows*, kMaxECPerBlock + 1> index{};
    index[7] = &kProductRows<7>;
    index[10] = &kProductRows<10>;
    index[13] = &kProductRows<13>;
    index[15] = &kProductRows<15>;
    index[16] = &kProductRows<16>;
    index[17] = &kProductRows<17>;
    index[18] = &kProductRows<18>;
    index[20] = &kProductRows<20>;
    index[22] = &kProductRows<22>;
    index[24] = &kProductRows<24>;
    index[26] = &kProductRows<26>;
    index[28] = &kProductRows<28>;
    index[30] = &kProductRows<30>;
    return index;
}

// By error-correction codewords per block; the counts the version table
// never uses stay empty.
constexpr std::array<const TProductRows*, kMaxECPerBlock + 1> kRowsByCount = MakeRowIndex();

// target[0..31] ^= row[0..31], as four 8-byte words.
inline void XorRow(std::uint8_t* target, const std::uint8_t* row)
{
    for (int w = 0; w < kRSRowBytes; w += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, target + w, 8);
        std::memcpy(&b, row + w, 8);
        a ^= b;
        std::memcpy(target + w, &a, 8);
    }
}

}  // namespace

void TQRCode::ComputeErrorCorrection()
{
    const TLevelInfo& level = Level();
    int d = 0;
    int e = 0;
    for (int g = 0; g < level.GroupCount; ++g) {
        const TBlockGroup& group = level.Groups[g];
        const int k = group.DataCodewords;
        const int n = group.Codewords - group.DataCodewords;
        const TProductRows* rows = kRowsByCount[n];
        assert(rows != nullptr && k + kRSRowBytes <= static_cast<int>(BlockBuf.size()));
        for (int b = 0; b < group.Blocks; ++b) {
            // Long division in place: data(x) * x^n lies in BlockBuf; each
            // leading coefficient subtracts its multiple of g(x) from the n
            // terms after it (the row's zero tail leaves the rest alone), and
            // the n bytes after the data end as the remainder.
            std::memcpy(BlockBuf.data(), DataBuf.data() + d, static_cast<size_t>(k));
            std::memset(BlockBuf.data() + k, 0, kRSRowBytes);
            for (int j = 0; j < k; ++j) {
                const std::uint8_t lead = BlockBuf[j];
                if (lead != 0) XorRow(BlockBuf.data() + j + 1, (*rows)[lead].data());
            }
            std::memcpy(ECBuf.data() + e, BlockBuf.data() + k, static_cast<size_t>(n));
            d += k;
            e += n;
        }
    }
}

void TQRCode::InterleaveCodewords()
{
    // Codeword j of block b goes to j * blocks + b: one block at a time with
    // a stride. The longer blocks (the second group) have one more data
    // codeword, which follows after every block's first k.
    const TLevelInfo& level = Level();
    const int blocks = level.Groups[0].Blocks + level.Groups[1].Blocks;
    const int k = level.Groups[0].DataCodewords;
    const int n = level.Groups[0].Codewords - k;
    const int shortBlocks = level.GroupCount == 2 ? level.Groups[0].Blocks : blocks;
    const std::uint8_t* data = DataBuf.data();
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* out = CodewordBuf.data() + b;
        for (int j = 0; j < k; ++j) out[j * blocks] = data[j];
        data += k;
        if (b >= shortBlocks) CodewordBuf[static_cast<size_t>(k * blocks + b - shortBlocks)] = *data++;
    }
    const int dataCodewords = level.DataCodewords;
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* out = CodewordBuf.data() + dataCodewords + b;
        const std::uint8_t* ec = ECBuf.data() + b * n;
        for (int j = 0; j < n; ++j) out[j * blocks] = ec[j];
    }
    assert(dataCodewords + n * blocks == Info().TotalCodewords);
}
