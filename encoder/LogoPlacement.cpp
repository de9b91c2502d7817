// The logo in the component: the level and version its square needs, the
// modules it clears, and its pixels over them. The budget itself is in
// LogoBudget.cpp; a symbol without a logo never reaches anything here but
// the plain encoding call.
#include "encoder/LogoBudget.h"
#include "encoder/QRCode.h"

#include "image/Raster.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr char kLevelNames[] = "LMQH";

// The first (version, level) from `version` up whose every block keeps its
// reserve under a logo of `percent`, levels raised before the version;
// least[l] is the smallest version level l holds the data at (0: none).
bool FindLogoFit(const std::array<int, 4>& least, int firstLevel, int version, int percent, int& foundVersion,
                 int& foundLevel)
{
    for (int v = version; v <= kMaxVersion; ++v)
        for (int l = firstLevel; l < 4; ++l)
            if (least[static_cast<std::size_t>(l)] != 0 && least[static_cast<std::size_t>(l)] <= v &&
                LogoFits(v, l, percent)) {
                foundVersion = v;
                foundLevel = l;
                return true;
            }
    return false;
}

}  // namespace

std::int32_t TQRCode::EncodeWithLogo()
{
    const auto encode = [this] { return ForcedMode == -1 ? EncodeAuto() : EncodeForced(); };
    if (!HasLogo()) return encode();

    const int level0 = FECLevel;
    const std::int32_t min0 = FMinVersion;
    // The common keystroke: the chosen level at the version the data needs
    // already holds the logo.
    if (encode() == -1) return -1;
    if (LogoFits(FActualVersion, level0, FLogoSize)) {
        FActualLevel = FECLevel;
        return 0;
    }
    std::array<int, 4> least{};
    least[static_cast<std::size_t>(level0)] = FActualVersion;
    for (int l = level0 + 1; l < 4; ++l) {
        FECLevel = static_cast<std::uint8_t>(l);
        FMinVersion = min0;
        least[static_cast<std::size_t>(l)] = encode() == -1 ? 0 : FActualVersion;
    }
    int version = 0, level = 0;
    if (!FindLogoFit(least, level0, least[static_cast<std::size_t>(level0)], FLogoSize, version, level)) {
        FECLevel = static_cast<std::uint8_t>(level0);
        FMinVersion = min0;
        int most = FLogoSize - 1;
        while (most >= kMinLogoPercent && !FindLogoFit(least, level0, least[static_cast<std::size_t>(level0)], most, version, level))
            --most;
        std::string why = "the logo at " + std::to_string(FLogoSize) +
                          " % does not fit this text even at level H and version 40; ";
        throw std::runtime_error(most >= kMinLogoPercent ? why + "at most " + std::to_string(most) + " % fits"
                                                         : why + "no logo fits it");
    }
    FECLevel = static_cast<std::uint8_t>(level);
    FMinVersion = version;
    if (encode() == -1 || FActualVersion != version)
        throw std::logic_error("the logo's version and level did not hold the data");
    FActualLevel = FECLevel;
    if (level != level0)
        FLogoNote = std::string("Level raised to ") + kLevelNames[level] + " for the logo";
    else if (version != least[static_cast<std::size_t>(level0)])
        FLogoNote = "Version raised to " + std::to_string(version) + " for the logo";
    return 0;
}

void TQRCode::ClearLogoArea()
{
    const TLogoSquare square = LogoSquareFor(FActualVersion, FLogoSize);
    for (int r = square.First; r < square.First + square.Side; ++r)
        for (int c = square.First; c < square.First + square.Side; ++c) {
            std::uint8_t& m = ModuleMatrix[static_cast<std::size_t>(r * kMaxSymbolSize + c)];
            if (!(m & kFunctionBit)) m &= static_cast<std::uint8_t>(~kDarkBit);
        }
}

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

void ScaleLogo(const TLogoImage& image, int width, int height, std::vector<std::uint8_t>& out)
{
    // Each target pixel averages the source pixels it covers (at least the
    // one under its centre), premultiplied so transparent pixels lend no
    // colour to their neighbours.
    out.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const std::int64_t sw = image.Width, sh = image.Height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sh / height);
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sh / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sw / width);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sw / width));
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* s = image.Rgba.data() + (static_cast<std::size_t>(sy) * sw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, s += 4) {
                    sum[0] += std::uint64_t{s[0]} * s[3];
                    sum[1] += std::uint64_t{s[1]} * s[3];
                    sum[2] += std::uint64_t{s[2]} * s[3];
                    sum[3] += s[3];
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            std::uint8_t* d = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((sum[k] + n * 127) / (n * 255));
            d[3] = static_cast<std::uint8_t>((sum[3] + n / 2) / n);
        }
    }
}
