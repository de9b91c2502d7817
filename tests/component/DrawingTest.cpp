// The picture: size, quiet zone, module placement, captions, colours and the
// error picture; and it must still decode.
#include "component/QRCode.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "tests/support/Decode.h"
#include "tests/support/TestText.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

bool AllPixels(const QImage& image, QRect area, QColor color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != color) return false;
    return true;
}

TEST(Drawing, Version1AtZoom3)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetData("ABC");
    const QImage image = RasterImage(q.RenderBitmap());
    ASSERT_EQ(image.size(), QSize(87, 87));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.constBits(), q.GetBitmap().Bits()) << "the window's view copies nothing";
    EXPECT_EQ(Pixel(image, 12, 12), QColor(Qt::black));   // outer ring of the finder
    EXPECT_EQ(Pixel(image, 11, 12), QColor(Qt::white));
    EXPECT_EQ(Pixel(image, 15, 15), QColor(Qt::white));   // light ring
    EXPECT_EQ(Pixel(image, 18, 18), QColor(Qt::black));   // core
    EXPECT_TRUE(AllPixels(image, {0, 0, 87, 12}, Qt::white));
    EXPECT_TRUE(AllPixels(image, {0, 75, 87, 12}, Qt::white));
    EXPECT_TRUE(AllPixels(image, {0, 0, 12, 87}, Qt::white));
    EXPECT_TRUE(AllPixels(image, {75, 0, 12, 87}, Qt::white));
}

TEST(Drawing, Version40AtZoom10)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetZoom(10);
    q.SetData(std::string(2900, 'z'));
    const QImage image = RasterImage(q.RenderBitmap());
    EXPECT_EQ(q.ActualVersion(), 40);
    EXPECT_EQ(image.size(), QSize(1850, 1850));
}

// The quiet zone the host chooses: the picture grows by it on every side,
// the modules and the geometry the writers take start after it.
TEST(Drawing, QuietZoneOfAnyWidth)
{
    for (int quiet : {0, 1, 10, kMaxQuietZone}) {
        SCOPED_TRACE(quiet);
        TQRCode q;
        q.SetQuietZone(quiet);
        q.SetData("ABC");
        const QImage image = RasterImage(q.RenderBitmap());
        const int side = (21 + 2 * quiet) * 3, edge = 3 * quiet;
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(Pixel(image, edge, edge), QColor(Qt::black));  // outer ring of the finder
        EXPECT_EQ(Pixel(image, side - edge - 1, edge), QColor(Qt::black));
        EXPECT_EQ(q.Picture().Left, edge);
        EXPECT_EQ(q.Picture().Top, edge);
        if (quiet == 0) continue;
        EXPECT_TRUE(AllPixels(image, {0, 0, side, edge}, Qt::white));
        EXPECT_TRUE(AllPixels(image, {side - edge, 0, edge, side}, Qt::white));
        const auto decoded = DecodeImage(image);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, "ABC");
    }
}

// A bottom caption under a version-1 symbol at zoom 3: the band is the text
// height, the text cell starts at x = 5 (left), at the cell's right edge minus
// width + 10 (right), or half way (centre), rounded toward zero.
TEST(Drawing, BottomCaptionPlaces)
{
    const std::string caption = "Caption text";
    struct TCase {
        int Alignment;
        const char* Name;
    };
    for (const TCase& c : {TCase{0, "left"}, TCase{1, "right"}, TCase{2, "centre"}}) {
        SCOPED_TRACE(c.Name);
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        q.SetData("ABC");
        q.SetBottomCaption(caption);
        q.SetBottomAlignment(static_cast<std::uint8_t>(c.Alignment));
        const TRaster& raster = q.RenderBitmap();
        const int width = raster.TextWidth(caption) + 10;
        const int height = raster.TextHeight(caption);
        ASSERT_LT(width, 87);
        EXPECT_EQ(raster.Width(), 87);
        EXPECT_EQ(raster.Height(), 87 + height);
        int x = c.Alignment == 0 ? 0 : c.Alignment == 1 ? 87 - width : (87 - width) / 2;
        if (x <= 0) x = 5;
        // The first ink of the text lies right of x and within the first few
        // pixels; nothing is drawn left of x in the band.
        const QImage image = RasterImage(raster);
        EXPECT_TRUE(AllPixels(image, {0, 87, x, height}, Qt::white));
        int firstInk = -1;
        for (int px = 0; px < 87 && firstInk < 0; ++px)
            for (int py = 87; py < 87 + height; ++py)
                if (image.pixelColor(px, py) != QColor(Qt::white)) {
                    firstInk = px;
                    break;
                }
        EXPECT_GE(firstInk, x);
        EXPECT_LE(firstInk, x + 3);
        const auto decoded = DecodeImage(image);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, "ABC");
    }
}

// A caption font that is not installed (a settings file from another
// machine, a typo) falls back to the toolkit's substitute: the caption is
// drawn at about the asked size, and the symbol reads back.
TEST(Drawing, MissingCaptionFontFallsBack)
{
    const std::string caption = "Caption 123";
    TQRCode reference;
    reference.SetTextRenderer(&TestTextRenderer());
    reference.SetBottomCaption(caption);
    reference.SetData("ABC");
    const int referenceHeight = reference.RenderBitmap().Height() - 87;
    ASSERT_GT(referenceHeight, 5);

    for (const std::string& name : {std::string("No Such Font Family 7f3a"), std::string(), std::string("\xff\xfe\x01"),
                                    std::string(5000, 'x')}) {
        SCOPED_TRACE(name.substr(0, 30));
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        TFont font = q.Font();
        font.Name = name;
        q.SetFont(font);
        q.SetBottomCaption(caption);
        q.SetData("ABC");
        const QImage image = RasterImage(q.RenderBitmap());
        ASSERT_TRUE(q.Completed());
        EXPECT_EQ(image.width(), 87);
        const int height = image.height() - 87;
        EXPECT_NEAR(height, referenceHeight, referenceHeight / 2);
        EXPECT_FALSE(AllPixels(image, {0, 87, 87, height}, Qt::white)) << "no caption ink";
        const auto decoded = DecodeImage(image);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Bytes, "ABC");
    }
}

TEST(Drawing, WideTopCaptionWidensThePictureToTheRight)
{
    const std::string caption = "A caption far wider than the little symbol below it";
    for (int alignment : {0, 1, 2}) {
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        q.SetData("ABC");
        q.SetTopCaption(caption);
        q.SetTopAlignment(static_cast<std::uint8_t>(alignment));
        const TRaster& raster = q.RenderBitmap();
        const int width = raster.TextWidth(caption) + 10;
        const int height = raster.TextHeight(caption);
        ASSERT_GT(width, 87);
        EXPECT_EQ(raster.Width(), width);
        EXPECT_EQ(raster.Height(), 87 + height);
        // The symbol stays at the left: finder ring at (12, 12 + band).
        EXPECT_EQ(RasterImage(raster).pixelColor(12, 12 + height), QColor(Qt::black));
        EXPECT_TRUE(AllPixels(RasterImage(raster), {0, 0, 5, height}, Qt::white));  // text cell at x = 5
    }
}

TEST(Drawing, EmptyDataGivesABlankPictureWithTheCaptionBand)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetBottomCaption("Caption");
    q.SetData("");
    const TRaster& raster = q.RenderBitmap();
    EXPECT_TRUE(q.Completed());
    EXPECT_EQ(raster.Width(), 87);
    EXPECT_EQ(raster.Height(), 87 + raster.TextHeight("Caption"));
    EXPECT_TRUE(AllPixels(RasterImage(raster), RasterImage(raster).rect(), Qt::white));
}

TEST(Drawing, ErrorPicture)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetData("ABC");
    q.RenderBitmap();
    q.Columns = 0;
    const TRaster& raster = q.RenderBitmap();
    const int width = raster.TextWidth("<<ERROR>>");
    const int height = raster.TextHeight("<<ERROR>>");
    EXPECT_EQ(raster.Width(), width + 20);
    EXPECT_EQ(raster.Height(), 3 * height);
    EXPECT_TRUE(AllPixels(RasterImage(raster), {0, 0, raster.Width(), 10}, Qt::white));
    EXPECT_TRUE(AllPixels(RasterImage(raster), {0, 0, 10, raster.Height()}, Qt::white));
    EXPECT_FALSE(AllPixels(RasterImage(raster), {10, 10, width, height}, Qt::white));
}

TEST(Drawing, RedOnYellow)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetMonochrome(false);
    q.SetForeColor(0x0000FF);  // red, 0x00BBGGRR
    q.SetBackColor(0x00FFFF);  // yellow
    q.SetData("Coloured");
    const QImage image = RasterImage(q.RenderBitmap());
    EXPECT_EQ(image.pixelColor(12, 12), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 0));
    const auto decoded = DecodeImage(image);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Bytes, "Coloured");
}

TEST(Drawing, PicturesDecodeAtEveryZoomWithAndWithoutCaptions)
{
    for (int zoom : {1, 2, 3, 5, 10})
        for (bool caption : {false, true}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " caption " << caption);
            TQRCode q;
            q.SetTextRenderer(&TestTextRenderer());
            q.SetZoom(zoom);
            if (caption) {
                q.SetTopCaption("Top");
                q.SetBottomCaption("Bottom");
            }
            q.SetData("https://example.org/zoom");
            const QImage image = RasterImage(q.RenderBitmap());
            if (!caption) {
                EXPECT_EQ(image.width(), (q.Size() + 8) * zoom);
            }
            if (zoom == 1) continue;  // one pixel per module is below what decoders resolve
            const auto decoded = DecodeImage(image);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->Bytes, "https://example.org/zoom");
        }
}

TEST(Drawing, GridOfSymbolsWithMarginsAndColumns)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetData("ABCDEFGHIJKL");
    q.SymbolCount = 3;
    q.Columns = 2;
    q.CaptionNumbering = 0;  // no number captions: geometry only
    q.MarginLeft = 4;
    q.MarginTop = 6;
    q.MarginRight = 2;
    q.MarginBottom = 1;
    const QImage image = RasterImage(q.RenderBitmap());
    ASSERT_TRUE(q.Completed());
    const int cellW = 87 + 4 + 2;
    const int cellH = 87 + 6 + 1;
    EXPECT_EQ(image.size(), QSize(2 * cellW, 2 * cellH));
    // Finder rings of symbols 1, 2 (next column) and 3 (next row); the second
    // cell's left is L0 + column x (width + L0 + right).
    EXPECT_EQ(image.pixelColor(4 + 12, 6 + 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4 + (87 + 4 + 2) + 12, 6 + 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4 + 12, 6 + (87 + 6 + 1) + 12), QColor(Qt::black));
    EXPECT_EQ(q.MarginLeft, 4);
    EXPECT_EQ(q.MarginTop, 6);
}

// A grid of independent symbols whose parts need different versions: every
// symbol gets the largest part's version, so each sits whole in its own cell
// and reads back to its part; each cell's numbers are drawn in its own
// caption bands (left-aligned ones used to pile up at x = 5 of the picture,
// bottom ones on the picture's last band).
TEST(Drawing, GridOfPartsOfDifferentSizesReadsBackWithItsNumbers)
{
    // 5 parts of 80 bytes: digits (version 2 would do), then bytes (version 5).
    const std::string parts[] = {std::string(80, '7'), std::string(80, 'a'), std::string(80, 'b'),
                                 std::string(80, 'c'), std::string(80, 'd')};
    std::string data;
    for (const std::string& part : parts) data += part;
    for (int alignment : {0, 1, 2}) {
        SCOPED_TRACE(alignment);
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        q.AppendMode = 2;
        q.SymbolCount = 5;
        q.Columns = 2;
        q.MarginLeft = 3;
        q.SetTopAlignment(static_cast<std::uint8_t>(alignment));
        q.SetBottomAlignment(static_cast<std::uint8_t>(alignment));
        q.SetData(data);
        const QImage image = RasterImage(q.RenderBitmap()).copy();
        ASSERT_TRUE(q.Completed());
        ASSERT_EQ(image.width() % 2, 0);
        ASSERT_EQ(image.height() % 3, 0);
        EXPECT_EQ(q.ActualVersion(), 5);  // the bytes' version, for the digits too
        const int cellW = image.width() / 2, cellH = image.height() / 3;
        const int band = q.GetBitmap().TextHeight("5");
        ASSERT_GT(band, 0);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const QRect cell((i % 2) * cellW, (i / 2) * cellH, cellW, cellH);
            const std::optional<TDecoded> decoded = DecodeImage(image.copy(cell));
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->Bytes, parts[i]);
            // The number above and below its own symbol.
            EXPECT_FALSE(AllPixels(image, {cell.left(), cell.top(), cellW, band}, Qt::white));
            EXPECT_FALSE(AllPixels(image, {cell.left(), cell.bottom() + 1 - band, cellW, band}, Qt::white));
        }
        EXPECT_EQ(q.TopCaption(), "");
        EXPECT_EQ(q.MarginLeft, 3);
        EXPECT_EQ(q.MinVersion(), 1);
    }
}

// Margins anywhere in the 32-bit range, and grids and captions far too large
// to draw: no overflow (the sanitizer build checks), no allocation, the last
// picture kept, and a message that says why.
TEST(Drawing, PicturesPastTheSizeLimitAreRefused)
{
    struct TCase {
        const char* Name;
        int Left, Top, Right, Bottom;
        int Symbols;
        int Columns;
        std::string Caption;
        int FontHeight;
    };
    const TCase cases[] = {
        {"right margin INT_MAX", 0, 0, INT_MAX, 0, 1, 16, "", -11},
        {"left and right INT_MAX", INT_MAX, 0, INT_MAX, 0, 1, 16, "", -11},
        {"bottom INT_MAX", 0, 0, 0, INT_MAX, 1, 16, "", -11},
        {"top and bottom INT_MAX", 0, INT_MAX, 0, INT_MAX, 1, 16, "", -11},
        {"top INT_MIN: no height", 0, INT_MIN, 0, 0, 1, 16, "", -11},
        {"left and right INT_MIN", INT_MIN, 0, INT_MIN, 0, 1, 16, "", -11},
        {"40000 pixels wide", 0, 0, 40000, 0, 1, 16, "", -11},
        {"32767 square is past the pixel budget", 0, 0, 32767 - 87, 32767 - 87, 1, 16, "", -11},
        {"1024 symbols in one row", 0, 0, 0, 0, 1024, 1024, "", -11},
        {"1024 symbols in one column", 0, 0, 0, 0, 1024, 1, "", -11},
        {"100 000 character caption", 0, 0, 0, 0, 1, 16, std::string(100000, 'W'), -11},
        {"2000 characters at 500 pixels", 0, 0, 0, 0, 1, 16, std::string(2000, 'W'), -500},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        q.SetData(std::string(2000, 'x'));
        const TRaster& raster = q.RenderBitmap();
        ASSERT_TRUE(q.Completed());
        const int width = raster.Width(), height = raster.Height();
        const std::uint8_t* const pixels = raster.Bits();

        q.MarginLeft = c.Left;
        q.MarginTop = c.Top;
        q.MarginRight = c.Right;
        q.MarginBottom = c.Bottom;
        q.SymbolCount = c.Symbols;
        q.AppendMode = c.Symbols > 1 ? 2 : 0;
        q.Columns = c.Columns;
        TFont font = q.Font();
        font.Height = c.FontHeight;
        q.SetFont(font);
        q.SetTopCaption(c.Caption);
        q.RenderBitmap();
        EXPECT_FALSE(q.Completed());
        EXPECT_NE(q.RunError().find("pixels"), std::string::npos) << q.RunError();
        EXPECT_EQ(raster.Width(), width);
        EXPECT_EQ(raster.Height(), height);
        EXPECT_EQ(raster.Bits(), pixels);
        EXPECT_EQ(q.MarginLeft, c.Left);

        // Back within bounds, the same component draws again.
        q.MarginLeft = q.MarginTop = q.MarginRight = q.MarginBottom = 0;
        q.SymbolCount = 1;
        q.SetTopCaption("");
        q.RenderBitmap();
        EXPECT_TRUE(q.Completed());
        EXPECT_TRUE(q.RunError().empty());
    }
}

// A negative margin would cut the symbol or its quiet zone (found by the
// fuzzer: a top margin of -16 put the first rows above the picture while the
// run reported success). The run stops with a message and keeps the picture.
TEST(Drawing, NegativeMarginsAreRefused)
{
    struct TCase {
        const char* Name;
        int Left, Top, Right, Bottom;
        int Symbols;
    };
    const TCase cases[] = {
        {"top -16", 0, -16, 0, 0, 1},
        {"left -1", -1, 0, 0, 0, 1},
        {"right -1", 0, 0, -1, 0, 1},
        {"bottom -1", 0, 0, 0, -1, 1},
        {"grid, right -10", 0, 0, -10, 0, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        q.SetData("margins 0123456789");
        const TRaster& raster = q.RenderBitmap();
        ASSERT_TRUE(q.Completed());
        const int width = raster.Width(), height = raster.Height();
        q.MarginLeft = c.Left;
        q.MarginTop = c.Top;
        q.MarginRight = c.Right;
        q.MarginBottom = c.Bottom;
        q.SymbolCount = c.Symbols;
        q.RenderBitmap();
        EXPECT_FALSE(q.Completed());
        EXPECT_NE(q.RunError().find("margins"), std::string::npos) << q.RunError();
        EXPECT_EQ(raster.Width(), width);
        EXPECT_EQ(raster.Height(), height);
        EXPECT_EQ(q.MarginTop, c.Top);
    }
}

// The largest picture allowed is drawn: a side of 32767 pixels.
TEST(Drawing, PictureAtTheSideLimitIsDrawn)
{
    TQRCode q;
    q.SetTextRenderer(&TestTextRenderer());
    q.SetData("ABC");
    q.MarginRight = 32767 - 87;
    q.RenderBitmap();
    ASSERT_TRUE(q.Completed());
    EXPECT_EQ(q.GetBitmap().Width(), 32767);
    EXPECT_EQ(q.GetBitmap().Height(), 87);
    EXPECT_TRUE(DecodeImage(RasterImage(q.GetBitmap()).copy(0, 0, 87, 87)));
}

// An error picture keeps its margins only while they leave a sane picture.
TEST(Drawing, ErrorPictureWithExtremeMargins)
{
    for (int margin : {INT_MAX, INT_MIN, -1000}) {
        SCOPED_TRACE(margin);
        TQRCode q;
        q.SetTextRenderer(&TestTextRenderer());
        q.SetData("ABC");
        q.RenderBitmap();
        q.Columns = 0;  // an invalid split: the error picture
        q.MarginLeft = q.MarginRight = q.MarginTop = q.MarginBottom = margin;
        const TRaster& raster = q.RenderBitmap();
        EXPECT_EQ(raster.Width(), raster.TextWidth("<<ERROR>>") + 20);
        EXPECT_EQ(raster.Height(), 3 * raster.TextHeight("<<ERROR>>"));
    }
}

// A renderer that cannot draw is a failed run with its reason, not an end
// of the process: the component keeps its own renderer, so a second
// component with a working one still draws.
TEST(Drawing, CaptionThatCannotBeDrawnFailsTheRun)
{
    class TBroken final : public TTextRenderer {
    public:
        int TextWidth(const TFont&, std::string_view) override { return 40; }
        int TextHeight(const TFont&, std::string_view) override { return 12; }
        std::string DrawText(std::uint8_t*, int, int, std::ptrdiff_t, int, int, const TFont&,
                             std::string_view) override
        {
            return "no fonts here";
        }
    } broken;
    TQRCode q;
    q.SetTextRenderer(&broken);
    q.SetBottomCaption("Bottom");
    q.SetData("ABC");
    q.RenderBitmap();
    EXPECT_FALSE(q.Completed());
    EXPECT_EQ(q.RunError(), "cannot draw the caption: no fonts here");

    TQRCode working;
    working.SetTextRenderer(&TestTextRenderer());
    working.SetBottomCaption("Bottom");
    working.SetData("ABC");
    const QImage picture = RasterImage(working.RenderBitmap());
    ASSERT_TRUE(working.Completed());
    EXPECT_GT(picture.height(), picture.width());
    EXPECT_TRUE(DecodeImage(picture));
}

}  // namespace
