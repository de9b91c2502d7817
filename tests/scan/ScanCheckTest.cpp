// The scan check: what both readers make of the component's own pictures,
// and the colour advice that comes before any decoding.
#include "component/QRCode.h"
#include "image/Raster.h"
#include "scan/ScanCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourAdvice, ContrastByWcag2)
{
    struct TCase {
        TColor Fore, Back;
        double Ratio;
        const char* Summary;
    };
    const char* const kLight = "Light modules on dark: many phone cameras cannot read this";
    const TCase cases[] = {
        {clBlack, clWhite, 21.0, ""},
        {clBlack, clBlack, 1.0, "Low contrast (1.0 : 1)"},
        {0x00FFFF, clWhite, 1.07, "Low contrast (1.0 : 1)"},  // yellow
        {clWhite, clBlack, 21.0, kLight},
        {0x767676, clWhite, 4.54, ""},
        {0x949494, clWhite, 3.03, ""},
        // 2.996 : 1 is below 3 and is shown rounded down, never as "3.0"
        {0x959595, clWhite, 3.00, "Low contrast (2.9 : 1)"},
        {0x404040, clBlack, 2.03, "Low contrast (2.0 : 1); Light modules on dark: many phone cameras cannot read this"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Fore << " on " << c.Back);
        const TColourAdvice advice = AdviseColours(c.Fore, c.Back);
        EXPECT_NEAR(advice.Contrast, c.Ratio, 0.01);
        EXPECT_EQ(advice.Summary, c.Summary);
        EXPECT_EQ(advice.Explanation.empty(), advice.Summary.empty());
    }
}

// What to change when a picture does not scan: the module size first,
// then the colours, each with the figure that is wrong.
TEST(ScanAdvice, SaysWhatToChange)
{
    struct TCase {
        const char* Name;
        int Zoom;
        TColor Fore, Back;
        std::vector<std::string> Fixes;
    };
    const TCase cases[] = {
        {"sound", 3, clBlack, clWhite, {}},
        {"1 px modules", 1, clBlack, clWhite, {"modules of 1 px: choose Zoom 3 or more"}},
        {"2 px modules", 2, clBlack, clWhite, {"modules of 2 px: choose Zoom 3 or more"}},
        // grey 0x999999 on white: 2.8 : 1, and the grey can darken
        {"pale foreground", 5, 0x999999, clWhite, {"contrast 2.8 : 1: darker foreground"}},
        // black on dark grey: the foreground is as dark as it gets
        {"dark background", 5, clBlack, 0x555555, {"contrast 2.8 : 1: lighter background"}},
        {"light on dark", 4, clWhite, clBlack, {"light modules on dark: swap the colours"}},
        {"both", 1, 0x00FFFF, clWhite,
         {"modules of 1 px: choose Zoom 3 or more", "contrast 1.0 : 1: darker foreground"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AdviseFixes(c.Zoom, c.Fore, c.Back), c.Fixes);
    }
}

// The texts come through the caller's look-up, which may move the
// placeholders; one it does not know stays English.
TEST(ScanAdvice, TextsComeThroughTheLookup)
{
    const TTextLookup lookup = [](const char* context, const char* text) -> std::string {
        EXPECT_STREQ(context, "ScanCheck");
        if (std::string_view(text) == "modules of %1 px: choose Zoom %2 or more") return "Zoom %2+ (%1 px, 100%)";
        return text;
    };
    EXPECT_EQ(AdviseFixes(1, clBlack, 0x555555, lookup),
              (std::vector<std::string>{"Zoom 3+ (1 px, 100%)", "contrast 2.8 : 1: lighter background"}));
}

struct TPicture {
    TQRCode Code;
    explicit TPicture(const std::string& text, TColor fore = clBlack, TColor back = clWhite, bool declare = true,
                      bool tilde = false)
    {
        Code.CodePage = TCodePage::ForName("UTF-8");
        Code.TildeEscapes = tilde;
        Code.SetMonochrome(false);
        Code.SetForeColor(fore);
        Code.SetBackColor(back);
        Code.SetDeclareUtf8(declare);
        Code.SetData(text);
        Code.RenderBitmap();
    }
    TScanResult Check() { return CheckScan(Code.GetBitmap().Pixels(), std::string(Code.PreparedBytes())); }
};

TEST(ScanCheck, VerdictsOnTheComponentsPictures)
{
    struct TCase {
        const char* Name;
        std::string Text;
        TColor Fore, Back;
        bool Declare, Tilde;
        TScanVerdict Verdict;
        const char* Summary;
    };
    const TCase cases[] = {
        {"black on white", "HELLO WORLD", clBlack, clWhite, true, false, TScanVerdict::Scans, "Scans"},
        {"navy on cream", "https://example.org", 0x800000, 0xF0FBFF, true, false, TScanVerdict::Scans, "Scans"},
        {"black on black", "HELLO WORLD", clBlack, clBlack, true, false, TScanVerdict::DoesNotScan, "Does not scan"},
        {"white on black", "HELLO WORLD", clWhite, clBlack, true, false, TScanVerdict::DoesNotScan, "Does not scan"},
        // one of the two readers still finds yellow on white
        {"yellow on white", "HELLO WORLD", 0x00FFFF, clWhite, true, false, TScanVerdict::DoesNotScan, "Does not scan"},
        {"declared accents", "caf\xC3\xA9", clBlack, clWhite, true, false, TScanVerdict::Scans, "Scans"},
        // zbar takes undeclared bytes for Shift JIS
        {"undeclared accents", "caf\xC3\xA9", clBlack, clWhite, false, false, TScanVerdict::MisReads,
         "zbar reads: caf\xE7\x9F\x87"},
        // bytes that are no UTF-8 are compared as bytes
        {"binary escape", "A~00FF~B", clBlack, clWhite, true, true, TScanVerdict::Scans, "Scans"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPicture picture(c.Text, c.Fore, c.Back, c.Declare, c.Tilde);
        ASSERT_TRUE(picture.Code.Completed());
        const TScanResult result = picture.Check();
        EXPECT_EQ(result.Verdict, c.Verdict);
        EXPECT_EQ(result.Summary, c.Summary);
        ASSERT_EQ(result.Readings.size(), 2u);
        EXPECT_EQ(result.Readings[0].Reader, "zxing-cpp");
        EXPECT_EQ(result.Readings[1].Reader, "zbar");
    }
}

// A reader's text is one line in the summary: breaks become blanks, a long
// text ends in an ellipsis.
TEST(ScanCheck, MisreadTextOnOneLine)
{
    const std::string text = "line one\r\nline two caf\xC3\xA9 and a good deal more text after it";
    TPicture picture(text, clBlack, clWhite, false);
    const TScanResult result = picture.Check();
    ASSERT_EQ(result.Verdict, TScanVerdict::MisReads);
    EXPECT_EQ(result.Summary.find('\n'), std::string::npos);
    EXPECT_EQ(result.Summary.rfind("zbar reads: line one  line two caf", 0), 0u) << result.Summary;
    EXPECT_EQ(result.Summary.substr(result.Summary.size() - 3), "\xE2\x80\xA6");
}

TEST(ScanCheck, EmptyPictureDoesNotScan)
{
    const TScanResult result = CheckScan(TPixels{}, "x");
    EXPECT_EQ(result.Verdict, TScanVerdict::DoesNotScan);
    EXPECT_EQ(result.Readings.size(), 2u);
}

}  // namespace
