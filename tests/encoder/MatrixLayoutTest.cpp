// Function patterns and the placement walk.
#include "tests/encoder/ReferenceSymbol.h"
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
    // The encoder's packed rows and the module-by-module reference.
    TTestableQRCode q;
    q.PlaceFunctionPatterns();
    const TReferenceSymbol reference(1);
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            // A module that is not free is a function module; its fixed colour gives '#' or '-',
            // so reserved format modules show as '-' before any format word exists.
            const char got = !q.IsFreeModule(r, c) ? (q.IsFixedDark(r, c) ? '#' : '-') : '.';
            EXPECT_EQ(got, kVersion1Frame[r][c]) << "row " << r << " column " << c;
            const char drawn = reference.IsFunction(r, c) ? (reference.IsDark(r, c) ? '#' : '-') : '.';
            EXPECT_EQ(drawn, kVersion1Frame[r][c]) << "row " << r << " column " << c;
        }
}

// Every version leaves exactly 8 x TotalCodewords + RemainderBits data
// modules, and placement visits each non-remainder data module once.
TEST(MatrixLayout, PlacementFillsTheDataRegionOfEveryVersion)
{
    // One encoder object is reused for every version; PlaceFunctionPatterns must rebuild the
    // layout after each SetActualVersion.
    TTestableQRCode q;
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE(v);
        q.SetActualVersion(v);
        q.PlaceFunctionPatterns();
        const TVersionInfo& info = q.VersionTable[v];
        int data = 0;
        for (int r = 0; r < info.Size; ++r)
            for (int c = 0; c < info.Size; ++c) data += q.IsFreeModule(r, c);
        // Version 1 has 26 codewords and no remainder bits, giving 208 data modules; version 2 has
        // 44 codewords and 7 remainder bits, giving 359.
        EXPECT_EQ(data, 8 * info.TotalCodewords + info.RemainderBits);

        // 0xFF makes every placed bit a 1, so counting set bits counts visited modules. Remainder
        // modules are not visited, so the expected count leaves out RemainderBits.
        std::fill(q.CodewordBuf.begin(), q.CodewordBuf.end(), 0xFF);
        q.PlaceCodewords();
        int set = 0;
        // Scans the whole maximum-size square, so a bit written outside the current symbol is
        // still counted.
        for (int r = 0; r < kMaxSymbolSize; ++r)
            for (int c = 0; c < kMaxSymbolSize; ++c) {
                if (!q.IsFreeModule(r, c)) {
                    EXPECT_FALSE(q.IsPlacedBit(r, c));
                }
                set += q.IsPlacedBit(r, c);
            }
        EXPECT_EQ(set, 8 * info.TotalCodewords);
    }
}

TEST(MatrixLayout, FirstBitsLandBottomRightThenLeftThenUp)
{
    TTestableQRCode q;
    q.PlaceFunctionPatterns();
    q.CodewordBuf.fill(0);
    // Bit one lands at the bottom-right corner, bit two to its left, and bit three one row up in
    // the right column.
    q.CodewordBuf[0] = 0xA0;  // bits 1, 0, 1
    q.PlaceCodewords();
    EXPECT_TRUE(q.IsPlacedBit(20, 20));
    EXPECT_FALSE(q.IsPlacedBit(20, 19));
    EXPECT_TRUE(q.IsPlacedBit(19, 20));
}

TEST(MatrixLayout, Version7CarriesItsVersionWordInBothBlocks)
{
    TTestableQRCode q;
    q.LoadSymbol(std::string(150, 'a'));
    q.EncodeSymbol();
    // 150 bytes must need exactly version 7; the version blocks exist only from version 7 on.
    ASSERT_EQ(q.ActualVersion(), 7);
    const int s = q.Size();
    int word1 = 0, word2 = 0;
    for (int d = 0; d < 18; ++d) {
        // Bit d sits at row s - 11 + d % 3, column d / 3 in the bottom-left block, and at the
        // transposed position in the top-right block. 0x07C94 is 7 << 12 followed by its 12-bit
        // BCH remainder.
        word1 |= q.IsDark(s - 11 + d % 3, d / 3) << d;
        word2 |= q.IsDark(d / 3, s - 11 + d % 3) << d;
    }
    EXPECT_EQ(word1, 0x07C94);
    EXPECT_EQ(word2, 0x07C94);
    EXPECT_TRUE(q.IsDark(s - 8, 8));
}

}  // namespace
