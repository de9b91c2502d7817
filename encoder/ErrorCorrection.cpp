// Error correction (ISO/IEC 18004 clause 8.5, Annex A): the data codewords are
// cut into the blocks of the version and level, each block gets its
// Reed-Solomon codewords over GF(256) with the primitive polynomial 0x11D,
// and data and error-correction codewords are interleaved column by column.
//
// The division uses one product row per leading byte: row c of generator n
// holds c * g_n(i) for its n coefficients, padded with zeros to 32 bytes, so
// a division step is one 32-byte shift and XOR whatever n is. The rows of the
// 13 generators that occur are built at compile time (13 x 8 KiB, read-only).
#include "encoder/QRCode.h"

#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The remainders of M blocks of k data codewords each, side by side. The
// remainder of a block is a 32-byte window that moves one byte per data
// codeword: its first byte meets the codeword and picks the product row,
// the rest moves up one place and takes the row. With SSE2 the window lives
// in two registers; several blocks at once keep the processor busy while
// each waits for its row.
template <int M>
void Divide(const std::uint8_t* data, int k, int n, const TProductRows& rows, std::uint8_t* ec)
{
#if defined(__SSE2__)
    __m128i lo[M], hi[M];
    for (int b = 0; b < M; ++b) lo[b] = hi[b] = _mm_setzero_si128();
    for (int j = 0; j < k; ++j)
        for (int b = 0; b < M; ++b) {
            const int lead = data[b * k + j] ^ (_mm_cvtsi128_si32(lo[b]) & 0xFF);
            const std::uint8_t* row = rows[static_cast<size_t>(lead)].data();
            lo[b] = _mm_xor_si128(_mm_or_si128(_mm_srli_si128(lo[b], 1), _mm_slli_si128(hi[b], 15)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
            hi[b] = _mm_xor_si128(_mm_srli_si128(hi[b], 1), _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16)));
        }
    for (int b = 0; b < M; ++b) {
        alignas(16) std::uint8_t window[kRSRowBytes];
        _mm_store_si128(reinterpret_cast<__m128i*>(window), lo[b]);
        _mm_store_si128(reinterpret_cast<__m128i*>(window + 16), hi[b]);
        std::memcpy(ec + b * n, window, static_cast<size_t>(n));
    }
#else
    for (int b = 0; b < M; ++b) {
        std::uint8_t window[kRSRowBytes] = {};
        for (int j = 0; j < k; ++j) {
            const std::uint8_t* row = rows[data[b * k + j] ^ window[0]].data();
            for (int i = 0; i + 1 < kRSRowBytes; ++i) window[i] = window[i + 1] ^ row[i];
            window[kRSRowBytes - 1] = row[kRSRowBytes - 1];
        }
        std::memcpy(ec + b * n, window, static_cast<size_t>(n));
    }
#endif
}

#if defined(__x86_64__)
bool HasGfni()
{
    static const bool has = __builtin_cpu_supports("gfni") && __builtin_cpu_supports("avx2");
    return has;
}

// The 8 x 8 bit matrix of multiplication by c, as GF2P8AFFINEQB takes it:
// byte 7 - i selects the input bits that make output bit i, and input bit t
// stands for c * alpha^t.
constexpr std::uint64_t MultiplyMatrix(int c)
{
    std::uint64_t m = 0;
    for (int t = 0; t < 8; ++t) {
        const int column = Multiply(c, 1 << t);
        for (int i = 0; i < 8; ++i)
            if (column & (1 << i)) m |= std::uint64_t{1} << (8 * (7 - i) + t);
    }
    return m;
}

using TGeneratorMatrices = std::array<std::array<std::uint64_t, kMaxECPerBlock>, kMaxECPerBlock + 1>;

// Row n: the matrices of the coefficients of generator n.
constexpr TGeneratorMatrices MakeGeneratorMatrices()
{
    TGeneratorMatrices table{};
    for (int n = 1; n <= kMaxECPerBlock; ++n)
        for (int i = 0; i < n; ++i) table[n][i] = MultiplyMatrix(kGF.Exp[kGenerators[n][i]]);
    return table;
}

constexpr TGeneratorMatrices kGeneratorMatrices = MakeGeneratorMatrices();
static_assert(MultiplyMatrix(1) == 0x0102040810204080u);  // the identity

// All blocks divided at once, 32 blocks to a register, one byte lane per
// block, straight from the interleaved data codewords to the interleaved
// error-correction codewords. Remainder byte j of every block is one
// register; a step multiplies the leading bytes by each generator
// coefficient with one GF2P8AFFINEQB. The shorter blocks start with a zero
// codeword, which leaves their remainder as it is, so all blocks take the
// same steps.
[[gnu::target("gfni,avx2")]] void DivideInterleaved(std::uint8_t* codewords, const TLevelInfo& level)
{
    const int blocks = level.Groups[0].Blocks + level.Groups[1].Blocks;
    const int k = level.Groups[0].DataCodewords;
    const int n = level.Groups[0].Codewords - k;
    const int shortBlocks = level.GroupCount == 2 ? level.Groups[0].Blocks : blocks;
    const int steps = level.GroupCount == 2 ? k + 1 : k;
    const std::uint64_t* matrices = kGeneratorMatrices[static_cast<size_t>(n)].data();
    std::uint8_t* ec = codewords + level.DataCodewords;
    // The last register first: its lanes past the last block spill into
    // the next row, which the first register writes afterwards (and past
    // the end into the buffer's spare bytes).
    for (int lane0 = (blocks - 1) / 32 * 32; lane0 >= 0; lane0 -= 32) {
        alignas(32) std::uint8_t lanes[32];
        for (int i = 0; i < 32; ++i) lanes[i] = lane0 + i >= shortBlocks ? 0xFF : 0;
        const __m256i isLong = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
        __m256i window[kMaxECPerBlock];
        for (int j = 0; j < n; ++j) window[j] = _mm256_setzero_si256();
        for (int t = 0; t < steps; ++t) {
            // Codeword t of the longer blocks, t - 1 of the shorter ones;
            // codeword k of a longer block follows all the k-th ones.
            const __m256i earlier = t == 0 ? _mm256_setzero_si256()
                                           : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                                                 codewords + (t - 1) * blocks + lane0));
            const __m256i current =
                t < k ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(codewords + t * blocks + lane0))
                      : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(codewords + k * blocks - shortBlocks + lane0));
            const __m256i data = level.GroupCount == 2 ? _mm256_blendv_epi8(earlier, current, isLong) : current;
            const __m256i lead = _mm256_xor_si256(data, window[0]);
            for (int j = 0; j + 1 < n; ++j)
                window[j] = _mm256_xor_si256(
                    window[j + 1],
                    _mm256_gf2p8affine_epi64_epi8(lead, _mm256_set1_epi64x(static_cast<long long>(matrices[j])), 0));
            window[n - 1] =
                _mm256_gf2p8affine_epi64_epi8(lead, _mm256_set1_epi64x(static_cast<long long>(matrices[n - 1])), 0);
        }
        for (int j = 0; j < n; ++j) _mm256_storeu_si256(reinterpret_cast<__m256i*>(ec + j * blocks + lane0), window[j]);
    }
}
#else
bool HasGfni()
{
    return false;
}
void DivideInterleaved(std::uint8_t*, const TLevelInfo&) {}
#endif

}  // namespace

void TQRCode::EncodeCodewords()
{
    if (UseCpuExtensions && HasGfni()) {
        InterleaveData();
        DivideInterleaved(CodewordBuf.data(), Level());
        return;
    }
    ComputeErrorCorrection();
    InterleaveCodewords();
}

void TQRCode::ComputeErrorCorrection()
{
    const TLevelInfo& level = Level();
    const std::uint8_t* data = DataBuf.data();
    std::uint8_t* ec = ECBuf.data();
    for (int g = 0; g < level.GroupCount; ++g) {
        const TBlockGroup& group = level.Groups[g];
        const int k = group.DataCodewords;
        const int n = group.Codewords - group.DataCodewords;
        const TProductRows* rows = kRowsByCount[n];
        assert(rows != nullptr);
        int b = 0;
        for (; b + 4 <= group.Blocks; b += 4, data += 4 * k, ec += 4 * n) Divide<4>(data, k, n, *rows, ec);
        for (; b < group.Blocks; ++b, data += k, ec += n) Divide<1>(data, k, n, *rows, ec);
    }
}

void TQRCode::InterleaveData()
{
    // Codeword j of block b goes to j * blocks + b: one block at a time with
    // a stride. The longer blocks (the second group) have one more data
    // codeword, which follows after every block's first k.
    const TLevelInfo& level = Level();
    const int blocks = level.Groups[0].Blocks + level.Groups[1].Blocks;
    const int k = level.Groups[0].DataCodewords;
    const int shortBlocks = level.GroupCount == 2 ? level.Groups[0].Blocks : blocks;
    const std::uint8_t* data = DataBuf.data();
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* out = CodewordBuf.data() + b;
        for (int j = 0; j < k; ++j) out[j * blocks] = data[j];
        data += k;
        if (b >= shortBlocks) CodewordBuf[static_cast<size_t>(k * blocks + b - shortBlocks)] = *data++;
    }
}

void TQRCode::InterleaveCodewords()
{
    InterleaveData();
    // The error-correction codewords the same way, all blocks alike.
    const TLevelInfo& level = Level();
    const int blocks = level.Groups[0].Blocks + level.Groups[1].Blocks;
    const int n = level.Groups[0].Codewords - level.Groups[0].DataCodewords;
    const int dataCodewords = level.DataCodewords;
    for (int b = 0; b < blocks; ++b) {
        std::uint8_t* out = CodewordBuf.data() + dataCodewords + b;
        const std::uint8_t* ec = ECBuf.data() + b * n;
        for (int j = 0; j < n; ++j) out[j * blocks] = ec[j];
    }
    assert(dataCodewords + n * blocks == Info().TotalCodewords);
}
