// The PNG writer: a picture of at most 256 colours becomes a palette image
// of the smallest bit depth, any other a 24-bit one, and either way the file
// holds exactly the picture's pixels (read back by Qt's PNG reader).
#include "component/QRCode.h"
#include "image/ImageFile.h"
#include "image/Raster.h"
#include "tests/support/PngCheck.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture of `colors` distinct colours (each appears when there are enough
// pixels; 7 shares no factor with the counts used), spread so every row and
// the partly filled last byte of a packed row see several of them.
struct TTestPicture {
    std::vector<std::uint8_t> Bytes;
    int Width, Height;
    std::ptrdiff_t Stride;

    TTestPicture(int width, int height, int colors) : Width(width), Height(height), Stride(width * 3 + 5)
    {
        Bytes.assign(static_cast<size_t>(Stride * height), 0xEE);  // padding that must not leak in
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int k = (y * width + x) * 7 % colors;
                std::uint8_t* p = &Bytes[static_cast<size_t>(y * Stride + x * 3)];
                p[0] = static_cast<std::uint8_t>(k & 0xFF);
                p[1] = static_cast<std::uint8_t>(255 - (k >> 8));
                p[2] = static_cast<std::uint8_t>(k * 37);
            }
    }
    TPixels Pixels() const { return {Bytes.data(), Width, Height, Stride}; }
};

constexpr int kPalette = 3, kRgb = 2;  // PNG colour types

TEST(Png, PaletteOfTheSmallestDepthWithTheSamePixels)
{
    struct TCase {
        const char* Name;
        int Width, Height, Colors;
        int Depth, ColorType;
    };
    const TCase cases[] = {
        {"one colour", 3, 2, 1, 1, kPalette},
        {"two colours, width 1", 1, 9, 2, 1, kPalette},
        {"two colours, row ends mid-byte", 13, 5, 2, 1, kPalette},
        {"three colours", 7, 4, 3, 2, kPalette},
        {"four colours, width 5", 5, 5, 4, 2, kPalette},
        {"five colours", 11, 3, 5, 4, kPalette},
        {"sixteen colours", 9, 9, 16, 4, kPalette},
        {"seventeen colours", 3, 17, 17, 8, kPalette},
        {"256 colours", 64, 64, 256, 8, kPalette},
        {"257 colours: full colour", 64, 64, 257, 8, kRgb},
        {"many colours", 200, 100, 5000, 8, kRgb},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTestPicture picture(c.Width, c.Height, c.Colors);
        std::vector<std::uint8_t> png;
        std::string reason;
        ASSERT_TRUE(EncodePng(picture.Pixels(), png, &reason)) << reason;
        const THeader h = ReadHeader(png);
        EXPECT_EQ(h.Width, c.Width);
        EXPECT_EQ(h.Height, c.Height);
        EXPECT_EQ(h.Depth, c.Depth);
        EXPECT_EQ(h.ColorType, c.ColorType);
        EXPECT_EQ(DifferingPixels(png, picture.Pixels()), 0);
    }
}

// A picture the component laid out without drawing it is written from its
// geometry: every format gives the same bytes as from the drawn pixels.
// Margins that would clip the symbol or leave it out are refused alike.
TEST(Png, PictureFromGeometryIsTheDrawnPicture)
{
    struct TCase {
        const char* Name;
        const char* Data;
        int Zoom;
        std::int32_t Left, Top, Right, Bottom;
        TColor Fore, Back;
        bool Transparent;
        int Quiet = 4;
        std::uint8_t ForeAlpha = 0xFF, BackAlpha = 0xFF;
    };
    const TCase cases[] = {
        {"plain, version 1", "HELLO", 3, 0, 0, 0, 0, clBlack, clWhite, false},
        {"version 40 at zoom 1", nullptr, 1, 0, 0, 0, 0, clBlack, clWhite, false},
        {"red on yellow with margins, transparent", "https://example.com", 5, 7, 3, 11, 2, 0x0000FF, 0x00FFFF, true},
        {"symbol cut at the right and bottom", "HELLO", 4, 0, 0, -30, -20, clBlack, clWhite, false},
        {"symbol starting above the picture", "HELLO", 4, 0, -10, 0, 0, clBlack, clWhite, false},
        {"symbol starting left of the picture: none drawn", "HELLO", 4, -5, 0, 40, 0, clBlack, clWhite, false},
        {"grey on grey", "12345678901234567890", 2, 1, 1, 1, 1, 0x404040, 0xC0C0C0, false},
        {"no quiet zone", "HELLO", 3, 0, 0, 0, 0, clBlack, clWhite, false, 0},
        {"wide quiet zone, colours with alpha", "HELLO", 2, 1, 2, 3, 4, 0x0000FF, 0x00FFFF, false, 10, 0x80, 0x40},
    };
    const TImageFormat formats[] = {TImageFormat::Png, TImageFormat::Gif, TImageFormat::Bmp};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode drawn, laidOut;
        laidOut.SetGeometryOnly(true);
        for (TQRCode* code : {&drawn, &laidOut}) {
            code->SetMonochrome(false);
            code->SetForeColor(c.Fore);
            code->SetBackColor(c.Back);
            code->SetZoom(c.Zoom);
            code->SetQuietZone(c.Quiet);
            code->MarginLeft = c.Left;
            code->MarginTop = c.Top;
            code->MarginRight = c.Right;
            code->MarginBottom = c.Bottom;
            code->SetData(c.Data != nullptr ? std::string(c.Data) : std::string(2953, 'x'));
            code->RenderBitmap();
        }
        if (c.Left < 0 || c.Top < 0 || c.Right < 0 || c.Bottom < 0) {
            EXPECT_FALSE(drawn.Completed());
            EXPECT_FALSE(laidOut.Completed());
            EXPECT_NE(drawn.RunError().find("margins"), std::string::npos) << drawn.RunError();
            EXPECT_EQ(laidOut.RunError(), drawn.RunError());
            continue;
        }
        ASSERT_TRUE(drawn.Completed());
        ASSERT_TRUE(laidOut.Completed());
        EXPECT_TRUE(laidOut.GetBitmap().IsEmpty());
        const TSymbolPicture drawnGeometry = drawn.Picture(), geometry = laidOut.Picture();
        EXPECT_EQ(geometry.Width, drawnGeometry.Width);
        EXPECT_EQ(geometry.Height, drawnGeometry.Height);
        TVectorOptions options;
        options.Transparent = c.Transparent;
        options.ForeAlpha = c.ForeAlpha;
        options.BackAlpha = c.BackAlpha;
        for (TImageFormat format : formats) {
            SCOPED_TRACE(static_cast<int>(format));
            std::vector<std::uint8_t> fromPixels, fromGeometry;
            ASSERT_TRUE(EncodePicture(drawn.GetBitmap().Pixels(), &drawnGeometry, format, options, fromPixels, nullptr));
            ASSERT_TRUE(EncodePicture(TPixels{}, &geometry, format, options, fromGeometry, nullptr));
            EXPECT_TRUE(fromPixels == fromGeometry);
        }
    }
}

// Colours with alpha: the background's and the modules' pixels get their
// opacity, every other colour stays opaque; in the palette when there is
// one, else in RGBA rows.
TEST(Png, ColoursWithAlpha)
{
    for (int colors : {3, 300}) {
        SCOPED_TRACE(colors);
        const TTestPicture picture(40, 20, colors);
        // Colour 0 (first pixel) as the background, colour 7 (second) as the modules.
        const std::uint8_t* first = picture.Pixels().Row(0);
        const auto colour = [](const std::uint8_t* p) { return TColor(p[0] | p[1] << 8 | p[2] << 16); };
        TRasterExtras extras;
        extras.TransparentColor = colour(first);
        extras.ForeColor = colour(first + 3);
        extras.BackAlpha = 0x40;
        extras.ForeAlpha = 0x80;
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(EncodePng(picture.Pixels(), png, nullptr, extras));
        EXPECT_EQ(ReadHeader(png).ColorType, colors <= 256 ? kPalette : 6);
        EXPECT_EQ(DifferingPixels(png, picture.Pixels()), 0);
        const QImage back = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG").convertToFormat(QImage::Format_ARGB32);
        int wrong = 0;
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x) {
                const TColor c = colour(picture.Pixels().Row(y) + 3 * x);
                const int expected = c == extras.TransparentColor ? 0x40 : c == extras.ForeColor ? 0x80 : 0xFF;
                wrong += qAlpha(back.pixel(x, y)) != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
