// Function patterns and the placement walk.
#include "tests/encoder/TestableQRCode.h"

#include <gtest/gtest.h>

namespace {

// The pre-mask function patterns of version 1: '#' dark function, '-' light
// function (reserved format areas included), '.' data.
const char* const kVersion1Frame[21] = {
    "#######--....-#######", "#-----#--....-#-----#", "#-###-#--....-#-###-#",
    "#-###-#--....-#-###-#", "#-###-#--....-#-###-#", "#-----#--....-#-----#",
    "#######-#-#-#-#######", "---------....--------", "------#--....--------",
    "......-..............", "......#..............", "......-..............",
    "......#..............", "---------............", "#######--............",
    "#-----#--............", "#-###-#--............", "#-###-#--............",
    "#-###-#--............", "#-----#--............", "#######--............",
};

TEST(MatrixLayout, Version1FunctionPatterns)
{
    TTestableQRCode q;
    q.PlaceFunctionPatterns();
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            const std::uint8_t m = q.ModuleMatrix[r * kMaxSymbolSize + c];
            const char got = (m & kFunctionBit) ? ((m & kDarkBit) ? '#' : '-') : '.';
            EXPECT_EQ(got, kVersion1Frame[r][c]) << "row " << r << " column " << c;
        }
}

// Every version leaves exactly 8 x TotalCodewords + RemainderBits data
// modules, and placement visits each non-remainder data module once.
TEST(MatrixLayout, PlacementFillsTheDataRegionOfEveryVersion)
{
    TTestableQRCode q;
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE(v);
        q.SetActualVersion(v);
        q.PlaceFunctionPatterns();
        const TVersionInfo& info = q.VersionTable[v];
        int data = 0;
        for (int r = 0; r < info.Size; ++r)
            for (int c = 0; c < info.Size; ++c) data += !q.IsFunctionModule(r, c);
        EXPECT_EQ(data, 8 * info.TotalCodewords + info.RemainderBits);

        std::fill(q.CodewordBuf.begin(), q.CodewordBuf.end(), 0xFF);
        q.PlaceCodewords();
        int set = 0;
        for (int r = 0; r < info.Size; ++r)
            for (int c = 0; c < info.Size; ++c) {
                if (q.IsFunctionModule(r, c)) {
                    EXPECT_FALSE(q.IsDataBitSet(r, c));
                }
                set += q.IsDataBitSet(r, c);
            }
        EXPECT_EQ(set, 8 * info.TotalCodewords);
    }
}

TEST(MatrixLayout, FirstBitsLandBottomRightThenLeftThenUp)
{
    TTestableQRCode q;
    q.PlaceFunctionPatterns();
    q.CodewordBuf.fill(0);
    q.CodewordBuf[0] = 0xA0;  // bits 1, 0, 1
    q.PlaceCodewords();
    EXPECT_TRUE(q.IsDataBitSet(20, 20));
    EXPECT_FALSE(q.IsDataBitSet(20, 19));
    EXPECT_TRUE(q.IsDataBitSet(19, 20));
}

TEST(MatrixLayout, Version7CarriesItsVersionWordInBothBlocks)
{
    TTestableQRCode q;
    q.LoadSymbol(std::string(150, 'a'));
    q.EncodeSymbol();
    ASSERT_EQ(q.ActualVersion(), 7);
    const int s = q.Size();
    int word1 = 0, word2 = 0;
    for (int d = 0; d < 18; ++d) {
        word1 |= q.IsDark(s - 11 + d % 3, d / 3) << d;
        word2 |= q.IsDark(d / 3, s - 11 + d % 3) << d;
    }
    EXPECT_EQ(word1, 0x07C94);
    EXPECT_EQ(word2, 0x07C94);
    EXPECT_TRUE(q.IsDark(s - 8, 8));
}

}  // namespace

namespace {

// Placement writes the bits in the order of the placement cursor: walking
// the cursor over the placed matrix reads the codewords back.
TEST(MatrixLayout, PlacementFollowsTheCursorWalk)
{
    struct TWalker : TTestableQRCode {
        std::vector<std::uint8_t> ReadBack()
        {
            std::vector<std::uint8_t> bytes(static_cast<size_t>(Info().TotalCodewords), 0);
            StartCursor();
            for (auto& byte : bytes)
                for (int bit = 7; bit >= 0; --bit) {
                    if (IsDataBitSet(CursorRow, CursorColumn)) byte |= static_cast<std::uint8_t>(1 << bit);
                    AdvanceCursor();
                }
            return bytes;
        }
    } q;
    std::uint32_t seed = 7;
    for (int v = 1; v <= 40; ++v) {
        q.SetActualVersion(v);
        q.PlaceFunctionPatterns();
        for (auto& c : q.CodewordBuf) c = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
        q.PlaceCodewords();
        const auto back = q.ReadBack();
        EXPECT_TRUE(std::equal(back.begin(), back.end(), q.CodewordBuf.begin())) << v;
    }
}

}  // namespace
