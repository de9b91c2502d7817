// SVG, Encapsulated PostScript and PDF of a finished picture. Each writer
// works in the picture's own pixel grid (size, module origin, zoom, caption
// cells as the raster has them) and scales that grid to a printed size, so
// the vector files match the raster pixel for pixel at any size. Plain
// functions over plain data: no toolkit, no files.
#pragma once

#include "image/Picture.h"

#include <cstdint>
#include <string>

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;
// Without a chosen size a picture pixel is one pixel of a 96 dpi screen.
inline constexpr double kDefaultDpi = 96.0;

// The printed size of saved pictures as the user chooses it: a module size in
// millimetres, or else the resolution the pixels are printed at.
struct TPrintSize {
    double ModuleMm = 0;  // 0: by Dpi
    int Dpi = 96;         // 0: the default
    bool operator==(const TPrintSize&) const = default;
};
// The ranges the window and the command line accept.
inline constexpr double kMinModuleMm = 0.01, kMaxModuleMm = 1000;
inline constexpr int kMinDpi = 1, kMaxDpi = 100000;

// The printed size of one picture pixel: the module size shared by the
// zoom's pixels, over the resolution, over the default.
double PrintedPixelMm(const TPrintSize& size, int zoom);

struct TVectorOptions {
    double PixelMm = kMmPerInch / kDefaultDpi;  // printed size of one picture pixel; <= 0 means the default
    bool Transparent = false;                   // no background: only modules and captions are drawn
    std::uint8_t ForeAlpha = 0xFF;              // opacity of the dark modules
    std::uint8_t BackAlpha = 0xFF;              // opacity of the background (Transparent: none at all)
};

// SVG 1.1: width and height in millimetres over a viewBox of the picture's
// pixels; the background as one rectangle; the dark modules as one path of
// horizontal runs (one stroke per run of a module row, so adjacent modules
// never leave a seam); each caption as a <text> in its font's family, size,
// weight, style and colour, on the raster's baseline.
std::string WriteSvg(const TSymbolPicture& picture, const TVectorOptions& options = {});

// EPSF 3.0: the BoundingBox is the picture in points (rounded up, with the
// exact box as HiResBoundingBox); modules as filled rectangles of merged
// runs; captions in the font's PostScript name, Helvetica where the printer
// lacks it, with the text in ISO Latin-1. A caption with any character
// beyond Latin-1 (dashes, curly quotes, emoji) is drawn as the outlines of
// its glyphs from the picture's text renderer; without one that gives
// outlines the result is empty, never a caption with '?' in their place.
std::string WriteEps(const TSymbolPicture& picture, const TVectorOptions& options = {});

// PDF 1.4, one page exactly the size of the picture, modules as one filled
// path of rectangles in a compressed content stream. Captions are not
// drawn: text with an embedded font is the toolkit's job.
std::string WritePdf(const TSymbolPicture& picture, const TVectorOptions& options = {});
