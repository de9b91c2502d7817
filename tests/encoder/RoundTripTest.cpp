// Every symbol must be read back by a real decoder: numeric, alphanumeric,
// byte, mixed and UTF-8 texts at all four levels over the whole version
// range.
#include "tests/encoder/TestableQRCode.h"
#include "tests/support/Decode.h"
#include "image/Raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <random>

namespace {

const char* const kLevelNames[4] = {"L", "M", "Q", "H"};

std::string MixedText(size_t length, unsigned seed)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:;,!?";
    std::mt19937 random(seed);
    std::string s;
    while (s.size() < length) {
        // Runs of one class, so that every mode and switch appears.
        const int kind = static_cast<int>(random() % 3);
        const size_t run = 1 + random() % 20;
        for (size_t i = 0; i < run && s.size() < length; ++i) {
            if (kind == 0) s += static_cast<char>('0' + random() % 10);
            else if (kind == 1) s += static_cast<char>('A' + random() % 26);
            else s += alphabet[random() % (sizeof alphabet - 1)];
        }
    }
    return s;
}

TEST(RoundTrip, DecoderReadsEverySymbol)
{
    const std::vector<std::string> inputs = {
        "01234567",
        "HELLO WORLD",
        "https://example.org/a/path?query=1",
        "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC",
        MixedText(300, 1),
        std::string(1000, '9'),
        "",
    };
    const int minVersions[] = {1, 7, 10, 21, 27, 40};
    int decoded = 0;
    for (const std::string& text : inputs)
        for (int level = 0; level < 4; ++level)
            for (int minVersion : minVersions) {
                SCOPED_TRACE(testing::Message() << text.substr(0, 20) << " level " << kLevelNames[level]
                                                << " min version " << minVersion);
                TTestableQRCode q;
                q.SetECLevel(static_cast<std::uint8_t>(level));
                q.SetMinVersion(minVersion);
                q.SetData(text);
                q.Regenerate();
                ASSERT_TRUE(q.Completed());
                EXPECT_GE(q.ActualVersion(), minVersion);
                const auto result = DecodeMatrix(q.Size(), [&](int r, int c) { return q.IsDark(r, c); }, 4);
                ASSERT_TRUE(result.has_value());
                EXPECT_EQ(result->Bytes, text);
                EXPECT_EQ(result->ECLevel, kLevelNames[level]);
                ++decoded;
            }
    EXPECT_EQ(decoded, 7 * 4 * 6);
}

// Full symbols at the capacity edge of every level of version 40, and random
// lengths that land anywhere in between.
TEST(RoundTrip, LargeAndRandomSymbols)
{
    struct TCase {
        std::string Text;
        int Level;
    };
    std::vector<TCase> cases = {
        {std::string(2953, 'q'), 0},
        {std::string(7089, '5'), 0},
        {std::string(1273, 'q'), 3},
        {MixedText(1500, 7), 1},
    };
    std::mt19937 random(99);
    for (int i = 0; i < 24; ++i)
        cases.push_back({MixedText(1 + random() % 900, static_cast<unsigned>(i)), static_cast<int>(random() % 4)});
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Text.size() << " bytes at " << kLevelNames[c.Level]);
        TTestableQRCode q;
        q.SetECLevel(static_cast<std::uint8_t>(c.Level));
        q.SetData(c.Text);
        q.Regenerate();
        ASSERT_TRUE(q.Completed());
        const auto result = DecodeMatrix(q.Size(), [&](int r, int c) { return q.IsDark(r, c); }, 4);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Bytes, c.Text);
    }
}

// Every forced mask gives a valid symbol.
TEST(RoundTrip, AllEightMasks)
{
    for (int mask = 0; mask < 8; ++mask) {
        TTestableQRCode q;
        q.ForcedMask = mask;
        q.SetData("Mask test 0123456789");
        q.Regenerate();
        ASSERT_TRUE(q.Completed());
        EXPECT_EQ(q.ActualMask(), mask);
        const auto result = DecodeMatrix(q.Size(), [&](int r, int c) { return q.IsDark(r, c); });
        ASSERT_TRUE(result.has_value()) << mask;
        EXPECT_EQ(result->Bytes, "Mask test 0123456789");
    }
}

// A mask that does not exist fails the run like any option out of range:
// the error picture and a message, never a symbol whose format information
// names a mask the data was not masked with. Automatic (-1) still works.
TEST(RoundTrip, MaskOutOfRangeFailsTheRun)
{
    for (int mask : {8, -2, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(mask);
        TTestableQRCode q;
        q.SetData("Mask test");
        q.Regenerate();
        ASSERT_TRUE(q.Completed());
        q.ForcedMask = mask;
        q.Regenerate();
        EXPECT_FALSE(q.Completed());
        EXPECT_EQ(q.RunError(), "Illegal Mask : " + std::to_string(mask));
        EXPECT_FALSE(DecodePixels(q.GetBitmap().Pixels()));
        q.ForcedMask = -1;
        q.Regenerate();
        EXPECT_TRUE(q.Completed());
        EXPECT_TRUE(DecodePixels(q.GetBitmap().Pixels()));
    }
}

// Data of several megabytes stops at the first part that is too long, with
// no picture and no message beyond "does not fit"; a grid of 1024 parts
// too large to draw is refused before its parts are encoded.
TEST(RoundTrip, MegabytesOfDataStopEarly)
{
    const std::string data(8 << 20, 'a');
    TTestableQRCode q;
    q.SetData("small");
    q.Regenerate();
    const int width = q.GetBitmap().Width();
    q.SetData(data);
    q.Regenerate();
    EXPECT_FALSE(q.Completed());
    EXPECT_TRUE(q.RunError().empty());
    EXPECT_EQ(q.GetBitmap().Width(), width);

    q.AppendMode = 2;
    q.SymbolCount = 1024;
    q.SetData(data.substr(0, 2 << 20));  // 2048 bytes a part: each would fit a symbol
    q.Regenerate();
    EXPECT_FALSE(q.Completed());
    EXPECT_NE(q.RunError().find("pixels"), std::string::npos);
    EXPECT_EQ(q.GetBitmap().Width(), width);
}

// Structured append: each symbol decodes to its part.
TEST(RoundTrip, StructuredAppendParts)
{
    TTestableQRCode q;
    q.SetData("ABCDEFGHIJKL");
    q.SymbolCount = 3;
    q.Regenerate();
    ASSERT_TRUE(q.Completed());
    // The picture holds three symbols side by side; decode each cell.
    const TPixels picture = q.GetBitmap().Pixels();
    const int cell = q.SymbolWidth();
    const char* parts[3] = {"ABCD", "EFGH", "IJKL"};
    for (int i = 0; i < 3; ++i) {
        const TPixels symbol{picture.Bits + static_cast<std::ptrdiff_t>(i) * cell * 3, cell, picture.Height, picture.Stride};
        const auto result = DecodePixels(symbol);
        ASSERT_TRUE(result.has_value()) << i;
        EXPECT_EQ(result->Bytes, parts[i]);
    }
}

}  // namespace

// Texts that fit as one byte segment are encoded even where the greedy split
// into runs would be longer: at the byte capacity of the last version of each
// count-indicator band at L, and one byte more fails. The repeating chunk
// makes the greedy scan split off short upper-case runs whose headers cost
// more than they save.
TEST(RoundTrip, MixedTextAtByteCapacityFits)
{
    struct TCase {
        int Version;   // last version of its band
        bool Utf8;     // non-ASCII: the UTF-8 declaration takes one byte
    };
    const TCase cases[] = {{9, false}, {26, false}, {40, false}, {40, true}};
    for (const TCase& c : cases) {
        TTestableQRCode q;
        const int capacity = q.VersionInfo(c.Version).Levels[0].Capacity[2] - (c.Utf8 ? 1 : 0);
        std::string text = c.Utf8 ? "\xC3\xA9" : "";
        while (text.size() < static_cast<size_t>(capacity + 1)) text += "ab,WXYZ12:cd-QR.34;";
        for (int extra : {0, 1}) {
            const std::string t = text.substr(0, static_cast<size_t>(capacity + extra));
            SCOPED_TRACE(testing::Message() << t.size() << " bytes, version " << c.Version);
            q.SetECLevel(0);
            q.SetData(t);
            q.Regenerate();
            if (extra == 1) {
                if (c.Version == 40) {
                    EXPECT_FALSE(q.Completed());
                }
                continue;
            }
            ASSERT_TRUE(q.Completed());
            EXPECT_LE(q.ActualVersion(), c.Version);
            EXPECT_EQ(q.DeclaresUtf8(), c.Utf8);
            const auto result = DecodeMatrix(q.Size(), [&](int r, int col) { return q.IsDark(r, col); }, 3);
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->Bytes, t);
        }
    }
}
