// The raster side of module styles: antialiased coverage masks, made once
// per zoom, and the drawing of styled modules and finder eyes with them.
#include "image/ModuleShapes.h"

#include "image/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// --- Masks -----------------------------------------------------------------------------

TShapeMask::TShapeMask(int box, double side, double radius) : FBox(std::max(box, 0))
{
    // Inner is half the side less the radius, the half-width of the straight core. For Corner at
    // zoom 8 (side 8, radius 4), inner is 0, so the shape is a circle of radius 4.
    const double centre = FBox / 2.0, inner = side / 2 - radius;
    // Signed distance from the shape's edge, negative inside.
    const auto distance = [&](double x, double y) {
        // Qx and qy are how far the point lies outside the core on each axis. Outside the core,
        // the hypotenuse minus the radius gives the distance; inside it, the larger negative value
        // does.
        const double qx = std::abs(x - centre) - inner, qy = std::abs(y - centre) - inner;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
    };
    // Only the left half of each row is stored, with the middle column included for an odd box;
    // for example, a box of 7 keeps 4 columns. DrawShape mirrors it.
    const int half = (FBox + 1) / 2;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(half));
    FRows.reserve(static_cast<std::size_t>(FBox));
    for (int y = 0; y < FBox; ++y) {
        for (int x = 0; x < half; ++x) {
            const double d = distance(x + 0.5, y + 0.5);
            std::uint8_t cover = 0;
            // 0.7072 is just over half a pixel's diagonal. A pixel centre at least that deep
            // inside is wholly covered, and one at least that far outside is wholly empty, so only
            // edge pixels are sampled.
            if (d <= -0.7072) {
                cover = 255;
            } else if (d < 0.7072) {
                // There are 16 × 16 = 256 samples. With all inside, (65280 + 128) / 256 gives 255;
                // with 128 inside, the result is 128.
                int inside = 0;
                for (int sy = 0; sy < 16; ++sy)
                    for (int sx = 0; sx < 16; ++sx)
                        inside += distance(x + (sx + 0.5) / 16, y + (sy + 0.5) / 16) <= 0;
                cover = static_cast<std::uint8_t>((inside * 255 + 128) / 256);
            }
            row[static_cast<std::size_t>(x)] = cover;
        }
        // Leading pixels with zero coverage and the run of full coverage from `full` to the middle
        // are not stored. Only lead..full goes into FCover, with this row's offset recorded beside
        // it.
        int lead = 0;
        while (lead < half && row[static_cast<std::size_t>(lead)] == 0) ++lead;
        int full = lead;
        while (full < half && row[static_cast<std::size_t>(full)] != 255) ++full;
        FRows.push_back({lead, full, static_cast<int>(FCover.size())});
        FCover.insert(FCover.end(), row.begin() + lead, row.begin() + full);
    }
}

// A new zoom drops every mask. Each accessor then rebuilds its own mask on first use, because its
// Box no longer matches.
void TStyleMasks::SetZoom(int zoom)
{
    if (zoom == FZoom) return;
    FZoom = zoom;
    FCorner = FDot = FOuter = FHole = FCentre = TShapeMask();
}

const TShapeMask& TStyleMasks::Corner()
{
    // The box size serves as the cache key. Here the side equals the zoom and the radius is half
    // of it, giving a circle that fills one module.
    if (FCorner.Box() != FZoom) FCorner = TShapeMask(FZoom, FZoom, FZoom / 2.0);
    return FCorner;
}

const TShapeMask& TStyleMasks::Dot()
{
    // The dot's side is kDotDiameter times the zoom, with half of that as its radius, giving a
    // circle centred in the module's box.
    if (FDot.Box() != FZoom) FDot = TShapeMask(FZoom, FZoom * kDotDiameter, FZoom * kDotDiameter / 2);
    return FDot;
}

const TShapeMask& TStyleMasks::FinderOuter()
{
    // The three finder masks span 7, 5 and 3 modules, each rounded by its own constant times the
    // zoom.
    if (FOuter.Box() != 7 * FZoom) FOuter = TShapeMask(7 * FZoom, 7.0 * FZoom, kFinderOuterRadius * FZoom);
    return FOuter;
}

const TShapeMask& TStyleMasks::FinderHole()
{
    if (FHole.Box() != 5 * FZoom) FHole = TShapeMask(5 * FZoom, 5.0 * FZoom, kFinderHoleRadius * FZoom);
    return FHole;
}

const TShapeMask& TStyleMasks::FinderCentre()
{
    if (FCentre.Box() != 3 * FZoom) FCentre = TShapeMask(3 * FZoom, 3.0 * FZoom, kFinderCentreRadius * FZoom);
    return FCentre;
}

// --- Raster drawing --------------------------------------------------------------------

namespace {

// The low byte is taken as red, then green, then blue, which matches the R, G, B order of the
// pixel rows.
std::array<std::uint8_t, 3> Channels(TColor color)
{
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

// The pixel at p becomes `cover` parts of the colour over what it holds.
void Blend(std::uint8_t* p, const std::array<std::uint8_t, 3>& colour, int cover)
{
    // This is a rounded integer mix: cover 255 gives the colour and cover 0 leaves the pixel
    // unchanged. For example, colour 0 over 255 at cover 128 gives (0 + 32385 + 127) / 255 = 127.
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>((colour[i] * cover + p[i] * (255 - cover) + 127) / 255);
}

std::uint8_t* PixelAt(const TStyledTarget& t, int x, int y)
{
    // There is no bounds check; callers keep x and y inside the target.
    return t.Bits + y * t.Stride + x * 3;
}

// The shape's pixels in the colour, blended at its edges, with the box's
// top-left pixel at (x, y).
void DrawShape(const TStyledTarget& t, const TShapeMask& mask, int x, int y, TColor color)
{
    const auto colour = Channels(color);
    const int box = mask.Box();
    for (int row = 0; row < box; ++row) {
        const int lead = mask.Lead(row), full = mask.Full(row);
        std::uint8_t* line = t.Bits + (y + row) * t.Stride;
        // Each stored edge pixel is blended at k and at its mirror box-1-k. For an odd box the
        // middle column is its own mirror, so the check blends it only once.
        for (int k = lead; k < full; ++k) {
            const int cover = mask.Coverage(row, k);
            Blend(line + (x + k) * 3, colour, cover);
            if (box - 1 - k != k) Blend(line + (x + box - 1 - k) * 3, colour, cover);
        }
        // The span between the two edge parts has full coverage and is filled without blending.
        if (box - full > full) TRaster::FillPixels(line, x + full, x + box - full, color);
    }
}

}  // namespace

void FillModuleRun(const TStyledTarget& t, int row, int from, int to)
{
    // Only the top pixel row of the module row is filled. CopyRowToModuleRow must run after all of
    // that row's runs to repeat it down the remaining zoom-1 rows.
    TRaster::FillPixels(t.Bits + (t.Top + row * t.Zoom) * t.Stride, t.Left + from * t.Zoom, t.Left + to * t.Zoom,
                        t.Fore);
}

void CopyRowToModuleRow(const TStyledTarget& t, int row)
{
    const int top = t.Top + row * t.Zoom;
    const std::uint8_t* first = PixelAt(t, t.Left, top);
    // The whole symbol width is copied, Modules × Zoom pixels from Left, background included.
    const std::size_t bytes = static_cast<std::size_t>(t.Modules) * static_cast<std::size_t>(t.Zoom) * 3;
    for (int y = top + 1; y < top + t.Zoom; ++y) std::memcpy(PixelAt(t, t.Left, y), first, bytes);
}

void RoundRunEnds(const TStyledTarget& t, TStyleMasks& masks, int row, int from, int to, bool topLeft,
                  bool bottomLeft, bool topRight, bool bottomRight)
{
    // Returning early when no corner bends means the corner mask is never built.
    if (!topLeft && !bottomLeft && !topRight && !bottomRight) return;
    const TShapeMask& corner = masks.Corner();
    const int z = t.Zoom, top = t.Top + row * z;
    const int left = t.Left + from * z, right = t.Left + to * z;  // right: one past the run's last pixel
    const auto fore = Channels(t.Fore), back = Channels(t.Back);
    for (int y = 0; y < z; ++y) {
        // The odd zoom's middle row lies on both corners of a side: it bends
        // only when both do.
        const bool upper = 2 * y + 1 < z, lower = 2 * y + 1 > z;
        const bool roundLeft = upper ? topLeft : lower ? bottomLeft : topLeft && bottomLeft;
        const bool roundRight = upper ? topRight : lower ? bottomRight : topRight && bottomRight;
        const int lead = corner.Lead(y), full = corner.Full(y);
        std::uint8_t* line = t.Bits + (top + y) * t.Stride;
        // Columns before lead get cover 0 and so take the background. Columns from `full` on are
        // left in the run's colour. The result is written over what the pixel held, not blended
        // with it.
        for (int k = 0; k < full; ++k) {
            // Edge pixels get the colour in proportion to cover, over the background.
            const int cover = k < lead ? 0 : corner.Coverage(y, k);
            // The left end uses column k and the right end its mirror right-1-k, so one half-row
            // mask serves both ends.
            for (const auto& [round, x] : {std::pair{roundLeft, left + k}, std::pair{roundRight, right - 1 - k}}) {
                if (!round) continue;
                std::uint8_t* p = line + x * 3;
                for (int i = 0; i < 3; ++i)
                    p[i] = static_cast<std::uint8_t>((fore[i] * cover + back[i] * (255 - cover) + 127) / 255);
            }
        }
    }
}

void DrawDots(const TStyledTarget& t, TStyleMasks& masks, const std::vector<std::uint8_t>& dark)
{
    // One module's pixels, dot and background, copied to every dark module.
    const TShapeMask& dot = masks.Dot();
    const int z = t.Zoom, n = t.Modules;
    const std::size_t rowBytes = static_cast<std::size_t>(z) * 3;
    // The stamp is one module of z × z pixels with rows packed z × 3 bytes apart. It is filled
    // with the background, and then the dot is drawn into it as its own small target.
    std::vector<std::uint8_t> stamp(rowBytes * static_cast<std::size_t>(z));
    for (int y = 0; y < z; ++y) TRaster::FillPixels(stamp.data() + rowBytes * static_cast<std::size_t>(y), 0, z, t.Back);
    DrawShape({stamp.data(), static_cast<std::ptrdiff_t>(rowBytes), 0, 0, z, 1, t.Fore, t.Back}, dot, 0, 0, t.Fore);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Dark is read row by row at r × n + c, so it must hold at least n × n entries.
            if (!dark[static_cast<std::size_t>(r * n + c)]) continue;
            for (int y = 0; y < z; ++y)
                std::memcpy(PixelAt(t, t.Left + c * z, t.Top + r * z + y), stamp.data() + rowBytes * static_cast<std::size_t>(y),
                            rowBytes);
        }
}

void DrawFinders(const TStyledTarget& t, TFinderStyle finder, TStyleMasks& masks)
{
    const int n = t.Modules, z = t.Zoom;
    // With fewer than 21 modules, no finder is drawn at all.
    if (n < 21) return;
    // The three finders sit at the top-left, top-right and bottom-left corners, each 7 modules
    // square.
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{0, n - 7}, std::pair{n - 7, 0}}) {
        const int x = t.Left + column * z, y = t.Top + row * z;
        // The order matters: the hole is blended over the outer shape and the centre over the
        // hole.
        if (finder == TFinderStyle::Rounded) {
            DrawShape(t, masks.FinderOuter(), x, y, t.Fore);
            DrawShape(t, masks.FinderHole(), x + z, y + z, t.Back);
            DrawShape(t, masks.FinderCentre(), x + 2 * z, y + 2 * z, t.Fore);
            continue;
        }
        // Fills a square of `side` modules starting `inset` modules in from the finder's corner,
        // one pixel row at a time.
        const auto fill = [&](int inset, int side, TColor color) {
            for (int k = inset * z; k < (inset + side) * z; ++k)
                TRaster::FillPixels(t.Bits + (y + k) * t.Stride, x + inset * z, x + (inset + side) * z, color);
        };
        // Each square overwrites the one before it, leaving a 7-module ring, a 5-module gap and a
        // 3-module centre.
        fill(0, 7, t.Fore);
        fill(1, 5, t.Back);
        fill(2, 3, t.Fore);
    }
}
