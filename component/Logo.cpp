// The logo in the component: where it goes in the picture and its pixels
// over the square the encoder cleared (encoder/LogoPlacement.cpp).
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"
#include "image/Raster.h"

#include <cstdint>

TLogoPlacement TQRCode::LogoPlacement() const
{
    TLogoPlacement placement;
    if (!HasLogo()) return placement;
    const TLogoSquare square = LogoSquareFor(FActualVersion, FLogoSize);
    placement.Image = FLogo;
    placement.X = ModuleLeft() + square.LogoFirst * FZoom;
    placement.Y = ModuleTop() + square.LogoFirst * FZoom;
    placement.Side = square.LogoSide * FZoom;
    for (int r = square.First; r < square.First + square.Side; ++r)
        for (int c = square.First; c < square.First + square.Side; ++c) {
            const std::uint8_t m = ModuleMatrix[static_cast<std::size_t>(r * kMaxSymbolSize + c)];
            if ((m & kFunctionBit) && !(m & kDarkBit)) placement.LightModules.emplace_back(r, c);
        }
    return placement;
}

void TQRCode::DrawLogo()
{
    TRaster& raster = GetBitmap();
    const TLogoPlacement placement = LogoPlacement();
    const TLogoRect rect = FitLogo(placement);
    if (rect.Width <= 0 || rect.Height <= 0) return;
    // The scaled logo (premultiplied R, G, B and A) is kept for the next
    // keystroke: only a new picture, size or zoom scales it again.
    if (FLogoScaledFrom != FLogo.get() || FLogoScaledWidth != rect.Width || FLogoScaledHeight != rect.Height) {
        ScaleLogo(*FLogo, rect.Width, rect.Height, FLogoScaled);
        FLogoScaledFrom = FLogo.get();
        FLogoScaledWidth = rect.Width;
        FLogoScaledHeight = rect.Height;
    }
    const int width = raster.Width(), height = raster.Height();
    for (int y = 0; y < rect.Height; ++y) {
        const int py = rect.Y + y;
        if (py < 0 || py >= height) continue;
        std::uint8_t* row = raster.ScanLine(py);
        const std::uint8_t* src = FLogoScaled.data() + static_cast<std::size_t>(y) * rect.Width * 4;
        for (int x = 0; x < rect.Width; ++x, src += 4) {
            const int px = rect.X + x;
            if (px < 0 || px >= width || src[3] == 0) continue;
            std::uint8_t* p = row + px * 3;
            const int keep = 255 - src[3];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(src[k] + (p[k] * keep + 127) / 255);
        }
    }
    // The alignment patterns under the square stay whole, over the logo.
    const TLogoSquare square = LogoSquareFor(FActualVersion, FLogoSize);
    for (int r = square.First; r < square.First + square.Side; ++r)
        for (int c = square.First; c < square.First + square.Side; ++c) {
            const std::uint8_t m = ModuleMatrix[static_cast<std::size_t>(r * kMaxSymbolSize + c)];
            if (!(m & kFunctionBit)) continue;
            raster.SetBrushColor((m & kDarkBit) ? FForeColor : FBackColor);
            const int x = ModuleLeft() + c * FZoom, y = ModuleTop() + r * FZoom;
            raster.FillRect(x, y, x + FZoom, y + FZoom);
        }
    raster.SetBrushColor(FForeColor);
}
