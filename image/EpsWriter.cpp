// The Encapsulated PostScript writer.
#include "image/TextRenderer.h"
#include "image/VectorOutput.h"
#include "image/VectorSyntax.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

using namespace vector_syntax;

namespace {

// A PostScript string literal in ISO Latin-1.
std::string PsString(const std::string& text)
{
    std::string out = "(";
    for (char32_t p : CodePoints(text)) {
        // A code point beyond Latin-1 has no single byte in this encoding, so it becomes a
        // question mark and the literal stays valid.
        if (p > 0xFF) p = '?';
        // An unmatched parenthesis or a backslash would end or alter the literal, so each gets a
        // backslash before it.
        if (p == '(' || p == ')' || p == '\\') {
            out += '\\';
            out += static_cast<char>(p);
        } else if (p < 0x20 || p >= 0x7F) {
            char buffer[8];
            // Control characters and bytes 0x7F to 0xFF go as three-digit octal escapes, so the
            // file stays ASCII: é (0xE9) becomes \351.
            std::snprintf(buffer, sizeof buffer, "\\%03o", static_cast<unsigned>(p));
            out += buffer;
        } else {
            out += static_cast<char>(p);
        }
    }
    return out + ")";
}

// A PostScript name: printable ASCII other than the delimiters and blanks.
std::string PsName(const std::string& name)
{
    // Disallowed characters are dropped, not escaped, so "DejaVu Sans" becomes "DejaVuSans"; a
    // name made only of such characters gives an empty string.
    std::string out;
    for (const char c : name)
        if (c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%").find(c) == std::string_view::npos) out += c;
    return out;
}

std::string FallbackFontName(const TFont& font)
{
    // The standard Helvetica face matching bold and italic, which the prolog's F uses when the
    // interpreter lacks the caption's own font.
    if (font.Bold && font.Italic) return "Helvetica-BoldOblique";
    if (font.Bold) return "Helvetica-Bold";
    if (font.Italic) return "Helvetica-Oblique";
    return "Helvetica";
}

// The font's PostScript name as the caption recorded it, or one made from
// the family the usual way ("DejaVu Sans" bold -> "DejaVuSans-Bold").
std::string CaptionFontName(const TPictureCaption& caption)
{
    // A recorded PostScript name wins, but only if something survives the cleaning; otherwise the
    // family name is tried.
    std::string name = PsName(caption.PostScriptName);
    if (!name.empty()) return name;
    name = PsName(caption.Font.Name);
    // No usable family name either: the Helvetica face is used as the primary name too.
    if (name.empty()) return FallbackFontName(caption.Font);
    if (caption.Font.Bold && caption.Font.Italic) return name + "-BoldOblique";
    if (caption.Font.Bold) return name + "-Bold";
    if (caption.Font.Italic) return name + "-Oblique";
    return name;
}

void AppendStyledEps(std::string& eps, const TSymbolPicture& picture)
{
    // Moves to the symbol's top-left pixel and scales by the zoom (at least 1), so path
    // coordinates are in modules; gsave and grestore keep this transform from the later captions.
    eps += "gsave " + Number(picture.Left) + " " + Number(picture.Top) + " translate " +
           Number(std::max(picture.Zoom, 1)) + " dup scale " + UnitColor(picture.Fore) + " setrgbcolor\n";
    eps += StyledPostScriptPaths(picture, "newpath\n", "fill\n");
    eps += "grestore\n";
}

}  // namespace

// Returns the whole EPS text, or an empty string when a caption needs glyph outlines that no text
// renderer supplies; the caller reports that case.
std::string WriteEps(const TSymbolPicture& picture, const TVectorOptions& options)
{
    const TPage page = PageOf(picture, options);
    const int width = page.Width, height = page.Height;
    const double scale = page.Scale;
    const double boxWidth = page.PointsWide(), boxHeight = page.PointsHigh();
    // Whole points that hold the picture; a hair of rounding error must not add one.
    const auto whole = [](double v) { return Number(static_cast<int>(std::ceil(v - 1e-6))); };

    std::string eps;
    eps.reserve(4096);
    eps += "%!PS-Adobe-3.0 EPSF-3.0\n";
    // The integer box rounds up: 144.0000001 gives 144, 144.3 gives 145.
    eps += "%%BoundingBox: 0 0 " + whole(boxWidth) + " " + whole(boxHeight) + "\n";
    eps += "%%HiResBoundingBox: 0 0 " + Number(boxWidth) + " " + Number(boxHeight) + "\n";
    eps += "%%Creator: ovistrel\n%%LanguageLevel: 2\n%%Pages: 1\n%%EndComments\n";
    // F copies the chosen font without its FID, gives it ISOLatin1Encoding and defines it as
    // OvistrelCaption, so the octal escapes from PsString print Latin-1 glyphs.
    eps += "%%BeginProlog\n"
           "/R { 1 rectfill } bind def\n"
           // name fallback size F: the named font when the interpreter has it,
           // else the fallback, re-encoded for Latin-1 and scaled.
           "/F { 3 1 roll exch dup /Font resourcestatus { pop pop exch pop } { pop } ifelse\n"
           "  findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
           "  /Encoding ISOLatin1Encoding def currentdict end /OvistrelCaption exch definefont\n"
           "  exch scalefont setfont } bind def\n";
    if (IsStyled(picture))
        eps += "/m { moveto } bind def /l { lineto } bind def /c { curveto } bind def /h { closepath } bind def\n";
    eps += "%%EndProlog\n%%Page: 1 1\n";
    // Picture pixels, y downwards, as in the raster.
    eps += "gsave\n0 " + Number(boxHeight, 6) + " translate " + Number(scale, 6) + " " + Number(-scale, 6) +
           " scale\n";
    // When transparent, no background rectangle is painted and whatever lies under the EPS shows
    // through.
    if (!options.Transparent)
        eps += UnitColor(picture.Back) + " setrgbcolor 0 0 " + Number(width) + " " + Number(height) + " rectfill\n";

    if (HasLogo(picture)) {
        // No alpha in PostScript: the logo is laid onto the background colour.
        const TLogoImage& image = *picture.Logo.Image;
        // The unit square is scaled to the fitted rectangle; with the flipped y and ImageMatrix [w
        // 0 0 h 0 0], the image's first row lands at the top, as in the raster.
        const TLogoRect r = FitLogo(picture.Logo);
        const TRgb back = Rgb(picture.Back);
        const int ground[3] = {back.R, back.G, back.B};
        eps += "gsave " + Number(r.X) + " " + Number(r.Y) + " translate " + Number(r.Width) + " " + Number(r.Height) +
               " scale /DeviceRGB setcolorspace\n<< /ImageType 1 /Width " + Number(image.Width) + " /Height " +
               Number(image.Height) + " /BitsPerComponent 8 /Decode [0 1 0 1 0 1] /ImageMatrix [" +
               Number(image.Width) + " 0 0 " + Number(image.Height) +
               " 0 0] /DataSource currentfile /ASCIIHexDecode filter >> image\n";
        static const char hex[] = "0123456789abcdef";
        std::size_t column = 0;
        // The bound only reads complete RGBA quads; trailing bytes short of one pixel are skipped.
        for (std::size_t i = 0; i + 3 < image.Rgba.size(); i += 4)
            for (int k = 0; k < 3; ++k) {
                const unsigned a = image.Rgba[i + 3];
                // Rounded blend over the background: red 255 at alpha 128 on a black ground gives
                // (32640 + 127) / 255 = 128.
                const unsigned v = (image.Rgba[i + static_cast<std::size_t>(k)] * a + static_cast<unsigned>(ground[k]) * (255 - a) + 127) / 255;
                eps += hex[v >> 4];
                eps += hex[v & 15];
                // A newline after every 40 bytes keeps each line at 80 hex digits.
                if (++column % 40 == 0) eps += '\n';
            }
        // The > marks the end of the ASCIIHexDecode data.
        eps += ">\ngrestore\n";
        // Each square the callback reports is repainted in the background colour over the logo.
        ForLightLogoModules(picture, [&](int x, int y, int side) {
            eps += UnitColor(picture.Back) + " setrgbcolor " + Number(x) + " " + Number(y) + " " + Number(side) + " " +
                   Number(side) + " rectfill\n";
        });
    }

    // Styled pictures draw their modules as paths and get no runs, so the run block below is
    // skipped for them.
    const std::vector<TModuleRun> runs = IsStyled(picture) ? std::vector<TModuleRun>() : DarkRuns(picture);
    if (IsStyled(picture)) AppendStyledEps(eps, picture);
    if (!runs.empty()) {
        eps += "gsave " + Number(picture.Left) + " " + Number(picture.Top) + " translate " +
               Number(std::max(picture.Zoom, 1)) + " dup scale " + UnitColor(picture.Fore) + " setrgbcolor\n";
        for (const TModuleRun& run : runs)
            eps += Number(run.From) + " " + Number(run.Row) + " " + Number(run.To - run.From) + " R\n";
        eps += "grestore\n";
    }

    for (const TPictureCaption& caption : picture.Captions) {
        const std::vector<char32_t> points = CodePoints(caption.Text);
        // A single character beyond Latin-1 sends the whole caption down the outline path.
        const bool latin1 = std::all_of(points.begin(), points.end(), [](char32_t p) { return p <= 0xFF; });
        if (latin1) {
            // Translating to the baseline (Y + Ascent) and scaling by 1 −1 undoes the page flip,
            // so the glyphs stand upright.
            eps += "gsave /" + CaptionFontName(caption) + " /" + FallbackFontName(caption.Font) + " " +
                   Number(CaptionPixelSize(caption)) + " F " + UnitColor(caption.Font.Color) + " setrgbcolor " +
                   Number(caption.X) + " " + Number(caption.Y + caption.Ascent) + " translate 1 -1 scale 0 0 moveto " +
                   PsString(caption.Text) + " show grestore\n";
            continue;
        }
        // Latin-1 text cannot hold dashes, curly quotes or emoji: the whole
        // caption goes as the outlines of the glyphs the raster drew, so it
        // keeps one font and one spacing. No outlines, no file.
        std::vector<TOutlineElement> outline;
        // Returning empty here abandons the whole file, not just this caption.
        if (picture.Text == nullptr ||
            !picture.Text->TextOutline(caption.Font, CaptionPixelSize(caption), caption.Text, outline))
            return {};
        eps += "gsave " + UnitColor(caption.Font.Color) + " setrgbcolor " + Number(caption.X) + " " +
               Number(caption.Y + caption.Ascent) + " translate newpath\n";
        // Outline coordinates are written with two decimals.
        const auto point = [](float x, float y) { return Number(x, 2) + " " + Number(y, 2); };
        for (const TOutlineElement& e : outline) {
            switch (e.Kind) {
            case TOutlineElement::Move: eps += point(e.X[0], e.Y[0]) + " moveto\n"; break;
            case TOutlineElement::Line: eps += point(e.X[0], e.Y[0]) + " lineto\n"; break;
            case TOutlineElement::Curve:
                eps += point(e.X[0], e.Y[0]) + " " + point(e.X[1], e.Y[1]) + " " + point(e.X[2], e.Y[2]) + " curveto\n";
                break;
            case TOutlineElement::Close: eps += "closepath\n"; break;
            }
        }
        // Even-odd filling leaves the holes inside glyphs such as o or e open.
        eps += "eofill grestore\n";
    }
    // This grestore closes the gsave opened with the page flip.
    eps += "grestore\nshowpage\n%%EOF\n";
    return eps;
}
