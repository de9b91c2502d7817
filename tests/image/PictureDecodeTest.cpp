// The Windows bitmap reading that the logo reader and the scanner's picture
// reader share: each header fault gives its own reason, and the rows come
// out top first in either storage order.
#include "image/PictureDecode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

void Put(TBytes& b, std::uint32_t value, int bytes)
{
    // Appends value little-endian in the given number of bytes, as BMP stores every field.
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The defaults describe a 2 x 2, 24-bit, uncompressed bitmap with a 40-byte info header. Pixels is
// empty by default, so a readable case must supply its own rows.
struct TBmp {
    std::int32_t Width = 2;
    std::int32_t Height = 2;
    std::uint32_t Bits = 24;
    std::uint32_t Compression = 0;
    std::uint32_t InfoSize = 40;
    TBytes Table = {};   // B, G, R, 0 each
    TBytes Pixels = {};  // rows as stored, padded to 4 bytes
};

TBytes Bytes(const TBmp& bmp)
{
    TBytes b = {'B', 'M'};
    // The pixel offset is the 14-byte file header plus the info header plus the colour table. For
    // the defaults that is 54.
    const auto pixelsAt = static_cast<std::uint32_t>(14 + bmp.InfoSize + bmp.Table.size());
    Put(b, pixelsAt + static_cast<std::uint32_t>(bmp.Pixels.size()), 4);
    Put(b, 0, 4);
    Put(b, pixelsAt, 4);
    Put(b, bmp.InfoSize, 4);
    Put(b, static_cast<std::uint32_t>(bmp.Width), 4);
    Put(b, static_cast<std::uint32_t>(bmp.Height), 4);
    Put(b, 1, 2);
    Put(b, bmp.Bits, 2);
    Put(b, bmp.Compression, 4);
    Put(b, static_cast<std::uint32_t>(bmp.Pixels.size()), 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    // The colour count is the table size divided by 4, because each entry is 4 bytes.
    Put(b, static_cast<std::uint32_t>(bmp.Table.size() / 4), 4);
    Put(b, 0, 4);
    // With InfoSize 12 this cuts the written fields back to 26 bytes, ending after the height.
    // Planes, bits and everything after them are lost.
    b.resize(14 + bmp.InfoSize);  // an info header past 40 bytes holds zeros here
    b.insert(b.end(), bmp.Table.begin(), bmp.Table.end());
    b.insert(b.end(), bmp.Pixels.begin(), bmp.Pixels.end());
    return b;
}

// Header, format and layout in the order both readers take them; the size
// limit, which sits between them, is each reader's own.
std::string Refusal(const TBytes& bytes)
{
    TBmpLayout bmp;
    std::string reason;
    if (!ReadBmpHeader(bytes, bmp, reason)) return reason;
    // An empty string from BmpFormatRefusal means the format is accepted. "it" is the word the
    // reasons use for the picture.
    reason = BmpFormatRefusal(bmp, "it");
    if (!reason.empty()) return reason;
    if (!ReadBmpLayout(bytes, bmp, reason)) return reason;
    return "read";
}

TEST(PictureDecode, DamagedOrUnreadBitmapsSayWhy)
{
    // Two rows of 2 x 3 bytes, each padded from 6 to 8, make 16 pixel bytes. The whole file is 54
    // + 16 = 70 bytes.
    const TBmp good{.Pixels = TBytes(16, 0)};
    const TBytes whole = Bytes(good);
    TBytes pixelsPastEnd = whole;
    // Byte 10 is the lowest byte of the pixel-offset field, so the offset becomes 255, past the
    // 70-byte file.
    pixelsPastEnd[10] = 0xFF;  // the pixels' offset
    TBmp core = good;
    core.InfoSize = 12;  // the old OS/2 header
    // 3 x 1 at 4 bits, two colours: the table ends at 62, the pixels at 66.
    const TBytes indexed = Bytes({.Width = 3, .Height = 1, .Bits = 4, .Table = TBytes(8, 0), .Pixels = TBytes(4, 0)});
    struct TCase {
        const char* Name;
        TBytes Bytes;
        std::string Says;
    };
    // The 29-byte cut ends before the 54-byte header does. The 40-byte cut keeps the info size
    // field but not the 40 bytes it declares. Height INT32_MIN counts as having no pixels. Bit
    // fields are read at 32 bits but refused at 16, and 58 bytes stop short of the table's end at
    // 62.
    const TCase cases[] = {
        {"the readable fixture", whole, "read"},
        {"cut inside the header", TBytes(whole.begin(), whole.begin() + 29), "the BMP is damaged: it ends inside its header"},
        {"core header", Bytes(core), "the BMP is damaged: its header is not a Windows bitmap header"},
        {"info size past the end", TBytes(whole.begin(), whole.begin() + 40),
         "the BMP is damaged: its header is not a Windows bitmap header"},
        {"width 0", Bytes({.Width = 0}), "the BMP is damaged: it has no pixels"},
        {"height 0", Bytes({.Height = 0}), "the BMP is damaged: it has no pixels"},
        {"height INT32_MIN", Bytes({.Height = INT32_MIN}), "the BMP is damaged: it has no pixels"},
        {"RLE8", Bytes({.Bits = 8, .Compression = 1}), "compressed BMP files are not read; save it as PNG"},
        {"bit fields of 16 bits", Bytes({.Bits = 16, .Compression = 3}), "compressed BMP files are not read; save it as PNG"},
        {"bit fields of 32 bits", Bytes({.Bits = 32, .Compression = 3, .Pixels = TBytes(16, 0)}), "read"},
        {"16 bits", Bytes({.Bits = 16}), "BMP files of 16 bits per pixel are not read; save it as PNG"},
        {"colour table cut short", TBytes(indexed.begin(), indexed.begin() + 58),
         "the BMP is damaged: its colour table is cut short"},
        {"4 bits, whole", indexed, "read"},
        {"pixels cut short", TBytes(whole.begin(), whole.end() - 1), "the BMP is damaged: its pixels are cut short"},
        {"pixels' offset past the end", pixelsPastEnd, "the BMP is damaged: its pixels are cut short"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Refusal(c.Bytes), c.Says);
    }
}

TEST(PictureDecode, BitmapRowsComeTopFirstInTheirColours)
{
    // 3 x 2 at 4 bits: indices 0, 1, 2 in the top row, 2, 1, 0 below it.
    const TBytes table = {0, 0, 0, 0, /**/ 255, 0, 0, 0, /**/ 0, 0, 255, 0};  // black, blue, red
    // Each 4-bit row packs the high nibble first and pads to 4 bytes: 0x01, 0x20 hold indices 0,
    // 1, 2, and 0x21, 0x00 hold 2, 1, 0.
    const TBytes topRow = {0x01, 0x20, 0, 0}, bottomRow = {0x21, 0x00, 0, 0};
    struct TCase {
        const char* Name;
        TBmp Bmp;
    };
    // A positive height stores the bottom row first. A negative one, as in the top-down case,
    // stores the top row first.
    TBytes bottomUp = bottomRow, topDown = topRow;
    bottomUp.insert(bottomUp.end(), topRow.begin(), topRow.end());
    topDown.insert(topDown.end(), bottomRow.begin(), bottomRow.end());
    const TCase cases[] = {
        {"bottom-up", {.Width = 3, .Height = 2, .Bits = 4, .Table = table, .Pixels = bottomUp}},
        {"top-down", {.Width = 3, .Height = -2, .Bits = 4, .Table = table, .Pixels = topDown}},
    };
    // y = 0 is the top row, read as RGBA with the table's B, G, R order turned around.
    const std::uint8_t want[2][3][4] = {{{0, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}},
                                        {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes bytes = Bytes(c.Bmp);
        TBmpLayout bmp;
        std::string reason;
        ASSERT_TRUE(ReadBmpHeader(bytes, bmp, reason) && ReadBmpLayout(bytes, bmp, reason)) << reason;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                std::uint8_t rgba[4];
                // BmpRow counts y from the top in either storage order, and BmpPixel turns the
                // indexed pixel into RGBA.
                BmpPixel(bmp, BmpRow(bytes, bmp, y), x, rgba);
                EXPECT_EQ(TBytes(rgba, rgba + 4), TBytes(want[y][x], want[y][x] + 4)) << "at " << x << ", " << y;
            }
    }
}

// The fourth byte of a 32-bit pixel is alpha only when some pixel sets it.
TEST(PictureDecode, BitmapAlphaCountsOnlyWhenUsed)
{
    for (const std::uint8_t alpha : {0, 128}) {
        SCOPED_TRACE(int{alpha});
        // Only the second pixel's fourth byte changes between the two runs.
        const TBytes bytes = Bytes({.Width = 2, .Height = 1, .Bits = 32, .Pixels = {10, 20, 30, 0, 40, 50, 60, alpha}});
        TBmpLayout bmp;
        std::string reason;
        ASSERT_TRUE(ReadBmpHeader(bytes, bmp, reason) && ReadBmpLayout(bytes, bmp, reason)) << reason;
        std::uint8_t first[4], second[4];
        BmpPixel(bmp, BmpRow(bytes, bmp, 0), 0, first);
        BmpPixel(bmp, BmpRow(bytes, bmp, 0), 1, second);
        // With every fourth byte 0, both pixels come out opaque. Once one pixel sets 128, the
        // first pixel's 0 is read as full transparency. The channels come back in R, G, B order:
        // 10, 20, 30 become 30, 20, 10.
        EXPECT_EQ(TBytes(first, first + 4), (TBytes{30, 20, 10, static_cast<std::uint8_t>(alpha ? 0 : 255)}));
        EXPECT_EQ(TBytes(second, second + 4), (TBytes{60, 50, 40, static_cast<std::uint8_t>(alpha ? alpha : 255)}));
    }
}

}  // namespace
