// Drawing of TQRCode: the picture is sized for the grid of symbols and their
// caption bands, the dark modules are painted as one rectangle per
// horizontal run, and the captions go above or below. Light modules and the
// four-module quiet zone keep the background of the cleared raster.
#include "encoder/QRCode.h"
#include "image/Raster.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCaptionPadding = 10;  // added to every caption width
constexpr int kMinCaptionX = 5;      // left edge of a caption that would not fit
constexpr const char* kErrorText = "<<ERROR>>";
constexpr int kErrorInset = 10;      // the error text's distance from the top-left corner

// x of a caption in a cell of the given width: 1 right, 2 centre, else left;
// a caption that does not fit starts at 5.
int CaptionX(int alignment, int cellWidth, int captionWidth)
{
    int x = 0;
    if (alignment == 1)
        x = cellWidth - captionWidth;
    else if (alignment == 2)
        x = (cellWidth - captionWidth) / 2;
    return x <= 0 ? kMinCaptionX : x;
}

}  // namespace

void TQRCode::ResizeBitmap(int width, int height)
{
    TRaster& raster = GetBitmap();
    raster.SetPixelFormat24();
    raster.SetBrushColor(FBackColor);
    raster.SetSize(width, height);
}

void TQRCode::SizePicture()
{
    if (SymbolIndex != 1) return;
    TRaster& raster = GetBitmap();
    TopCaptionWidth = TopCaptionHeight = BottomCaptionWidth = BottomCaptionHeight = 0;
    if (!FTopCaption.empty()) {
        TopCaptionWidth = raster.TextWidth(FTopCaption) + kCaptionPadding;
        TopCaptionHeight = raster.TextHeight(FTopCaption);
    }
    if (!FBottomCaption.empty()) {
        BottomCaptionWidth = raster.TextWidth(FBottomCaption) + kCaptionPadding;
        BottomCaptionHeight = raster.TextHeight(FBottomCaption);
    }
    ResizeBitmap(std::max({GridWidth(), TopCaptionWidth, BottomCaptionWidth}),
                 GridHeight() + TopCaptionHeight + BottomCaptionHeight);
}

void TQRCode::DrawModules()
{
    if (!HasData()) return;
    TRaster& raster = GetBitmap();
    const int zoom = FZoom;
    const int x0 = QuietZonePixels() + MarginLeft;
    const int y0 = QuietZonePixels() + MarginTop + TopCaptionHeight;
    const int n = Size();
    raster.SetBrushColor(FForeColor);
    const int width = raster.Width(), height = raster.Height();
    if (raster.IsEmpty() || x0 < 0 || x0 >= width) return;  // negative margins are not drawn
    // Each run of dark modules is one rectangle. It is painted into the
    // first pixel row of its module row; the finished row is then copied to
    // the module's other pixel rows, which costs one copy per pixel row
    // instead of one per rectangle and row.
    const int right = std::min(x0 + n * zoom, width);
    const size_t spanBytes = static_cast<size_t>(right - x0) * 3;
    std::uint8_t* const pixels = raster.Bits();
    const std::ptrdiff_t stride = raster.Stride();
    for (int r = 0; r < n; ++r) {
        const int top = y0 + r * zoom;
        if (top < 0) continue;
        if (top >= height) break;
        const std::uint8_t* row = ModuleMatrix.data() + r * kMaxSymbolSize;
        std::uint8_t* const first = pixels + top * stride;
        bool painted = false;
        int c = 0;
        while (c < n) {
            while (c < n && !(row[c] & kDarkBit)) ++c;
            if (c == n) break;
            const int a = c;
            while (c < n && (row[c] & kDarkBit)) ++c;
            const int from = x0 + a * zoom;
            if (from >= right) break;
            TRaster::FillPixels(first, std::max(from, 0), std::min(x0 + c * zoom, right), FForeColor);
            painted = true;
        }
        if (!painted) continue;
        for (int y = top + 1; y < top + zoom && y < height; ++y)
            std::memcpy(pixels + y * stride + x0 * 3, first + x0 * 3, spanBytes);
    }
}

void TQRCode::DrawCaptions()
{
    if (!HasData() || (FTopCaption.empty() && FBottomCaption.empty())) return;
    TRaster& raster = GetBitmap();
    raster.SetBrushColor(FBackColor);
    const int cellWidth = SymbolWidth() + MarginLeft + MarginRight;
    if (!FTopCaption.empty())
        raster.TextOut(CaptionX(FTopAlignment, cellWidth, TopCaptionWidth), MarginTop, FTopCaption);
    if (!FBottomCaption.empty())
        raster.TextOut(CaptionX(FBottomAlignment, cellWidth, BottomCaptionWidth),
                       raster.Height() - BottomCaptionHeight, FBottomCaption);
}

void TQRCode::DrawErrorPicture()
{
    if (InErrorPicture || !FBitmap) return;
    InErrorPicture = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{InErrorPicture};
    TRaster& raster = *FBitmap;
    const int width = raster.TextWidth(kErrorText);
    const int height = raster.TextHeight(kErrorText);
    ResizeBitmap(width + MarginLeft + MarginRight + 2 * kErrorInset, 3 * height + MarginTop + MarginBottom);
    raster.TextOut(kErrorInset, kErrorInset, kErrorText);
}
