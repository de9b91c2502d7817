// The logo in the component: where it goes in the picture and its pixels
// over the square the encoder cleared (encoder/LogoPlacement.cpp).
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"
#include "image/Raster.h"

#include <algorithm>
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
    // The part of the rectangle inside the raster, clipped once; the blend
    // has no branch per pixel (a transparent pixel, premultiplied to 0 with
    // keep 255, leaves the picture's pixel as it is).
    const int x0 = std::max(0, -rect.X), x1 = std::min(rect.Width, width - rect.X);
    for (int y = 0; y < rect.Height && x0 < x1; ++y) {
        const int py = rect.Y + y;
        if (py < 0 || py >= height) continue;
        std::uint8_t* __restrict p = raster.ScanLine(py) + (rect.X + x0) * 3;
        const std::uint8_t* __restrict src = FLogoScaled.data() + (static_cast<std::size_t>(y) * rect.Width + x0) * 4;
        for (int x = x0; x < x1; ++x, src += 4, p += 3) {
            const unsigned keep = 255u - src[3];
            p[0] = static_cast<std::uint8_t>(src[0] + (p[0] * keep + 127) / 255);
            p[1] = static_cast<std::uint8_t>(src[1] + (p[1] * keep + 127) / 255);
            p[2] = static_cast<std::uint8_t>(src[2] + (p[2] * keep + 127) / 255);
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
