// Error correction (ISO/IEC 18004 clause 8.5, Annex A): the data codewords are
// cut into the blocks of the version and level, each block gets its
// Reed-Solomon codewords over GF(256) with the primitive polynomial 0x11D,
// and data and error-correction codewords are interleaved column by column.
//
// The division uses one product row per leading byte: row c of generator n
// holds c * g_n(i) for its n coefficients, padded with zeros to 32 bytes, so
// a division step is one 32-byte shift and XOR whatever n is. The rows of the
// 13 generators that occur are built at compile time (13 x 8 KiB, read-only).
#include "encoder/Encoder.h"

#include "encoder/GaloisField.h"
#include "encoder/simd/Kernels.h"

#include <cassert>

namespace {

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

}  // namespace

void TQREncoder::EncodeCodewords()
{
    const TEncoderKernels& kernels = ActiveKernels();
    if (kernels.DivideInterleaved) {
        InterleaveData();
        kernels.DivideInterleaved(CodewordBuf.data(), Level());
        return;
    }
    ComputeErrorCorrection();
    InterleaveCodewords();
}

void TQREncoder::ComputeErrorCorrection()
{
    const TEncoderKernels& kernels = ActiveKernels();
    const TLevelInfo& level = Level();
    const std::uint8_t* data = DataBuf.data();
    std::uint8_t* ec = ECBuf.data();
    for (int g = 0; g < level.GroupCount; ++g) {
        const TBlockGroup& group = level.Groups[g];
        const int k = group.DataCodewords;
        const int n = group.Codewords - group.DataCodewords;
        const TProductRows* rows = kRowsByCount[n];
        assert(rows != nullptr);
        kernels.DivideBlocks(data, group.Blocks, k, n, *rows, ec);
        data += group.Blocks * k;
        ec += group.Blocks * n;
    }
}

void TQREncoder::InterleaveData()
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

void TQREncoder::InterleaveCodewords()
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
