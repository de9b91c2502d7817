// Style names and the outlines of styled modules for the vector writers.
#include "image/ModuleShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

// Square, and any value not listed, leave the switch and get "square".
const char* ModuleStyleName(TModuleStyle style)
{
    switch (style) {
    case TModuleStyle::Rounded: return "rounded";
    case TModuleStyle::Dots: return "dots";
    case TModuleStyle::Square: break;
    }
    return "square";
}

const char* FinderStyleName(TFinderStyle style)
{
    return style == TFinderStyle::Rounded ? "rounded" : "square";
}

// Each style's name is compared in turn, so parsing is exact and case-sensitive, and it accepts
// exactly the words ModuleStyleName returns.
std::optional<TModuleStyle> ParseModuleStyle(std::string_view name)
{
    for (const TModuleStyle style : {TModuleStyle::Square, TModuleStyle::Rounded, TModuleStyle::Dots})
        if (name == ModuleStyleName(style)) return style;
    return std::nullopt;
}

std::optional<TFinderStyle> ParseFinderStyle(std::string_view name)
{
    for (const TFinderStyle style : {TFinderStyle::Square, TFinderStyle::Rounded})
        if (name == FinderStyleName(style)) return style;
    return std::nullopt;
}

namespace {

// --- Outlines ------------------------------------------------------------------------

// A quarter circle as one cubic: control points this far along the tangents
// (times the radius) stay within 0.03 % of the circle.
constexpr double kArcHandle = 0.5522847498;

// In and Out are unit steps along the axes. A rounded corner starts R before the corner, against
// In, and ends R after it, along Out.
struct TCorner {
    double X, Y;            // the square corner
    double R;               // radius; 0 keeps it square
    double InX, InY;        // direction of travel into the corner
    double OutX, OutY;      // and out of it
};

// A rectangle with per-corner radii (top-left, top-right, bottom-right,
// bottom-left), clockwise on screen or, for a hole, the other way.
void AddRoundedRect(TOutline& out, double x, double y, double w, double h, const std::array<double, 4>& radius,
                    bool clockwise)
{
    std::array<TCorner, 4> corners;
    // Clockwise runs top-left, top-right, bottom-right, bottom-left. The reverse order runs a hole
    // the opposite way, so that together with the enclosing square it leaves a gap under the
    // nonzero rule as well as under even-odd.
    if (clockwise)
        corners = {{{x, y, radius[0], 0, -1, 1, 0},
                    {x + w, y, radius[1], 1, 0, 0, 1},
                    {x + w, y + h, radius[2], 0, 1, -1, 0},
                    {x, y + h, radius[3], -1, 0, 0, -1}}};
    else
        corners = {{{x, y, radius[0], -1, 0, 0, 1},
                    {x, y + h, radius[3], 0, 1, 1, 0},
                    {x + w, y + h, radius[2], 1, 0, 0, -1},
                    {x + w, y, radius[1], 0, -1, -1, 0}}};
    const TCorner& first = corners[0];
    // The path starts where the first corner's arc ends. Step i = 4 returns to corner 0 and draws
    // its arc last, which closes the loop: a 7 x 7 square at (0, 0) with radius 1 starts at (1, 0)
    // and ends there.
    double cx = first.X + first.OutX * first.R, cy = first.Y + first.OutY * first.R;
    out.push_back({TPathOp::Move, {cx}, {cy}});
    for (int i = 1; i <= 4; ++i) {
        const TCorner& k = corners[static_cast<std::size_t>(i % 4)];
        const double ex = k.X - k.InX * k.R, ey = k.Y - k.InY * k.R;
        // Zero-length lines are left out. A dot whose radius is half its side has arcs that meet
        // directly.
        if (std::abs(ex - cx) > 1e-9 || std::abs(ey - cy) > 1e-9) out.push_back({TPathOp::Line, {ex}, {ey}});
        cx = ex;
        cy = ey;
        if (k.R > 0) {
            const double tx = k.X + k.OutX * k.R, ty = k.Y + k.OutY * k.R;
            const double h1 = kArcHandle * k.R;
            // Each arc is one cubic: kArcHandle·R along In from the start of the arc, and back
            // against Out from its end.
            out.push_back({TPathOp::Curve, {ex + k.InX * h1, tx - k.OutX * h1, tx}, {ey + k.InY * h1, ty - k.OutY * h1, ty}});
            cx = tx;
            cy = ty;
        }
    }
    out.push_back({TPathOp::Close, {}, {}});
}

// Requiring Dark to hold Modules² entries keeps IsDark within the vector.
bool HasModules(const TSymbolPicture& p)
{
    return p.Modules > 0 && p.Dark.size() == static_cast<std::size_t>(p.Modules) * static_cast<std::size_t>(p.Modules);
}

}  // namespace

TOutline DataOutline(const TSymbolPicture& picture)
{
    TOutline out;
    if (!HasModules(picture)) return out;
    const int n = picture.Modules;
    // Cells outside the symbol and inside the finders count as light. Runs therefore stop at the
    // finders, which FinderOutline draws, and the edge counts as light for rounding.
    const auto data = [&](int r, int c) {
        return r >= 0 && r < n && c >= 0 && c < n && !InFinder(r, c, n) && picture.IsDark(r, c);
    };
    if (picture.Style == TModuleStyle::Dots) {
        const double inset = (1 - kDotDiameter) / 2, radius = kDotDiameter / 2;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (data(r, c))
                    AddRoundedRect(out, c + inset, r + inset, kDotDiameter, kDotDiameter,
                                   {radius, radius, radius, radius}, true);
        return out;
    }
    // One rectangle per horizontal run. A run-end corner is rounded by half a module only when
    // both the cell above or below it and the diagonal cell beside it are light. A lone module
    // thus gets four half-module radii and becomes a circle.
    const double round = picture.Style == TModuleStyle::Rounded ? 0.5 : 0.0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n;) {
            while (c < n && !data(r, c)) ++c;
            if (c == n) break;
            const int a = c;
            while (c < n && data(r, c)) ++c;
            const int z = c - 1;
            const auto corner = [&](bool light) { return light ? round : 0.0; };
            AddRoundedRect(out, a, r, c - a, 1,
                           {corner(!data(r - 1, a) && !data(r - 1, a - 1)), corner(!data(r - 1, z) && !data(r - 1, z + 1)),
                            corner(!data(r + 1, z) && !data(r + 1, z + 1)), corner(!data(r + 1, a) && !data(r + 1, a - 1))},
                           true);
        }
    return out;
}

TOutline FinderOutline(const TSymbolPicture& picture)
{
    TOutline out;
    // Below 21 modules no finders are drawn.
    if (!HasModules(picture) || picture.Modules < 21) return out;
    const int n = picture.Modules;
    const bool rounded = picture.Finder == TFinderStyle::Rounded;
    const auto radii = [rounded](double r) { return std::array<double, 4>{rounded ? r : 0, rounded ? r : 0, rounded ? r : 0, rounded ? r : 0}; };
    // The finders sit at top-left, top-right and bottom-left. Each is a 7 x 7 square, a reversed 5
    // x 5 hole and a 3 x 3 centre, so the ring and the centre come out of the winding alone.
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{0, n - 7}, std::pair{n - 7, 0}}) {
        AddRoundedRect(out, column, row, 7, 7, radii(kFinderOuterRadius), true);
        AddRoundedRect(out, column + 1, row + 1, 5, 5, radii(kFinderHoleRadius), false);
        AddRoundedRect(out, column + 2, row + 2, 3, 3, radii(kFinderCentreRadius), true);
    }
    return out;
}

