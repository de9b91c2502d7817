// Numbers, colours, sizes and text as the vector writers spell them,
// independent of the locale: what SvgWriter.cpp, EpsWriter.cpp and
// PdfWriter.cpp share.
#pragma once

#include "image/ModuleShapes.h"
#include "image/Picture.h"
#include "image/VectorOutput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vector_syntax {

// Fixed point with at most `decimals` digits, no trailing zeros, never "-0".
std::string Number(double value, int decimals = 4);
std::string Number(int value);

struct TRgb {
    int R, G, B;
};
// 0x00BBGGRR; system colour codes (negative) read as black, as on screen.
TRgb Rgb(TColor color);
// "#rrggbb".
std::string HexColor(TColor color);
// Components from 0 to 1, with enough digits to come back as the same byte.
std::string UnitColor(TColor color);
// An opacity byte as a fraction from 0 to 1 that comes back as the same byte.
std::string Opacity(std::uint8_t alpha);

// The printed size of one picture pixel, in millimetres and in points.
double PixelMm(const TVectorOptions& options);
double PixelPoints(const TVectorOptions& options);
// A picture side in pixels, 0 for a negative one.
int Side(int pixels);
// The page of a PDF or EPS drawing: the picture's pixels (never negative) at
// the printed pixel size.
struct TPage {
    int Width = 0, Height = 0;  // picture pixels
    double Scale = 0;           // points per pixel
    double PointsWide() const { return Width * Scale; }
    double PointsHigh() const { return Height * Scale; }
};
TPage PageOf(const TSymbolPicture& picture, const TVectorOptions& options);

// Code points of UTF-8 text; a malformed sequence gives U+FFFD per byte.
std::vector<char32_t> CodePoints(const std::string& text);
void AppendUtf8(std::string& out, char32_t p);

// The caption's character height in pixels.
int CaptionPixelSize(const TPictureCaption& caption);

// zlib's best compression; empty when it fails.
std::string Deflate(const std::string& data);

// --- The logo -------------------------------------------------------------------

bool HasLogo(const TSymbolPicture& picture);
std::string Base64(const std::string& bytes);
// An RGBA PNG of the logo, made with zlib alone.
std::string LogoPng(const TLogoImage& image);

// The alignment modules over the logo: light ones repainted in the
// background colour (the dark ones come with the modules). rect(x, y, side)
// in picture pixels.
template <typename Rect>
void ForLightLogoModules(const TSymbolPicture& picture, Rect rect)
{
    for (const auto& [row, column] : picture.Logo.LightModules)
        rect(picture.Left + column * picture.Zoom, picture.Top + row * picture.Zoom, picture.Zoom);
}

// --- Styled modules ---------------------------------------------------------------
// A styled picture draws each layer (the data modules, the finder eyes) as
// one filled path in module units, so a renderer fills every layer in one
// pass and leaves no seam between modules.

bool IsStyled(const TSymbolPicture& picture);
// Path data in SVG syntax, relative after each sub-path's start.
std::string SvgPathData(const TOutline& outline);
// Path construction in PDF (m l c h) or PostScript (procedures m l c h
// defined by the EPS prolog) syntax, one sub-path per line.
std::string PostScriptPath(const TOutline& outline);
// Both layers of a styled picture in that syntax, each path between `begin`
// and `fill` (PDF: "" and "f\n"; EPS: "newpath\n" and "fill\n").
std::string StyledPostScriptPaths(const TSymbolPicture& picture, const std::string& begin, const std::string& fill);

}  // namespace vector_syntax
