// Drawing of TQRCode: the picture is sized for the grid of symbols and their
// caption bands, the dark modules are painted as one rectangle per
// horizontal run, and the captions go above or below. Light modules and the
// quiet zone (four modules unless the host sets another) keep the background
// of the cleared raster.
#include "component/QRCode.h"
#include "image/ModulePainter.h"
#include "image/ModuleShapes.h"
#include "image/Raster.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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
    if (width >= 1 && height >= 1 && WithinPictureLimits(width, height)) return true;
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
    raster.SetSize(DrawsNothing() ? 0 : width, DrawsNothing() ? 0 : height);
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
    if (!HasData() || DrawsNothing()) return;
    const bool styled = (DrawnModuleStyle() != TModuleStyle::Square || DrawnFinderStyle() != TFinderStyle::Square) &&
                        DrawStyledModules();
    if (!styled) {
        TRaster& raster = GetBitmap();
        raster.SetBrushColor(FForeColor);
        const TModuleView modules = Modules();
        PaintModules(raster, {modules.Cells, modules.Stride, modules.Size, kDarkBit}, ModuleLeft(), ModuleTop(),
                     FZoom, FForeColor);
    }
    if (HasLogo()) DrawLogo();
}

bool TQRCode::DrawStyledModules()
{
    TRaster& raster = GetBitmap();
    const int zoom = FZoom, n = Size();
    const std::int64_t x0 = ModuleLeft(), y0 = ModuleTop(), side = std::int64_t{n} * zoom;
    if (raster.IsEmpty() || x0 < 0 || y0 < 0 || x0 + side > raster.Width() || y0 + side > raster.Height())
        return false;
    if (!FStyleMasks) FStyleMasks = std::make_unique<TStyleMasks>();
    const TStyledTarget target{raster.Bits(), raster.Stride(), static_cast<int>(x0), static_cast<int>(y0), zoom, n,
                               FForeColor, FBackColor};
    ::DrawStyledModules(target, DrawnModuleStyle(), DrawnFinderStyle(), *FStyleMasks,
                        [this](int r, int c) { return IsDark(r, c); });
    return true;
}

void TQRCode::DrawCaptions()
{
    if (!HasData() || DrawsNothing() || (FTopCaption.empty() && FBottomCaption.empty())) return;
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
    picture.Width = DrawsNothing() ? FPictureWidth : raster.Width();
    picture.Height = DrawsNothing() ? FPictureHeight : raster.Height();
    picture.Zoom = FZoom;
    picture.Fore = FForeColor;
    picture.Back = FBackColor;
    picture.Style = DrawnModuleStyle();
    picture.Finder = DrawnFinderStyle();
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
    if (InErrorPicture || !FBitmap || DrawsNothing()) return;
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
    if (w < 1 || h < 1 || !WithinPictureLimits(w, h)) {
        w = width + 2 * kErrorInset;
        h = 3 * height;
    }
    ResizeBitmap(static_cast<int>(w), static_cast<int>(h));
    raster.TextOut(kErrorInset, kErrorInset, kErrorText);
}
