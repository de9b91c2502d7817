// The finished picture as geometry rather than pixels: the same size, module
// origin, zoom, colours and caption cells the raster drawing uses, so vector
// writers place everything where the raster has it. No toolkit types.
#pragma once

#include "image/Font.h"
#include "image/ModulePainter.h"
#include "image/ModuleStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TPictureCaption {
    std::string Text;     // UTF-8
    int X = 0, Y = 0;     // top-left corner of the text cell, pixels
    int Width = 0;        // advance of the text, pixels (without the caption padding)
    int Height = 0;       // line height of the font, pixels
    int Ascent = 0;       // baseline below Y, pixels
    int PixelSize = 0;    // the font's character height, pixels
    TFont Font;           // family, style and colour
    std::string PostScriptName;  // of the font the raster drew with; may be empty
};

class TTextRenderer;

// A decoded logo: Width x Height pixels of R, G, B, A bytes (straight
// alpha), row by row.
struct TLogoImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Where the logo goes in a picture: the pixel square it is fitted into,
// aspect kept and centred.
struct TLogoPlacement {
    std::shared_ptr<const TLogoImage> Image;  // nullptr: no logo
    int X = 0, Y = 0, Side = 0;                // pixels
    // Light modules of the alignment patterns under the square, (row,
    // column): drawn over the logo like the dark ones.
    std::vector<std::pair<int, int>> LightModules;
};

// The logo's own rectangle inside its square: the longer side fills it.
struct TLogoRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};
TLogoRect FitLogo(const TLogoPlacement& logo);
// The image scaled to width x height, box-filtered, as premultiplied R, G,
// B, A bytes.
void ScaleLogo(const TLogoImage& image, int width, int height, std::vector<std::uint8_t>& out);

struct TSymbolPicture {
    int Width = 0, Height = 0;   // pixels
    int Zoom = 1;                // pixels per module
    int Left = 0, Top = 0;       // pixel of the top-left corner of module (0, 0)
    int Modules = 0;             // modules per side; 0 when none are drawn
    std::vector<std::uint8_t> Dark;  // Modules * Modules, row by row, 1 = dark
    TColor Fore = clBlack;
    TColor Back = clWhite;
    // The shapes as drawn (square below kMinStyledZoom whatever was chosen).
    TModuleStyle Style = TModuleStyle::Square;
    TFinderStyle Finder = TFinderStyle::Square;
    std::vector<TPictureCaption> Captions;
    // The component's text renderer, for a writer that sets the captions'
    // text itself (PDF); nullptr when it has none.
    TTextRenderer* Text = nullptr;
    // The logo over the cleared modules of the first symbol; none by default.
    TLogoPlacement Logo;

    bool IsDark(int row, int column) const { return Dark[static_cast<std::size_t>(row * Modules + column)] != 0; }
    // The modules as rows for the painter; none when Dark does not match the
    // size, so nothing reads past it.
    TModuleRows ModuleRows() const
    {
        if (Modules <= 0 || Dark.size() != static_cast<std::size_t>(Modules) * static_cast<std::size_t>(Modules))
            return {};
        return {Dark.data(), Modules, Modules, 0xFF};
    }
};

// One horizontal run of dark modules: columns From .. To - 1 of a row.
struct TModuleRun {
    int Row, From, To;
};

// The dark runs of the picture, row by row, left to right: the same
// rectangles the raster drawing fills.
std::vector<TModuleRun> DarkRuns(const TSymbolPicture& picture);
