// Mode segmentation, version growth and the bit stream.
#include "tests/encoder/TestableQRCode.h"

#include <gtest/gtest.h>

namespace {

using TSegments = std::vector<std::pair<int, int>>;  // (mode, length)

// Mode numbers in these tests are 0 digits, 1 alphanumeric, 2 bytes and 3 Kanji, as the
// forced-mode cases below show. No version is set, so the scan prices runs with the version 1
// count widths: 10, 9 and 8 bits.
TEST(Segmentation, GreedyRunsAtVersion1)
{
    struct TCase {
        std::string Text;
        TSegments Expected;
    };
    // Worked cost for "abcde12345ABCDE": bytes 5 take 4+8+40=52 bits and alphanumeric 10 take
    // 4+9+55=68, 120 in all. Adding a numeric 5 (4+10+17=31) and an alphanumeric 5 (4+9+28=41)
    // gives 124, and one byte run gives 128. For the geo text the split costs 68+34+36+34=172 bits
    // against 188 as one byte run.
    const TCase cases[] = {
        {"abc123def", {{2, 9}}},
        {"123abc", {{2, 6}}},  // 60 bits either way: a tie merges
        {"HELLO WORLD", {{1, 11}}},
        {"0123456789", {{0, 10}}},
        {"a1b", {{2, 3}}},
        {"geo:48.858370,2.294481", {{2, 7}, {0, 6}, {2, 3}, {0, 6}}},
        // five digits leave the byte segment but join the letters after them
        {"abcde12345ABCDE", {{2, 5}, {1, 10}}},
        {"", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // A fresh object per case, so no classification or version from an earlier case carries
        // over.
        TTestableQRCode q;
        q.LoadSymbol(c.Text);
        // An empty text yields an empty vector because the first ScanSegment call returns 0.
        EXPECT_EQ(q.Segments(), c.Expected);
    }
}

// Shortest runs that the scan splits off, per version group.
TEST(Segmentation, SplitThresholdsDependOnTheVersionGroup)
{
    // The version is set before loading because the count widths differ between 1-9, 10-26 and
    // 27-40. Those are the only points where the width changes, and they are what move each
    // threshold.
    struct TCase {
        int Version;
        std::string Text;
        TSegments Expected;
    };
    // At version 1, "a123456b" splits as 20+34+20=74 bits against 76 merged, while "a12345b" stays
    // merged at 68 against 71. At version 10, 8 digits split (28+43+28=99 against 100) and 7 do
    // not (96 against 92). At version 27 it takes 9 digits (104 against 108). A trailing run needs
    // fewer: "a1234" gives 48 against 52, and "a123" ties at 44 and merges.
    const TCase cases[] = {
        {1, "a123456b", {{2, 1}, {0, 6}, {2, 1}}},
        {1, "a12345b", {{2, 7}}},
        {10, "a1234567b", {{2, 9}}},
        {10, "a12345678b", {{2, 1}, {0, 8}, {2, 1}}},
        {27, "a12345678b", {{2, 10}}},
        {27, "a123456789b", {{2, 1}, {0, 9}, {2, 1}}},
        {1, "a1234", {{2, 1}, {0, 4}}},
        {1, "a123", {{2, 4}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << c.Text);
        TTestableQRCode q;
        q.SetActualVersion(c.Version);
        q.LoadSymbol(c.Text);
        EXPECT_EQ(q.Segments(), c.Expected);
    }
}

// Kanji runs appear only when NativeText is set. The pair 0xEBC0 lies past the last Kanji value
// and falls back to bytes.
TEST(Segmentation, KanjiPairsNeedNativeText)
{
    struct TCase {
        std::string Bytes;
        bool Native;
        TSegments Expected;
    };
    const TCase cases[] = {
        {"\x81\x40", false, {{2, 2}}},
        {"\x81\x40", true, {{3, 2}}},
        {"\xEB\xC0", true, {{2, 2}}},
        {"\xEB\xBF", true, {{3, 2}}},
        {"\x81\x40" "ab", true, {{3, 2}, {2, 2}}},
    };
    for (const TCase& c : cases) {
        TTestableQRCode q;
        q.NativeText = c.Native;
        q.LoadSymbol(c.Bytes);
        EXPECT_EQ(q.Segments(), c.Expected);
    }
    // 0xEBBF is the last Kanji value, 8191.
    TTestableQRCode q;
    q.NativeText = true;
    q.LoadSymbol("\xEB\xBF");
    // 0 means the encode succeeded.
    ASSERT_EQ(q.EncodeAuto(), 0);
    // 1000 (Kanji), count 00000001 (8 bits), 1111111111111 (13 bits)
    EXPECT_EQ(q.DataBuf[0], 0x80);
    EXPECT_EQ(q.DataBuf[1], 0x1F);
    EXPECT_EQ(q.DataBuf[2], 0xFF);
    // The thirteenth value bit lands in the top bit of the fourth codeword. The lower bits are
    // terminator and padding, so they are masked off.
    EXPECT_EQ(q.DataBuf[3] & 0x80, 0x80);
}

TEST(BitStream, EmptyInputIsTerminatorAndPad)
{
    TTestableQRCode q;
    q.LoadSymbol("");
    // Version 1-L holds 19 data codewords. The first is the 4 terminator bits padded to a byte,
    // and the 18 after it alternate 0xEC and 0x11, starting with 0xEC.
    ASSERT_EQ(q.EncodeAuto(), 0);
    std::vector<int> expected{0x00};
    for (int i = 1; i < 19; ++i) expected.push_back(i % 2 ? 0xEC : 0x11);
    EXPECT_EQ(q.DataCodewords(), expected);
}

TEST(BitStream, StructuredAppendHeaderComesFirst)
{
    TTestableQRCode q;
    q.AppendMode = 1;
    // Index and count are written one less: 2 and 3 appear as 0001 and 0010, followed by the 8
    // parity bits 0101 1010.
    q.SymbolIndex = 2;
    q.SymbolCount = 3;
    q.Parity = 0x5A;
    q.LoadSymbol("1");
    ASSERT_EQ(q.EncodeAuto(), 0);
    // 0011 0001 | 0010 0101 | 1010 0001 (then numeric indicator 0001)
    EXPECT_EQ(q.DataBuf[0], 0x31);
    EXPECT_EQ(q.DataBuf[1], 0x25);
    EXPECT_EQ(q.DataBuf[2], 0xA0 | 0x01);
}

TEST(BitStream, OddLengthsEndWithShortGroups)
{
    TTestableQRCode q;
    // A lone alphanumeric character takes 6 bits (value 10 here) instead of the 11 a pair takes.
    q.LoadSymbol("A");  // 0010 000000001 001010, then the terminator
    ASSERT_EQ(q.EncodeAuto(), 0);
    EXPECT_EQ(q.DataBuf[0], 0x20);
    EXPECT_EQ(q.DataBuf[1], 0x09);
    EXPECT_EQ(q.DataBuf[2], 0x40);
    TTestableQRCode n;
    // 123 takes 10 bits, and the single leftover digit 4 takes 4.
    n.LoadSymbol("1234");  // 0001 0000000100 0001111011 0100
    ASSERT_EQ(n.EncodeAuto(), 0);
    EXPECT_EQ(n.DataBuf[0], 0x10);
    EXPECT_EQ(n.DataBuf[1], 0x10);
    EXPECT_EQ(n.DataBuf[2], 0x7B);
    EXPECT_EQ(n.DataBuf[3], 0x40);
}

TEST(VersionChoice, CapacityEdges)
{
    struct TCase {
        const char* Name;
        std::string Text;
        int Level;
        int Result;
        int Version;
    };
    // Level 0 is L and 3 is H. A failed encode is expected to report -1 with the actual version
    // left at 40. The geo split needs 172 bits at version 1, more than the 152 that version 1-L
    // holds.
    const TCase cases[] = {
        {"17 bytes fill 1-L", std::string(17, 'a'), 0, 0, 1},
        {"18 bytes grow to 2-L", std::string(18, 'a'), 0, 0, 2},
        {"2953 bytes fill 40-L", std::string(2953, 'a'), 0, 0, 40},
        {"2954 bytes do not fit", std::string(2954, 'a'), 0, -1, 40},
        {"2954 digits fit", std::string(2954, '7'), 0, 0, 25},
        {"7089 digits fill 40-L", std::string(7089, '7'), 0, 0, 40},
        {"1273 bytes fill 40-H", std::string(1273, 'a'), 3, 0, 40},
        {"1274 bytes do not fit 40-H", std::string(1274, 'a'), 3, -1, 40},
        {"geo text grows to 2", "geo:48.858370,2.294481", 0, 0, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestableQRCode q;
        q.SetECLevel(static_cast<std::uint8_t>(c.Level));
        q.LoadSymbol(c.Text);
        EXPECT_EQ(q.EncodeAuto(), c.Result);
        EXPECT_EQ(q.ActualVersion(), c.Version);
    }
}

TEST(VersionChoice, ExactlyFullSymbolHasNoPad)
{
    TTestableQRCode q;
    q.LoadSymbol(std::string(17, 'a'));
    // DataBuf[18] is the nineteenth and last data codeword. It holds the low nibble of the last
    // 'a' and the terminator, with no 0xEC after it.
    ASSERT_EQ(q.EncodeAuto(), 0);
    // 4 + 8 + 136 = 148 bits; the terminator takes the last 4 of 152.
    EXPECT_EQ(q.DataBuf[18], ('a' & 0x0F) << 4);
}

// Crossing from version 9 into 10 rewrites every segment with the wider
// count indicators: the stream equals one that started at version 10.
TEST(VersionChoice, CrossingIntoTheNextCountGroupStartsOver)
{
    for (const std::string& text : {std::string(200, 'a') + "HELLO WORLD 12345" + std::string(60, 'b'),
                                    std::string(500, '1') + std::string(150, 'x')}) {
        TTestableQRCode grown;
        // Starting at 9 forces the encoder to outgrow version 9 with the narrower count widths
        // before it settles at 10 or above.
        grown.SetMinVersion(9);
        grown.LoadSymbol(text);
        ASSERT_EQ(grown.EncodeAuto(), 0);
        ASSERT_GE(grown.ActualVersion(), 10);
        TTestableQRCode direct;
        direct.SetMinVersion(10);
        direct.LoadSymbol(text);
        ASSERT_EQ(direct.EncodeAuto(), 0);
        // The two runs can land on different versions. In that case direct is encoded again at
        // grown's version, reusing the loaded SymbolData, so that both DataCodewords vectors have
        // the same length and layout.
        if (direct.ActualVersion() != grown.ActualVersion()) {
            direct.SetMinVersion(grown.ActualVersion());
            ASSERT_EQ(direct.EncodeAuto(), 0);
        }
        EXPECT_EQ(grown.DataCodewords(), direct.DataCodewords());
    }
}

TEST(ForcedMode, OneSegmentValidatedWhileWritten)
{
    struct TCase {
        int Mode;
        std::string Bytes;
        int Result;
    };
    // Each mode checks its own characters. Kanji needs whole byte pairs in the Kanji range, so a
    // lone 0x81 or plain letters fail. Mode 5 is outside 0-3 and fails.
    const TCase cases[] = {
        {0, "0123", 0}, {0, "01a", -1}, {1, "AB:/", 0}, {1, "ab", -1},
        {2, "any\x01", 0}, {3, "\x81\x40", 0}, {3, "\x81", -1}, {3, "ab", -1},
        {5, "x", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mode << " " << c.Bytes);
        TTestableQRCode q;
        q.ForcedMode = c.Mode;
        q.LoadSymbol(c.Bytes);
        EXPECT_EQ(q.EncodeForced(), c.Result);
    }
    TTestableQRCode q;  // no growth on the forced path
    q.ForcedMode = 2;
    // 18 bytes exceed the 17 that version 1-L holds. The forced path reports -1 and keeps version
    // 1 instead of growing.
    q.LoadSymbol(std::string(18, 'a'));
    EXPECT_EQ(q.EncodeForced(), -1);
    EXPECT_EQ(q.ActualVersion(), 1);
}

}  // namespace
