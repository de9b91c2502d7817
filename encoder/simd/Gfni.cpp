// GFNI (with AVX2): Reed-Solomon division of all blocks side by side, one
// GF2P8AFFINEQB per generator coefficient.
#include "encoder/simd/Kernels.h"

#include "encoder/GaloisField.h"

#include <immintrin.h>

namespace {

// The 8 x 8 bit matrix of multiplication by c, as GF2P8AFFINEQB takes it:
// byte 7 - i selects the input bits that make output bit i, and input bit t
// stands for c * alpha^t.
constexpr std::uint64_t MultiplyMatrix(int c)
{
    std::uint64_t m = 0;
    for (int t = 0; t < 8; ++t) {
        const int column = GFMultiply(c, 1 << t);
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
}  // namespace

[[gnu::target("gfni,avx2")]] void x86::DivideInterleavedGfni(std::uint8_t* codewords, const TLevelInfo& level)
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
