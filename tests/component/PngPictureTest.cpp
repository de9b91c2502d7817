// The component's pictures through the PNG writer; its captions need Qt's
// fonts, so this runs with the GUI application of the component's tests.
#include "component/QRCode.h"
#include "image/ImageFile.h"
#include "image/Raster.h"
#include "tests/support/PngCheck.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pictures the program writes: a symbol is a 1-bit file, a symbol with
// a smoothed caption in colour still holds every shade exactly.
TEST(Png, SymbolPictures)
{
    struct TCase {
        const char* Name;
        TColor Fore, Back;
        const char* Caption;
        int Depth;  // 0: any
    };
    const TCase cases[] = {
        {"black on white, version 40", clBlack, clWhite, "", 1},
        {"red on yellow with a caption", 0x0000FF, 0x00FFFF, "Caption", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQRCode code;
        code.SetTextRenderer(&TestTextRenderer());
        code.SetMonochrome(false);
        code.SetForeColor(c.Fore);
        code.SetBackColor(c.Back);
        code.SetBottomCaption(c.Caption);
        code.SetData(c.Depth == 1 ? std::string(2953, 'x') : std::string("https://example.com"));
        const TPixels pixels = code.RenderBitmap().Pixels();
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels, png, nullptr));
        if (c.Depth != 0) {
            EXPECT_EQ(ReadHeader(png).Depth, c.Depth);
        }
        EXPECT_EQ(DifferingPixels(png, pixels), 0);
    }
}

}  // namespace
