// Bytes of Data, tilde escapes, the split into symbols and its check.
#include "tests/encoder/TestableQRCode.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Returns the first Len bytes of DataBuffer, the prepared data without the bytes that follow it.
std::string Bytes(const TTestableQRCode& q)
{
    return std::string(q.DataBuffer.begin(), q.DataBuffer.begin() + q.Len);
}

// Unless NativeText is set, the text is converted from the host code page to UTF-8: 0xFC and 0xDF
// become the pairs C3 BC and C3 9F. NativeText keeps the code-page bytes, but ForcedMode 2 still
// converts them.
TEST(InputPreparation, CodePageTextBecomesUtf8UnlessNativeText)
{
    const std::string latin1 = "Gr\xFC\xDF" "e";  // "Grüße" in a Western code page
    struct TCase {
        bool Native;
        int ForcedMode;
        std::string Expected;
    };
    const TCase cases[] = {
        {false, -1, "\x47\x72\xC3\xBC\xC3\x9F\x65"},
        {true, -1, latin1},
        {true, 2, "\x47\x72\xC3\xBC\xC3\x9F\x65"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Native);
        TTestableQRCode q;
        q.CodePage = TCodePage::ForName("ISO-8859-1");
        q.NativeText = c.Native;
        q.ForcedMode = c.ForcedMode;
        q.SetData(latin1);
        EXPECT_EQ(Bytes(q), c.Expected);
        // The buffer holds four bytes after the data, and the first of them is zero.
        EXPECT_EQ(q.DataBuffer.size(), c.Expected.size() + 4);
        EXPECT_EQ(q.DataBuffer[c.Expected.size()], 0);
    }
}

TEST(InputPreparation, Utf8HostTextIsTakenUnchanged)
{
    TTestableQRCode q;
    q.CodePage = TCodePage::ForName("UTF-8");
    q.SetData("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(Bytes(q), "Gr\xC3\xBC\xC3\x9F" "e");
}

// Pairs of hex digits between two tildes become bytes, so ~4142~ gives AB, and ~~ gives one tilde.
// A malformed escape, or a tilde with no partner, leaves the whole text unchanged and switches
// TildeEscapes off.
TEST(InputPreparation, TildeEscapes)
{
    struct TCase {
        const char* Text;
        std::string Expected;
        bool StillOn;
    };
    const TCase cases[] = {
        {"A~41~B", "AAB", true},
        {"~4142~", "AB", true},
        {"~~", "~", true},
        {"~~~41~", "~A", true},
        {"~41~~42~", "AB", true},
        {"~00~", std::string(1, '\0'), true},
        {"plain text", "plain text", true},
        {"~4~", "~4~", false},
        {"~4G~", "~4G~", false},
        {"50%~", "50%~", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TTestableQRCode q;
        q.TildeEscapes = true;
        q.SetData(c.Text);
        EXPECT_EQ(Bytes(q), c.Expected);
        EXPECT_EQ(q.TildeEscapes, c.StillOn);
        EXPECT_EQ(q.DataBuffer.size(), c.Expected.size() + 4);
    }
}

// Positions count from 1. The result is the position of the first match at or after the start, or
// 0 when nothing matches or the start is 0 or past the end.
TEST(InputPreparation, FindCharFrom)
{
    EXPECT_EQ(TTestableQRCode::FindCharFrom('~', "a~b~", 1), 2);
    EXPECT_EQ(TTestableQRCode::FindCharFrom('~', "a~b~", 3), 4);
    EXPECT_EQ(TTestableQRCode::FindCharFrom('~', "a~b~", 5), 0);
    EXPECT_EQ(TTestableQRCode::FindCharFrom('~', "a~b~", 0), 0);
    EXPECT_EQ(TTestableQRCode::FindCharFrom('x', "a~b~", 1), 0);
}

// The part length appears to be the byte count divided by the symbol count, rounded to the nearest
// whole number, and the last part takes the rest. So 10 bytes in 4 give 2.5, rounded to 3, for
// 0,3,6,9,10, while 9 in 4 give 2.25, rounded to 2, leaving 3 for the last part. The count drops
// to one byte per symbol when there are too few bytes. A single symbol sets AppendMode to 0, and
// 17 symbols set it to 2.
TEST(InputPreparation, SplitPointsAndAppendMode)
{
    struct TCase {
        int Length, Requested, AppendIn;
        std::vector<int> Offsets;
        int AppendOut;
    };
    const TCase cases[] = {
        {10, 4, 0, {0, 3, 6, 9, 10}, 1},
        {9, 4, 0, {0, 2, 4, 6, 9}, 1},
        {7, 2, 0, {0, 4, 7}, 1},
        {3, 5, 0, {0, 1, 2, 3}, 1},
        {5, 0, 0, {0, 5}, 0},
        {5, 1, 1, {0, 5}, 0},
        {6, 3, 2, {0, 2, 4, 6}, 2},
        {17, 17, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 2},
        {0, 1, 0, {0, 0}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Length << " bytes in " << c.Requested);
        TTestableQRCode q;
        q.SetData(std::string(static_cast<size_t>(c.Length), 'a'));
        q.SymbolCount = c.Requested;
        q.AppendMode = static_cast<std::uint8_t>(c.AppendIn);
        q.SplitData();
        // SymbolCount now holds the number of parts, and Offset has one more entry than that,
        // ending at the data length.
        ASSERT_EQ(q.SymbolCount + 1, static_cast<int>(c.Offsets.size()));
        for (size_t i = 0; i < c.Offsets.size(); ++i) EXPECT_EQ(q.Offset[i], c.Offsets[i]) << i;
        EXPECT_EQ(q.AppendMode, c.AppendOut);
        EXPECT_NO_THROW(q.ValidateSplit());
    }
}

// Any larger request is cut to 1024 symbols, which also sets AppendMode to 2.
TEST(InputPreparation, SymbolCountIsClampedTo1024)
{
    TTestableQRCode q;
    q.SetData(std::string(5000, 'a'));
    q.SymbolCount = 5000;
    q.SplitData();
    EXPECT_EQ(q.SymbolCount, 1024);
    EXPECT_EQ(q.AppendMode, 2);
}

// Each case spoils one field of a valid 3-way split of 9 bytes. The expected message names the
// field and its bad value: 17 lies past the data's end, and Offset[2] = 1 falls before Offset[1] =
// 3.
TEST(InputPreparation, SplitCheckMessages)
{
    struct TCase {
        const char* Name;
        std::function<void(TTestableQRCode&)> Spoil;
        const char* Message;
    };
    const TCase cases[] = {
        {"columns", [](TTestableQRCode& q) { q.Columns = 0; }, "Illegal Column : 0"},
        {"mode", [](TTestableQRCode& q) { q.AppendMode = 5; }, "Illegal Mode : 5"},
        {"offset", [](TTestableQRCode& q) { q.Offset[3] = 17; }, "Illegal Offset[3] : 17"},
        {"count", [](TTestableQRCode& q) { q.AppendMode = 0; }, "Illegal Count : 3"},
        {"order", [](TTestableQRCode& q) { q.Offset[2] = 1; }, "Illegal Offset[2] : 1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestableQRCode q;
        q.SetData("ABCDEFGHI");
        q.SymbolCount = 3;
        q.SplitData();
        c.Spoil(q);
        // A sentinel value, so the test can show that a failing check leaves Parity as it was.
        q.Parity = 99;
        try {
            q.ValidateSplit();
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(q.Parity, 99);  // untouched when the check fails
    }
}

// The parity is the XOR of every data byte: 0x41 ^ 0x42 ^ 0x43 = 0x40.
TEST(InputPreparation, StructuredAppendParityCoversTheWholeData)
{
    TTestableQRCode q;
    q.SetData("ABC");
    q.SymbolCount = 3;
    q.SplitData();
    q.ValidateSplit();
    EXPECT_EQ(q.Parity, 0x40);
}

// On a Shift JIS host a split point on the second byte of a character moves
// back so the character starts the next part, or forward when the part
// before would be empty.
TEST(InputPreparation, SplitNeverCutsADoubleByteCharacter)
{
    struct TCase {
        std::string Bytes;
        int Requested;
        std::vector<int> Offsets;
    };
    const TCase cases[] = {
        {"a\x88\x9F" "b", 2, {0, 1, 4}},            // cut at 2 would split 88 9F
        {"\x88\x9F" "ab", 4, {0, 2, 3, 4}},         // moving back would empty part 1: forward
        {"ab\x88\x9F", 2, {0, 2, 4}},               // no cut inside the pair
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Bytes);
        TTestableQRCode q;
        q.CodePage = TCodePage::ForName("SHIFT_JIS");
        q.NativeText = true;
        q.SetData(c.Bytes);
        q.SymbolCount = c.Requested;
        q.SplitData();
        ASSERT_EQ(q.SymbolCount + 1, static_cast<int>(c.Offsets.size()));
        for (size_t i = 0; i < c.Offsets.size(); ++i) EXPECT_EQ(q.Offset[i], c.Offsets[i]) << i;
    }
    // The same bytes on a UTF-8 host are cut where the arithmetic says.
    TTestableQRCode q;
    q.CodePage = TCodePage::ForName("UTF-8");
    q.NativeText = true;
    q.SetData("a\x88\x9F" "b");
    q.SymbolCount = 2;
    q.SplitData();
    // Four bytes in two parts cut at 2, even though that falls between 0x88 and 0x9F.
    EXPECT_EQ(q.Offset[1], 2);
}

}  // namespace
