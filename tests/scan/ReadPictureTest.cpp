// Reading codes back from picture files: every format, the refusals of bad
// files, exact non-ASCII text, light-on-dark codes, several codes, and the
// level and version reported.
#include "component/QRCode.h"
#include "image/ImageFile.h"
#include "image/Raster.h"
#include "scan/PictureFile.h"
#include "scan/ReadCodes.h"
#include "tests/support/Jpeg.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Holds the component behind a unique_ptr and renders it in the constructor, with UTF-8 as the
// code page and declared. The level is passed as an index: 2 is read back as 'Q' and 1 as 'M' in
// the tests below.
struct TSymbol {
    std::unique_ptr<TQRCode> Code = std::make_unique<TQRCode>();
    explicit TSymbol(const std::string& text, int level = 0, int minVersion = 1, int zoom = 3, TColor fore = clBlack,
                     TColor back = clWhite)
    {
        Code->CodePage = TCodePage::ForName("UTF-8");
        Code->SetDeclareUtf8(true);
        Code->SetECLevel(static_cast<std::uint8_t>(level));
        Code->SetMinVersion(minVersion);
        Code->SetZoom(zoom);
        Code->SetMonochrome(false);
        Code->SetForeColor(fore);
        Code->SetBackColor(back);
        Code->SetData(text);
        // Rendering comes after every setting, so the bitmap reflects all of them.
        Code->RenderBitmap();
    }
    TPixels Pixels() const { return Code->GetBitmap().Pixels(); }
    // A refused encoding is only a non-fatal expectation, so the test goes on with whatever bytes
    // were produced, possibly none.
    TBytes File(TImageFormat format) const
    {
        TBytes bytes;
        std::string reason;
        EXPECT_TRUE(EncodeImage(Pixels(), format, bytes, &reason)) << reason;
        return bytes;
    }
};

TBytes Jpeg(const TPixels& picture, int quality)
{
    // Three bytes per pixel, matching the component's RGB rows; the quality is passed through.
    return JpegOf(picture.Bits, picture.Width, picture.Height, picture.Stride, 3, quality);
}

// A refusal fails the expectation with its reason, yet the codes gathered so far are still
// returned, so the caller's size check reports the loss.
std::vector<TCodeRead> Read(const TBytes& bytes)
{
    std::vector<TCodeRead> codes;
    std::string reason;
    EXPECT_TRUE(ReadPictureCodes(bytes, &codes, &reason)) << reason;
    return codes;
}

TEST(ReadPicture, EveryFormatGivesTextLevelAndVersion)
{
    const TSymbol symbol("https://example.org/menu?table=12", 2, 4);
    const int version = symbol.Code->ActualVersion();
    ASSERT_EQ(version, 4);
    struct TCase {
        const char* Format;
        TBytes Bytes;
    };
    // JPEG is lossy, so its case checks that the reader copes with compression artefacts at
    // quality 75.
    const TCase cases[] = {
        {"png", symbol.File(TImageFormat::Png)},
        {"gif", symbol.File(TImageFormat::Gif)},
        {"bmp", symbol.File(TImageFormat::Bmp)},
        {"jpeg", Jpeg(symbol.Pixels(), 75)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Format);
        const auto codes = Read(c.Bytes);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].Text, "https://example.org/menu?table=12");
        EXPECT_EQ(codes[0].Level, 'Q');
        EXPECT_EQ(codes[0].Version, version);
        EXPECT_FALSE(codes[0].Inverted);
    }
}

// The version is measured from the grid, since the reader does not report
// it: small and large symbols, and one turned a quarter.
TEST(ReadPicture, VersionOverTheRange)
{
    // The one-character text is forced up to each minimum version. Seven is the first version that
    // carries the version information blocks.
    for (int version : {1, 2, 6, 7, 14, 27, 40}) {
        SCOPED_TRACE(version);
        const TSymbol symbol("v", 1, version, 3);
        ASSERT_EQ(symbol.Code->ActualVersion(), version);
        const TPixels pixels = symbol.Pixels();
        TGreyPicture grey = ToGrey(pixels);
        auto codes = ReadCodes(grey);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].Version, version);
        EXPECT_EQ(codes[0].Level, 'M');

        // A quarter turn clockwise: pixel (x, y) moves to (Height-1-y, x) in a picture whose width
        // is the old height. In a 3 x 2 picture, (0, 0) lands at (1, 0) of the 2 x 3 result.
        TGreyPicture turned;
        turned.Width = grey.Height;
        turned.Height = grey.Width;
        turned.Pixels.resize(grey.Pixels.size());
        for (int y = 0; y < grey.Height; ++y)
            for (int x = 0; x < grey.Width; ++x)
                turned.Pixels[static_cast<std::size_t>(x * turned.Width + (grey.Height - 1 - y))] =
                    grey.Pixels[static_cast<std::size_t>(y * grey.Width + x)];
        codes = ReadCodes(turned);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0].Version, version);
    }
}

// Accented and Japanese text comes back byte for byte, declared as UTF-8 or
// not; a guess of another character set would change the bytes.
TEST(ReadPicture, NonAsciiTextComesBackExactly)
{
    // Each text holds multi-byte UTF-8 sequences of two or three bytes; the third also has an
    // escaped semicolon.
    const std::string texts[] = {
        "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, \xC3\xA0 bient\xC3\xB4t",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",  // 日本語のテキスト
        "WIFI:S:Caf\xC3\xA9 \xE2\x98\x95;T:WPA;P:\xC3\xA9t\xC3\xA9\\;;;",
    };
    // Each text is read twice, with and without the UTF-8 declaration; every other setting stays
    // at its default.
    for (const std::string& text : texts)
        for (bool declare : {true, false}) {
            SCOPED_TRACE(text + (declare ? " with ECI" : " without ECI"));
            TQRCode code;
            code.CodePage = TCodePage::ForName("UTF-8");
            code.SetDeclareUtf8(declare);
            code.SetData(text);
            code.RenderBitmap();
            const auto codes = ReadCodes(ToGrey(code.GetBitmap().Pixels()));
            ASSERT_EQ(codes.size(), 1u);
            EXPECT_EQ(codes[0].Text, text);
        }
}

TEST(ReadPicture, LightOnDarkIsReadInverted)
{
    // White modules on a black background at zoom 4; the reader must flag the result as inverted.
    const TSymbol symbol("light on dark", 0, 1, 4, clWhite, clBlack);
    const auto codes = Read(symbol.File(TImageFormat::Png));
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].Text, "light on dark");
    EXPECT_TRUE(codes[0].Inverted);
    EXPECT_EQ(codes[0].Version, 1);
}

TEST(ReadPicture, SeveralCodesAreEachReported)
{
    // Different zooms, levels and versions, so the two codes also differ in area.
    const TSymbol small("small one", 0, 1, 3), large("the larger one", 1, 3, 6);
    const TGreyPicture a = ToGrey(small.Pixels()), b = ToGrey(large.Pixels());
    TGreyPicture both;
    // The 40 extra columns give a margin of 10 on the left, a gap of 20 between the codes and a
    // margin of 10 on the right.
    both.Width = a.Width + b.Width + 40;
    both.Height = std::max(a.Height, b.Height) + 40;
    // White fill, so the gaps and margins read as background.
    both.Pixels.assign(static_cast<std::size_t>(both.Width * both.Height), 255);
    auto paste = [&](const TGreyPicture& p, int left, int top) {
        for (int y = 0; y < p.Height; ++y)
            std::copy_n(&p.Pixels[static_cast<std::size_t>(y * p.Width)], p.Width,
                        &both.Pixels[static_cast<std::size_t>((top + y) * both.Width + left)]);
    };
    paste(a, 10, 20);
    paste(b, a.Width + 30, 10);
    const auto codes = ReadCodes(both);
    ASSERT_EQ(codes.size(), 2u);
    // The order in which codes are reported is not fixed, so each is picked by its text.
    const bool firstSmall = codes[0].Text == "small one";
    const TCodeRead& s = codes[firstSmall ? 0 : 1];
    const TCodeRead& l = codes[firstSmall ? 1 : 0];
    EXPECT_EQ(s.Text, "small one");
    EXPECT_EQ(l.Text, "the larger one");
    EXPECT_EQ(s.Version, 1);
    EXPECT_EQ(l.Version, 3);
    EXPECT_LT(s.Area, l.Area);
}

TEST(ReadPicture, PictureWithoutCodeReadsAsNone)
{
    // A uniform grey picture gives an empty list, not a failure.
    TGreyPicture blank;
    blank.Width = 200;
    blank.Height = 100;
    blank.Pixels.assign(200 * 100, 200);
    EXPECT_TRUE(ReadCodes(blank).empty());
}

// A PNG of the given size: signature and IHDR with a valid CRC, then an
// IDAT that holds nothing; enough for the size to be read.
TBytes PngHeader(std::uint32_t width, std::uint32_t height)
{
    TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto put32 = [&](std::uint32_t v) {
        for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // Each chunk is a length, a type, the data, then a CRC over the type and data only, which is
    // why start is taken after the length.
    auto chunk = [&](const char* type, const TBytes& data) {
        put32(static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put32(static_cast<std::uint32_t>(crc32(0, &png[start], static_cast<uInt>(png.size() - start))));
    };
    TBytes ihdr;
    for (std::uint32_t v : {width, height})
        for (int shift : {24, 16, 8, 0}) ihdr.push_back(static_cast<std::uint8_t>(v >> shift));
    // Bit depth 8, colour type 0, then compression, filter and interlace all 0.
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
    chunk("IHDR", ihdr);
    // A zlib stream of one empty deflate block with the Adler-32 of nothing, so the file
    // decompresses to no pixel rows at all. The expected size reason can only come from the
    // header.
    chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return png;
}

// Copies the characters without any terminator.
TBytes Text(std::string_view text) { return TBytes(text.begin(), text.end()); }

TEST(ReadPicture, BadFilesAreRefusedWithAReason)
{
    const TSymbol symbol("refusals");
    const TBytes png = symbol.File(TImageFormat::Png);
    const TBytes bmp = symbol.File(TImageFormat::Bmp);
    // Cut at half its length, somewhere inside the chunks.
    TBytes truncatedPng(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    TBytes corruptPng = png;
    // XOR with 0x55 always changes the byte.
    corruptPng[png.size() / 2] ^= 0x55;  // inside the pixel data: its CRC no longer matches
    TBytes hugeBmp = bmp;
    // In the BMP info header the width sits at offset 18 and the height at 22, as little-endian
    // 32-bit values. 0x0000EA60 is 60000.
    for (std::size_t at : {18u, 22u}) {  // width and height 60000
        hugeBmp[at] = 0x60;
        hugeBmp[at + 1] = 0xEA;
        hugeBmp[at + 2] = 0;
        hugeBmp[at + 3] = 0;
    }
    // The first 200 bytes: the headers survive but the rows are cut short.
    TBytes shortBmp(bmp.begin(), bmp.begin() + 200);
    // Screen 65535 x 65535, no colour table.
    const TBytes hugeGif = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ';'};
    TBytes hugeJpeg = Jpeg(symbol.Pixels(), 90);
    // The first frame header (SOF0) holds height and width after its marker.
    for (std::size_t i = 2; i + 8 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            // After FF C0 come a two-byte length and a precision byte, then the height at +5 and
            // the width at +7, both big-endian 0xEA60.
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0xEA;
            hugeJpeg[i + 6] = hugeJpeg[i + 8] = 0x60;
            break;
        }
    const char* svg =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"100\">"
        "<image xlink:href=\"http://127.0.0.1:9/qr.png\" width=\"100\" height=\"100\"/></svg>";
    struct TCase {
        const char* Name;
        TBytes Bytes;
        const char* Reason;  // a part of the reason
    };
    // Each reason needs only to contain the listed text, not to equal it.
    const TCase cases[] = {
        {"zero bytes", {}, "empty"},
        {"text", Text("hello, not a picture\n"), "not a PNG, JPEG, GIF or BMP"},
        {"SVG with an external picture", Text(svg), "SVG"},
        {"truncated PNG", truncatedPng, "PNG is damaged"},
        {"corrupt PNG", corruptPng, "PNG is damaged"},
        {"PNG header of 50000 x 50000", PngHeader(50000, 50000), "50000 x 50000 pixels"},
        {"BMP of 60000 x 60000", hugeBmp, "60000 x 60000 pixels"},
        {"truncated BMP", shortBmp, "BMP is damaged"},
        {"GIF screen of 65535 x 65535", hugeGif, "65535 x 65535 pixels"},
        {"JPEG of 60000 x 60000", hugeJpeg, "60000 x 60000 pixels"},
        {"JPEG header only", TBytes(hugeJpeg.begin(), hugeJpeg.begin() + 20), "JPEG is damaged"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGreyPicture picture;
        std::string reason;
        // DecodePicture is called directly, so the test sees the reason behind each refusal and
        // not a reading of codes.
        EXPECT_FALSE(DecodePicture(c.Bytes, &picture, &reason));
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
        // A refused file leaves the output picture without pixels.
        EXPECT_TRUE(picture.Pixels.empty());
    }
}

}  // namespace
