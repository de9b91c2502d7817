// Reed-Solomon codewords and interleaving against the standard's examples.
#include "tests/encoder/TestableQRCode.h"
#include "encoder/simd/Kernels.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorCorrection, WorkedExamples)
{
    struct TCase {
        const char* Text;
        int Level;
        std::vector<int> Data, EC;
    };
    const TCase cases[] = {
        {"01234567", 1,
         {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11},
         {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}},
        {"HELLO WORLD", 2,
         {0x20, 0x5B, 0x0B, 0x78, 0xD1, 0x72, 0xDC, 0x4D, 0x43, 0x40, 0xEC, 0x11, 0xEC},
         {0xA8, 0x48, 0x16, 0x52, 0xD9, 0x36, 0x9C, 0x00, 0x2E, 0x0F, 0xB4, 0x7A, 0x10}},
        {"HELLO WORLD", 1,
         {0x20, 0x5B, 0x0B, 0x78, 0xD1, 0x72, 0xDC, 0x4D, 0x43, 0x40, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11},
         {0xC4, 0x23, 0x27, 0x77, 0xEB, 0xD7, 0xE7, 0xE2, 0x5D, 0x17}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TTestableQRCode q;
        q.SetECLevel(static_cast<std::uint8_t>(c.Level));
        q.LoadSymbol(c.Text);
        ASSERT_EQ(q.EncodeAuto(), 0);
        EXPECT_EQ(q.ActualVersion(), 1);
        q.ComputeErrorCorrection();
        q.InterleaveCodewords();
        EXPECT_EQ(q.DataCodewords(), c.Data);
        EXPECT_EQ(q.ECCodewords(), c.EC);
        // One block: the sequence is the data followed by the EC codewords.
        std::vector<int> all = c.Data;
        all.insert(all.end(), c.EC.begin(), c.EC.end());
        EXPECT_EQ(std::vector<int>(q.CodewordBuf.begin(), q.CodewordBuf.begin() + 26), all);
    }
}

TEST(ErrorCorrection, ZeroDataGivesZeroCodewords)
{
    TTestableQRCode q;
    q.SetECLevel(3);  // 1-H: 9 data codewords, 17 EC codewords
    q.DataBuf.fill(0);
    q.ComputeErrorCorrection();
    EXPECT_EQ(q.ECCodewords(), std::vector<int>(17, 0));
}

// Version 5-Q has two short blocks (15 data codewords) and two long ones
// (16), 18 error-correction codewords each. The expected codewords were
// computed by libqrencode's Reed-Solomon encoder (RSECC_encode) from the
// same data; every kernel table must give them, on its own and interleaved.
TEST(ErrorCorrection, ShortAndLongBlocksEqualAnOutsideEncoder)
{
    const std::vector<std::vector<int>> expected = {
        {0xB8, 0x54, 0x20, 0x16, 0x5D, 0xC2, 0x83, 0x86, 0x63, 0xE9, 0xBA, 0xA2, 0x2B, 0xA4, 0xB9, 0xF0, 0xCE, 0xFC},
        {0xA4, 0x7F, 0xC3, 0x1B, 0x71, 0xF6, 0xE7, 0x56, 0x7F, 0x89, 0x40, 0x36, 0xDD, 0x75, 0xA9, 0xEC, 0x5F, 0x26},
        {0xBB, 0xEB, 0x63, 0xBE, 0x91, 0xC2, 0x50, 0xC8, 0x5B, 0x7B, 0x4A, 0x83, 0x50, 0x61, 0x98, 0x04, 0xFC, 0x6E},
        {0xA1, 0xD4, 0x5C, 0x34, 0x7C, 0x05, 0xCF, 0x8E, 0xA7, 0xC4, 0x4A, 0xBF, 0xB6, 0xEE, 0x0B, 0xFA, 0xE9, 0x83},
    };
    for (const TEncoderKernels* kernels : AvailableKernels()) {
        SCOPED_TRACE(kernels->Name);
        TTestableQRCode q;
        q.KernelOverride = kernels;
        q.SetECLevel(2);
        q.SetActualVersion(5);
        for (int i = 0; i < 62; ++i) q.DataBuf[i] = static_cast<std::uint8_t>(i * 37 + 11);
        q.ComputeErrorCorrection();
        const std::vector<int> ec = q.ECCodewords();
        for (size_t b = 0; b < 4; ++b)
            EXPECT_EQ(std::vector<int>(ec.begin() + 18 * b, ec.begin() + 18 * (b + 1)), expected[b]) << "block " << b;
        // The same codewords through the stage users run, interleaved:
        // codeword j of block b at 62 + 4 j + b.
        q.EncodeCodewords();
        for (int b = 0; b < 4; ++b)
            for (int j = 0; j < 18; ++j)
                ASSERT_EQ(q.CodewordBuf[static_cast<size_t>(62 + 4 * j + b)], expected[static_cast<size_t>(b)][static_cast<size_t>(j)])
                    << "block " << b << " codeword " << j;
    }
}

// Version 5-Q: blocks of 15, 15, 16, 16 data codewords; the short blocks
// drop out of the last data column only.
TEST(Interleaving, TwoGroupsColumnByColumn)
{
    TTestableQRCode q;
    q.SetECLevel(2);
    q.SetActualVersion(5);
    for (int i = 0; i < 62; ++i) q.DataBuf[i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 72; ++i) q.ECBuf[i] = static_cast<std::uint8_t>(100 + i);
    q.InterleaveCodewords();
    const auto& c = q.CodewordBuf;
    EXPECT_EQ(std::vector<int>(c.begin(), c.begin() + 4), (std::vector<int>{0, 15, 30, 46}));
    EXPECT_EQ(c[56], 14);  // D15 of block 1
    EXPECT_EQ(c[59], 60);  // D15 of block 4
    EXPECT_EQ(c[60], 45);  // D16 of block 3
    EXPECT_EQ(c[61], 61);  // D16 of block 4
    EXPECT_EQ(std::vector<int>(c.begin() + 62, c.begin() + 66), (std::vector<int>{100, 118, 136, 154}));
    EXPECT_EQ(c[133], 171);  // E18 of block 4
}

TEST(Interleaving, Version40HUsesEveryBuffer)
{
    TTestableQRCode q;
    q.SetECLevel(3);
    q.LoadSymbol(std::string(1273, 'a'));
    ASSERT_EQ(q.EncodeAuto(), 0);
    q.ComputeErrorCorrection();
    q.InterleaveCodewords();
    EXPECT_EQ(q.ECCodewords().size(), 2430u);
    // The last codeword is EC codeword 30 of block 81.
    EXPECT_EQ(q.CodewordBuf[3705], q.ECBuf[2429]);
}

}  // namespace
