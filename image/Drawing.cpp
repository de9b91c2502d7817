// Drawing of TQRCode: the picture is sized for the grid of symbols and their
// caption bands, the dark modules are painted as one rectangle per
// horizontal run, and the captions go above or below. Light modules and the
// quiet zone (four modules unless the host sets another) keep the background
// of the cleared raster.
#include "encoder/QRCode.h"
#include "image/Raster.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <cstring>

namespace {

constexpr int kCaptionPadding = 10;  // added to every caption width
constexpr int kMinCaptionX = 5;      // left edge of a caption that would not fit
constexpr const char* kErrorText = "<<ERROR>>";
constexpr int kErrorInset = 10;      // the error text's distance from the top-left corner

// x of a caption in a cell of the given width: 1 right, 2 centre, else left;
// a caption that does not fit starts at 5.
int CaptionX(int alignment, std::int64_t cellWidth, std::int64_t captionWidth)
{
    std::int64_t x = 0;
    if (alignment == 1)
        x = cellWidth - captionWidth;
    else if (alignment == 2)
        x = (cellWidth - captionWidth) / 2;
    return x <= 0 ? kMinCaptionX : static_cast<int>(x);
}

}  // namespace

bool TQRCode::PictureFits(std::int64_t width, std::int64_t height)
{
    if (width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
        width * height <= kMaxPicturePixels)
        return true;
    FRunError = "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; at most " + std::to_string(kMaxPictureSide) + " pixels a side and " +
                std::to_string(kMaxPicturePixels >> 20) + " million pixels in all are drawn";
    return false;
}

void TQRCode::ResizeBitmap(int width, int height)
{
    TRaster& raster = GetBitmap();
    raster.SetPixelFormat24();
    raster.SetBrushColor(FBackColor);
    FPictureWidth = width;
    FPictureHeight = height;
    raster.SetSize(FGeometryOnly ? 0 : width, FGeometryOnly ? 0 : height);
}

bool TQRCode::SizePicture()
{
    if (SymbolIndex != 1) return true;
    TRaster& raster = GetBitmap();
    TopCaptionWidth = TopCaptionHeight = BottomCaptionWidth = BottomCaptionHeight = 0;
    const auto measure = [&] {
        if (!FTopCaption.empty()) {
            TopCaptionWidth = std::max(TopCaptionWidth, raster.TextWidth(FTopCaption) + kCaptionPadding);
            TopCaptionHeight = raster.TextHeight(FTopCaption);
        }
        if (!FBottomCaption.empty()) {
            BottomCaptionWidth = std::max(BottomCaptionWidth, raster.TextWidth(FBottomCaption) + kCaptionPadding);
            BottomCaptionHeight = raster.TextHeight(FBottomCaption);
        }
    };
    measure();
    if (SymbolCount > 1) {
        // A grid's captions carry numbers; the last one has the most digits.
        NumberCaptions(SymbolCount);
        measure();
        NumberCaptions(1);
    }
    // Each cell holds a symbol with its margins and its own caption bands,
    // at least as wide as its captions; one symbol thus gets
    // max(symbol + margins, captions) x (symbol + margins + caption bands).
    // Computed in 64 bits: margins may be anywhere in the 32-bit range.
    const std::int64_t symbol = std::int64_t{Size() + 2 * FQuietZone} * FZoom;
    const std::int64_t cellWidth = std::max({symbol + MarginLeft + MarginRight, std::int64_t{TopCaptionWidth},
                                             std::int64_t{BottomCaptionWidth}});
    const std::int64_t cellHeight =
        symbol + MarginTop + MarginBottom + std::int64_t{TopCaptionHeight} + BottomCaptionHeight;
    const std::int64_t columns = std::min(Columns, SymbolCount);
    const std::int64_t rows = (SymbolCount + Columns - 1) / Columns;
    const std::int64_t width = columns * cellWidth, height = rows * cellHeight;
    if (!PictureFits(width, height)) return false;
    // A negative margin would move the symbol into its neighbour or past
    // the picture's edge, or take its quiet zone: an unreadable symbol.
    if (MarginLeft < 0 || MarginTop < 0 || MarginRight < 0 || MarginBottom < 0) {
        FRunError = "margins of " + std::to_string(MarginLeft) + ", " + std::to_string(MarginTop) + ", " +
                    std::to_string(MarginRight) + " and " + std::to_string(MarginBottom) +
                    " pixels (left, top, right, bottom) would cut into the symbol; margins are 0 or more";
        return false;
    }
    GridCellWidth = static_cast<std::int32_t>(cellWidth);
    GridCellHeight = static_cast<std::int32_t>(cellHeight);
    ResizeBitmap(static_cast<int>(width), static_cast<int>(height));
    return true;
}

void TQRCode::DrawModules()
{
    if (!HasData() || FGeometryOnly) return;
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
    if (HasLogo()) DrawLogo();
}

void TQRCode::DrawCaptions()
{
    if (!HasData() || FGeometryOnly || (FTopCaption.empty() && FBottomCaption.empty())) return;
    TRaster& raster = GetBitmap();
    raster.SetBrushColor(FBackColor);
    // Placed within the current symbol's cell: a grid's captions each
    // under their own symbol, not all at the picture's left or bottom.
    std::string failure;
    if (!FTopCaption.empty()) failure = raster.TextOut(CaptionLeft(true), CaptionTop(true), FTopCaption);
    if (failure.empty() && !FBottomCaption.empty())
        failure = raster.TextOut(CaptionLeft(false), CaptionTop(false), FBottomCaption);
    // Regenerate reports it and draws the error picture.
    if (!failure.empty()) throw std::runtime_error("cannot draw the caption: " + failure);
}

int TQRCode::CaptionLeft(bool top) const
{
    const std::int64_t cellWidth = std::int64_t{SymbolWidth()} + RunMarginLeft + MarginRight;
    return CellLeft + (top ? CaptionX(FTopAlignment, cellWidth, TopCaptionWidth)
                           : CaptionX(FBottomAlignment, cellWidth, BottomCaptionWidth));
}

int TQRCode::CaptionTop(bool top) const
{
    if (top) return MarginTop;
    return CellTop + GridCellHeight - BottomCaptionHeight;
}

TSymbolPicture TQRCode::Picture() const
{
    TSymbolPicture picture;
    if (!FBitmap) return picture;
    const TRaster& raster = *FBitmap;
    picture.Width = FGeometryOnly ? FPictureWidth : raster.Width();
    picture.Height = FGeometryOnly ? FPictureHeight : raster.Height();
    picture.Zoom = FZoom;
    picture.Fore = FForeColor;
    picture.Back = FBackColor;
    picture.Text = FTextRenderer;
    if (!HasData() || !FCompleted) return picture;
    if (HasLogo() && SymbolCount == 1) picture.Logo = LogoPlacement();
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
    if (InErrorPicture || !FBitmap || FGeometryOnly) return;
    InErrorPicture = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{InErrorPicture};
    TRaster& raster = *FBitmap;
    const int width = raster.TextWidth(kErrorText);
    const int height = raster.TextHeight(kErrorText);
    std::int64_t w = std::int64_t{width} + MarginLeft + MarginRight + 2 * kErrorInset;
    std::int64_t h = std::int64_t{height} * 3 + MarginTop + MarginBottom;
    // Margins that would make the error picture empty or huge are left out.
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
        w = width + 2 * kErrorInset;
        h = 3 * height;
    }
    ResizeBitmap(static_cast<int>(w), static_cast<int>(h));
    raster.TextOut(kErrorInset, kErrorInset, kErrorText);
}
