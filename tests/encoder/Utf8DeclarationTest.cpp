// The UTF-8 declaration (ECI 26): when it is written, where it goes in the
// stream, what it costs, and that both readers then show the typed text.
#include "tests/encoder/TestableQRCode.h"
#include "tests/support/Decode.h"
#include "image/QtRaster.h"
#include "image/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> One(const std::string& text)
{
    return {text};
}

// Dark modules of the current symbol, row by row.
std::string Modules(const TQRCode& q)
{
    std::string m;
    for (int r = 0; r < q.Size(); ++r)
        for (int c = 0; c < q.Size(); ++c) m += q.IsDark(r, c) ? '1' : '0';
    return m;
}

TEST(Utf8Declaration, WrittenOnlyForUtf8TextBeyondAscii)
{
    struct TCase {
        const char* Name;
        std::string Text;
        const char* CodePage;
        bool Native;
        int ForcedMode;
        bool Tilde;
        bool Option;
        bool Declares;
    };
    const std::string latin1 = "Gr\xFC\xDF" "e";
    const TCase cases[] = {
        {"ASCII", "Hello, World 42", "UTF-8", false, -1, false, true, false},
        {"UTF-8 text", "caf\xC3\xA9", "UTF-8", false, -1, false, true, true},
        {"option off", "caf\xC3\xA9", "UTF-8", false, -1, false, false, false},
        {"code page text converted", latin1, "ISO-8859-1", false, -1, false, true, true},
        {"native code page bytes", latin1, "ISO-8859-1", true, -1, false, true, false},
        {"native but forced byte mode is UTF-8 again", latin1, "ISO-8859-1", true, 2, false, true, true},
        {"escape giving UTF-8", "caf~C3A9~", "UTF-8", false, -1, true, true, true},
        {"escape giving a lone high byte", "caf~E9~", "UTF-8", false, -1, true, true, false},
        {"truncated UTF-8 sequence", "caf~C3~", "UTF-8", false, -1, true, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestableQRCode q;
        q.CodePage = TCodePage::ForName(c.CodePage);
        q.NativeText = c.Native;
        q.ForcedMode = c.ForcedMode;
        q.TildeEscapes = c.Tilde;
        q.SetDeclareUtf8(c.Option);
        q.SetData(c.Text);
        EXPECT_EQ(q.DeclaresUtf8(), c.Declares);
    }
}

TEST(Utf8Declaration, ComesAfterTheStructuredAppendHeader)
{
    TTestableQRCode q;
    q.CodePage = TCodePage::ForName("UTF-8");
    q.SetData("\xC3\xA9");
    q.LoadSymbol("\xC3\xA9");
    ASSERT_EQ(q.EncodeAuto(), 0);
    // 0111 00011010 | 0100 00000010 | 11000011 10101001
    EXPECT_EQ(q.DataCodewords()[0], 0x71);
    EXPECT_EQ(q.DataCodewords()[1], 0xA4);
    EXPECT_EQ(q.DataCodewords()[2], 0x02);
    EXPECT_EQ(q.DataCodewords()[3], 0xC3);

    q.AppendMode = 1;
    q.SymbolIndex = 1;
    q.SymbolCount = 2;
    q.Parity = 0x6A;
    ASSERT_EQ(q.EncodeAuto(), 0);
    // 0011 0000 | 0001 0110 | 1010 0111 | 00011010 | 0100 ...
    EXPECT_EQ(q.DataCodewords()[0], 0x30);
    EXPECT_EQ(q.DataCodewords()[1], 0x16);
    EXPECT_EQ(q.DataCodewords()[2], 0xA7);
    EXPECT_EQ(q.DataCodewords()[3], 0x1A);
    EXPECT_EQ(q.DataCodewords()[4] >> 4, 0x4);
}

// Each text with the declaration on and off. With it on, zbar and zxing-cpp
// (both with their own guessing rules) show exactly the typed text; ASCII
// symbols do not change at all; the version grows only where the 12 bits of
// the declaration no longer fit (level L, version 1 holds 152 data bits).
TEST(Utf8Declaration, ReadersShowTheTypedText)
{
    struct TCase {
        const char* Name;
        std::string Text;
        int VersionOff, VersionOn;
    };
    const TCase cases[] = {
        {"ASCII letters", "HELLO WORLD", 1, 1},
        {"ASCII URL", "https://example.org/?q=1", 2, 2},
        {"cafe", "caf\xC3\xA9", 1, 1},
        // split in three segments (G and " K" start alphanumeric runs) it needs
        // 172 bits; one byte segment of 17 needs 148, so the encoder takes that
        {"Gruesse aus Koeln", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", 1, 2},
        // one byte segment of 17: 4 + 8 + 136 = 148 bits; 12 more need version 2
        {"gruesse aus koeln", "gr\xC3\xBC\xC3\x9F" "e aus k\xC3\xB6ln", 1, 2},
        {"Nihon", "\xE6\x97\xA5\xE6\x9C\xAC", 1, 1},
        {"emoji", "\xF0\x9F\x98\x80 ok", 1, 1},
        {"Unicode", "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9", 1, 1},
        // a byte segment of 2 (28 bits) and 30 digits (114 bits): 142 of 152
        {"accent and digits at the edge", "\xC3\xA9" "123456789012345678901234567890", 1, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool ascii = std::all_of(c.Text.begin(), c.Text.end(), [](char ch) { return (ch & 0x80) == 0; });
        std::string modules[2];
        for (const bool on : {false, true}) {
            SCOPED_TRACE(on ? "declaration on" : "declaration off");
            TTestableQRCode q;
            q.CodePage = TCodePage::ForName("UTF-8");
            q.SetDeclareUtf8(on);
            q.SetData(c.Text);
            const QImage picture = RasterImage(q.RenderBitmap()).copy();
            ASSERT_TRUE(q.Completed());
            EXPECT_EQ(q.ActualVersion(), on ? c.VersionOn : c.VersionOff);
            modules[on] = Modules(q);
            // The symbol carries the bytes as they are, either way.
            const auto bytes = DecodeImage(picture);
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(bytes->Bytes, c.Text);
            if (on || ascii) {
                EXPECT_EQ(ReadTextsZxing(picture), One(c.Text));
                EXPECT_EQ(ReadTextsZbar(picture), One(c.Text));
            }
        }
        if (ascii) {
            EXPECT_EQ(modules[0], modules[1]);
        }
    }
}

// A declared text split over three symbols: every part carries the header
// and the declaration, zxing-cpp reads each part, zbar joins the sequence.
TEST(Utf8Declaration, StructuredAppendStillReads)
{
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln";  // 17 bytes: 6, 6, 5
    TTestableQRCode q;
    q.CodePage = TCodePage::ForName("UTF-8");
    q.SetData(text);
    q.SymbolCount = 3;
    q.Regenerate();
    ASSERT_TRUE(q.Completed());
    ASSERT_EQ(q.AppendMode, 1);
    const QImage picture = RasterImage(q.GetBitmap()).copy();
    const int cell = q.SymbolWidth();
    const char* parts[3] = {"Gr\xC3\xBC\xC3\x9F", "e aus ", "K\xC3\xB6ln"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadTextsZxing(picture.copy(i * cell, 0, cell, picture.height())), One(parts[i]));
    }
    EXPECT_EQ(ReadTextsZbar(picture), One(text));
}

}  // namespace
