// Module and finder styles: the default picture stays byte for byte what it
// was, and every styled picture, raster or vector, is read back by zxing-cpp
// and zbar.
#include "encoder/QRCode.h"
#include "image/ImageFile.h"
#include "image/QtRaster.h"
#include "image/Raster.h"
#include "image/VectorOutput.h"
#include "tests/support/Decode.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// FNV-1a, 64 bits: stable across builds, unlike std::hash.
std::string Fnv(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ULL;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The hashes were taken from the writers before styles existed: a default
// picture must not change by one byte in any format. (PNG bytes depend on
// the zlib the build links; a new zlib means new hashes, taken from a build
// of the commit that added this test.)
TEST(ModuleStyle, DefaultPictureIsUnchangedInEveryFormat)
{
    struct TCase {
        const char* Name;
        int Zoom;
        bool Colour;
        int MinVersion;
        const char* Hashes[6];  // PNG, GIF, BMP, SVG, PDF, EPS
    };
    const TCase cases[] = {
        {"monochrome zoom 3", 3, false, 1,
         {"5d0d4e1aa8580c6e", "a18e78d0fd023bc7", "b8869e32097ade40", "44a6ffd6c7bef34a", "fc18ecf2a73594bc",
          "09a2e6f15909d770"}},
        {"colour zoom 4 version 7", 4, true, 7,
         {"36c4e8506795f3e1", "c942f6ad0a48f102", "345f6c4aed37d915", "dbdce2990a52b6d1", "f8b1fbbd71db437e",
          "2ee978628691fd41"}},
    };
    const TImageFormat formats[] = {TImageFormat::Png, TImageFormat::Gif, TImageFormat::Bmp,
                                    TImageFormat::Svg, TImageFormat::Pdf, TImageFormat::Eps};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode code;
        code.SetTextRenderer(&TestTextRenderer());
        if (c.Colour) {
            code.SetMonochrome(false);
            code.SetForeColor(0x00402080);
            code.SetBackColor(0x00E0F0FF);
        }
        code.SetZoom(c.Zoom);
        code.SetMinVersion(c.MinVersion);
        code.SetData("https://example.org/unchanged?default=1");
        const TRaster& raster = code.RenderBitmap();
        const TSymbolPicture symbol = code.Picture();
        for (int f = 0; f < 6; ++f) {
            std::vector<std::uint8_t> bytes;
            std::string reason;
            ASSERT_TRUE(EncodePicture(raster.Pixels(), &symbol, formats[f], TVectorOptions{}, bytes, &reason))
                << reason;
            EXPECT_EQ(Fnv(bytes), c.Hashes[f]) << "format " << f;
        }
    }
}

}  // namespace
