// The command-line tool's logo decoders against pictures Qt writes, and
// against headers that declare a picture too large to hold: those must be
// refused from the header, before any pixel is allocated.
#include "image/LogoFile.h"
#include "tests/support/TinyGif.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Copies the encoded picture into the byte vector that DecodeLogo takes.
std::vector<std::uint8_t> Bytes(const QByteArray& data)
{
    return {data.begin(), data.end()};
}

// 40 x 24 pixels: left half red, right half blue, the top-left 8 x 8 (the
// formats with alpha) transparent.
QImage Fixture(bool alpha)
{
    // The RGB32 variant has no alpha channel, so the formats written from it come out fully
    // opaque.
    QImage image(40, 24, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y, alpha && x < 8 && y < 8 ? QColor(0, 0, 0, 0) : x < 20 ? QColor(200, 0, 0) : QColor(0, 0, 200));
    return image;
}

QByteArray Written(const QImage& image, const char* format)
{
    // GIF bytes come from TinyGif. Every other format is written by QImageWriter into an in-memory
    // buffer.
    if (qstrcmp(format, "gif") == 0) return TinyGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write adds a non-fatal test failure and still returns whatever bytes were written.
    if (!writer.write(image)) ADD_FAILURE() << format << ": " << writer.errorString().toStdString();
    return bytes;
}

QByteArray Le(std::uint32_t v, int bytes)
{
    QByteArray out;
    // Writes the low byte first, so Le(0x1234, 2) gives 0x34 0x12.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

QByteArray Be(std::uint32_t v, int bytes)
{
    QByteArray out;
    // Writes the high byte first, as PNG and JPEG store their sizes.
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
    return out;
}

std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        // This is the reflected CRC-32 that PNG uses, with polynomial 0xEDB88320 and the register
        // inverted at the start and at the end.
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

}  // namespace

TEST(LogoFile, DecodesEachFormatWithItsColoursAndAlpha)
{
    struct TCase {
        const char* Format;
        bool Alpha;     // the fixture has transparent pixels and the format keeps them
        int Tolerance;  // JPEG is lossy
    } cases[] = {{"png", true, 0}, {"jpeg", false, 40}, {"gif", true, 0}, {"bmp", false, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Format);
        TLogoImage logo;
        std::string reason;
        ASSERT_TRUE(DecodeLogo(Bytes(Written(Fixture(c.Alpha), c.Format)), logo, reason)) << reason;
        ASSERT_EQ(logo.Width, 40);
        ASSERT_EQ(logo.Height, 24);
        ASSERT_EQ(logo.Rgba.size(), 40u * 24u * 4u);
        const auto near = [&](int x, int y, int r, int g, int b, int a) {
            const std::uint8_t* p = logo.Rgba.data() + (y * 40 + x) * 4;
            EXPECT_EQ(p[3], a) << x << "," << y;
            // Colour is not compared where alpha is 0; only the alpha itself is checked.
            if (a == 0) return;
            EXPECT_LE(std::abs(p[0] - r), c.Tolerance) << x << "," << y;
            EXPECT_LE(std::abs(p[1] - g), c.Tolerance) << x << "," << y;
            EXPECT_LE(std::abs(p[2] - b), c.Tolerance) << x << "," << y;
        };
        // Rows and sides the right way round: red left, blue right, top down.
        near(12, 20, 200, 0, 0, 255);
        near(30, 3, 0, 0, 200, 255);
        near(30, 20, 0, 0, 200, 255);
        // (2,2) lies inside the transparent 8 x 8 corner.
        near(2, 2, 200, 0, 0, c.Alpha ? 0 : 255);
    }
}

TEST(LogoFile, RefusesHugeHeadersAndOtherFiles)
{
    constexpr std::uint32_t kSide = 30000;
    // Each declares 30000 x 30000 pixels (3.6 GB decoded) in a few bytes.
    const QByteArray ihdr = "IHDR" + Be(kSide, 4) + Be(kSide, 4) + QByteArray("\x08\x06\x00\x00\x00", 5);
    const QByteArray idat = "IDAT" + QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
    // Each chunk is a big-endian length, the type, the data, and a CRC over the type and the data.
    // The lengths here are 13, 8 and 0.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + Be(13, 4) + ihdr + Be(Crc32(ihdr), 4) + Be(8, 4) + idat +
                           Be(Crc32(idat), 4) + Be(0, 4) + "IEND" + Be(Crc32("IEND"), 4);
    // The GIF screen and its single image descriptor, introduced by ',', both declare kSide by
    // kSide, with sizes little-endian.
    const QByteArray gif = "GIF89a" + Le(kSide, 2) + Le(kSide, 2) + QByteArray("\x80\x00\x00", 3) + QByteArray(6, '\0') +
                           "," + Le(0, 4) + Le(kSide, 2) + Le(kSide, 2) + QByteArray("\x00\x02\x02\x4C\x01\x00\x3B", 7);
    // The 54-byte BMP header declares a 40-byte info header, the huge width and height, one plane
    // and 24 bits per pixel. It carries no pixel data at all.
    const QByteArray bmp = "BM" + Le(54, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(kSide, 4) + Le(kSide, 4) + Le(1, 2) +
                           Le(24, 2) + QByteArray(24, '\0');
    // The JPEG gives the sizes in its start-of-frame segment, after the sample precision byte and
    // before its three components.
    const QByteArray jpeg = QByteArray("\xFF\xD8", 2) + "\xFF\xC0" + Be(17, 2) + "\x08" + Be(kSide, 2) + Be(kSide, 2) +
                            QByteArray("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10) + "\xFF\xDA" + Be(12, 2) +
                            QByteArray("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10);
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Says;
    } cases[] = {
        {"PNG bomb", png, "30000 x 30000"},
        {"GIF bomb", gif, "30000 x 30000"},
        {"BMP bomb", bmp, "30000 x 30000"},
        {"JPEG bomb", jpeg, "30000 x 30000"},
        {"cut PNG", Written(Fixture(false), "png").left(60), "damaged"},
        {"SVG", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "export it as PNG"},
        {"text", "hello", "not a PNG, JPEG, GIF or BMP picture"},
        {"empty", "", "not a PNG, JPEG, GIF or BMP picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TLogoImage logo;
        logo.Width = 7;  // a failed decode leaves the logo as it was
        std::string reason;
        EXPECT_FALSE(DecodeLogo(Bytes(c.Bytes), logo, reason));
        // Only a fragment of the reason is checked, so the wording around it can change.
        EXPECT_NE(reason.find(c.Says), std::string::npos) << reason;
        EXPECT_EQ(logo.Width, 7);
    }
}
