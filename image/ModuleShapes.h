// The shapes of styled modules and finder eyes: as outlines in module units
// for the vector writers, and as antialiased coverage masks in pixels for
// the raster. Both follow the same rules, so every format draws the same
// picture:
//   - a dark module's corner is rounded when its two neighbours on that
//     corner and the diagonal one between them are all light (with a dark
//     diagonal the two modules meet at the corner and stay connected);
//   - dots are circles of kDotDiameter centred on their module;
//   - rounded finder eyes are rounded squares (radius 1 outside, 0.5 for
//     the light ring and the centre) whose sides stay straight.
#pragma once

#include "image/ModuleStyle.h"
#include "image/Picture.h"

#include <cstdint>
#include <vector>

// Corner radii of a rounded finder eye, in modules.
// Readers that fit a finder's outer corners (zxing-cpp does for large
// versions) miss eyes rounder than this.
inline constexpr double kFinderOuterRadius = 1.0;
inline constexpr double kFinderHoleRadius = 0.5;
inline constexpr double kFinderCentreRadius = 0.5;

// Whether module (row, column) of an n x n symbol belongs to a finder eye.
inline bool InFinder(int row, int column, int n)
{
    return (row < 7 && (column < 7 || column >= n - 7)) || (row >= n - 7 && column < 7);
}

// --- Outlines ------------------------------------------------------------------------

struct TPathOp {
    enum TKind : std::uint8_t { Move, Line, Curve, Close } Kind;
    // Line and Move use the first point; Curve uses all three (two control
    // points, then the end point).
    double X[3] = {}, Y[3] = {};
};

// Sub-paths in module units, module (0, 0) at the origin, y downwards.
// Outer contours run clockwise and holes the other way, so the non-zero
// fill rule fills exactly the dark area. Touching sub-paths are one area to
// a renderer that fills the path in one pass: no seams.
using TOutline = std::vector<TPathOp>;

// The dark modules outside the finder eyes in the picture's module style.
TOutline DataOutline(const TSymbolPicture& picture);
// The three finder eyes in the picture's finder style.
TOutline FinderOutline(const TSymbolPicture& picture);

// --- Raster masks --------------------------------------------------------------------

// Coverage of a centred rounded square (a circle when the radius is half the
// side) over a square box of pixels, kept row by row for the left half only:
// the shape is mirror-symmetric. Edge pixels are sampled 16 x 16.
class TShapeMask {
public:
    TShapeMask() = default;
    // box: pixels per side; side and radius in pixels.
    TShapeMask(int box, double side, double radius);

    int Box() const { return FBox; }
    // Pixels 0 .. Lead-1 of row y (and their mirror images) are not covered;
    // Lead .. Full-1 have Coverage(y, x); Full .. Box-Full-1 are covered.
    int Lead(int y) const { return FRows[static_cast<std::size_t>(y)].Lead; }
    int Full(int y) const { return FRows[static_cast<std::size_t>(y)].Full; }
    std::uint8_t Coverage(int y, int x) const
    {
        const TRow& row = FRows[static_cast<std::size_t>(y)];
        return FCover[static_cast<std::size_t>(row.Edge + x - row.Lead)];
    }

private:
    struct TRow {
        int Lead, Full, Edge;
    };
    int FBox = 0;
    std::vector<TRow> FRows;
    std::vector<std::uint8_t> FCover;
};

// The masks one zoom needs, made on first use and kept for later drawings.
class TStyleMasks {
public:
    // Masks for this zoom; the ones of another zoom are dropped.
    void SetZoom(int zoom);
    int Zoom() const { return FZoom; }
    const TShapeMask& Corner();  // a circle filling the module: quadrants are the rounded corners
    const TShapeMask& Dot();
    const TShapeMask& FinderOuter();
    const TShapeMask& FinderHole();
    const TShapeMask& FinderCentre();

private:
    int FZoom = 0;
    TShapeMask FCorner, FDot, FOuter, FHole, FCentre;
};

// Draws the styled dark modules of an n x n symbol whose module (0, 0) has
// its top-left pixel at (left, top) into 24-bit rows; the symbol lies wholly
// inside the pixels, which hold the background colour there.
struct TStyledTarget {
    std::uint8_t* Bits;
    std::ptrdiff_t Stride;
    int Left, Top, Zoom, Modules;
    TColor Fore, Back;
};
template <typename IsDark>
void DrawStyledModules(const TStyledTarget& target, TModuleStyle style, TFinderStyle finder, TStyleMasks& masks,
                       IsDark isDark);

// Implementation pieces the template uses.
void FillModuleRun(const TStyledTarget& t, int row, int from, int to);
void CopyRowToModuleRow(const TStyledTarget& t, int row);
void RoundRunEnds(const TStyledTarget& t, TStyleMasks& masks, int row, int from, int to, bool topLeft, bool bottomLeft,
                  bool topRight, bool bottomRight);
void DrawDots(const TStyledTarget& t, TStyleMasks& masks, const std::vector<std::uint8_t>& dark);
void DrawFinders(const TStyledTarget& t, TFinderStyle finder, TStyleMasks& masks);

template <typename IsDark>
void DrawStyledModules(const TStyledTarget& t, TModuleStyle style, TFinderStyle finder, TStyleMasks& masks,
                       IsDark isDark)
{
    masks.SetZoom(t.Zoom);
    const int n = t.Modules;
    const auto data = [&](int r, int c) {
        return r >= 0 && r < n && c >= 0 && c < n && !InFinder(r, c, n) && isDark(r, c);
    };
    if (style == TModuleStyle::Dots) {
        std::vector<std::uint8_t> dark(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) dark[static_cast<std::size_t>(r * n + c)] = data(r, c) ? 1 : 0;
        DrawDots(t, masks, dark);
    } else {
        for (int r = 0; r < n; ++r) {
            bool painted = false;
            for (int c = 0; c < n;) {
                while (c < n && !data(r, c)) ++c;
                if (c == n) break;
                const int a = c;
                while (c < n && data(r, c)) ++c;
                FillModuleRun(t, r, a, c);
                painted = true;
            }
            if (!painted) continue;
            CopyRowToModuleRow(t, r);
            if (style != TModuleStyle::Rounded) continue;
            for (int c = 0; c < n;) {
                while (c < n && !data(r, c)) ++c;
                if (c == n) break;
                const int a = c;
                while (c < n && data(r, c)) ++c;
                const int z = c - 1;
                RoundRunEnds(t, masks, r, a, c, !data(r - 1, a) && !data(r - 1, a - 1),
                             !data(r + 1, a) && !data(r + 1, a - 1), !data(r - 1, z) && !data(r - 1, z + 1),
                             !data(r + 1, z) && !data(r + 1, z + 1));
            }
        }
    }
    DrawFinders(t, finder, masks);
}
