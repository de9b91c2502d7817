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
    const int x0 = ModuleLeft();
    const int y0 = ModuleTop();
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
    if (!FTopCaption.empty()) raster.TextOut(CaptionLeft(true), CaptionTop(true), FTopCaption);
    if (!FBottomCaption.empty()) raster.TextOut(CaptionLeft(false), CaptionTop(false), FBottomCaption);
}

int TQRCode::CaptionLeft(bool top) const
{
    const int cellWidth = SymbolWidth() + MarginLeft + MarginRight;
    return top ? CaptionX(FTopAlignment, cellWidth, TopCaptionWidth)
               : CaptionX(FBottomAlignment, cellWidth, BottomCaptionWidth);
}

int TQRCode::CaptionTop(bool top) const
{
    if (top) return MarginTop;
    return (FBitmap ? FBitmap->Height() : GridHeight() + TopCaptionHeight + BottomCaptionHeight) - BottomCaptionHeight;
}

TSymbolPicture TQRCode::Picture() const
{
    TSymbolPicture picture;
    if (!FBitmap) return picture;
    const TRaster& raster = *FBitmap;
    picture.Width = raster.Width();
    picture.Height = raster.Height();
    picture.Zoom = FZoom;
    picture.Fore = FForeColor;
    picture.Back = FBackColor;
    if (!HasData() || !FCompleted) return picture;
    picture.Left = ModuleLeft();
    picture.Top = ModuleTop();
    picture.Modules = Size();
    picture.Dark.resize(static_cast<std::size_t>(picture.Modules * picture.Modules));
    for (int r = 0; r < picture.Modules; ++r)
        for (int c = 0; c < picture.Modules; ++c)
            picture.Dark[static_cast<std::size_t>(r * picture.Modules + c)] = IsDark(r, c) ? 1 : 0;
    const auto addCaption = [&](bool top, const std::string& text, int width, int height) {
        if (text.empty()) return;
        TPictureCaption caption;
        caption.Text = text;
        caption.X = CaptionLeft(top);
        caption.Y = CaptionTop(top);
        caption.Width = width - kCaptionPadding;
        caption.Height = height;
        TTextFacts facts = raster.TextFacts();
        caption.Ascent = facts.Ascent;
        caption.PixelSize = facts.PixelSize;
        caption.Font = raster.Font();
        caption.PostScriptName = std::move(facts.PostScriptName);
        picture.Captions.push_back(std::move(caption));
    };
    addCaption(true, FTopCaption, TopCaptionWidth, TopCaptionHeight);
    addCaption(false, FBottomCaption, BottomCaptionWidth, BottomCaptionHeight);
    return picture;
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
