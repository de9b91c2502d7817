// The SVG writer.
#include "image/VectorOutput.h"
#include "image/VectorSyntax.h"

#include <algorithm>
#include <cmath>

using namespace vector_syntax;

namespace {

// Text for XML content and attribute values; characters XML 1.0 cannot hold
// (controls other than tab, line feed, carriage return) are left out.
std::string XmlText(const std::string& text)
{
    std::string out;
    for (const char32_t p : CodePoints(text)) {
        switch (p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if ((p < 0x20 && p != '\t' && p != '\n' && p != '\r') || p == 0xFFFE || p == 0xFFFF) break;
            AppendUtf8(out, p);
        }
    }
    return out;
}

// The inside of a quoted CSS string: a quote or backslash in a family name
// would otherwise end the string or swallow the next character, and a line
// break may not appear in one at all. Code points below U+0020 and DEL are
// written as hex escapes, whose trailing space ends the number.
std::string CssStringText(const std::string& text)
{
    std::string out;
    for (const char32_t p : CodePoints(text)) {
        if (p == 0) continue;  // CSS reads an escaped NUL as U+FFFD
        if (p == '\\' || p == '\'' || p == '"') {
            out += '\\';
            out += static_cast<char>(p);
        } else if (p < 0x20 || p == 0x7F) {
            static const char kHex[] = "0123456789abcdef";
            out += '\\';
            if (p >= 0x10) out += kHex[p >> 4];
            out += kHex[p & 0xF];
            out += ' ';
        } else {
            AppendUtf8(out, p);
        }
    }
    return out;
}

void AppendStyledSvg(std::string& svg, const TSymbolPicture& picture, const TVectorOptions& options)
{
    const std::string head = "<path transform=\"translate(" + Number(picture.Left) + " " + Number(picture.Top) +
                             ") scale(" + Number(std::max(picture.Zoom, 1)) + ")\" fill=\"" + HexColor(picture.Fore) +
                             "\"" +
                             (options.ForeAlpha != 0xFF ? " fill-opacity=\"" + Opacity(options.ForeAlpha) + "\"" : "") +
                             " shape-rendering=\"geometricPrecision\" d=\"";
    for (const TOutline& layer : {DataOutline(picture), FinderOutline(picture)})
        if (!layer.empty()) svg += head + SvgPathData(layer) + "\"/>\n";
}

}  // namespace

std::string WriteSvg(const TSymbolPicture& picture, const TVectorOptions& options)
{
    const int width = Side(picture.Width), height = Side(picture.Height);
    // Cut, not rounded, so a renderer that rounds the size up to whole
    // pixels (in single precision) does not add a row for a rounding error.
    const auto millimetres = [mm = PixelMm(options)](int pixels) {
        return Number(std::floor(pixels * mm * 1e4) / 1e4, 4);
    };
    std::string svg;
    svg.reserve(4096);
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + millimetres(width) +
           "mm\" height=\"" + millimetres(height) + "mm\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
           "\" shape-rendering=\"crispEdges\">\n";
    if (!options.Transparent)
        svg += "<rect width=\"" + Number(width) + "\" height=\"" + Number(height) + "\" fill=\"" +
               HexColor(picture.Back) + "\"" +
               (options.BackAlpha != 0xFF ? " fill-opacity=\"" + Opacity(options.BackAlpha) + "\"" : "") + "/>\n";

    if (HasLogo(picture)) {
        const TLogoRect r = FitLogo(picture.Logo);
        svg += "<image xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"" + Number(r.X) + "\" y=\"" + Number(r.Y) +
               "\" width=\"" + Number(r.Width) + "\" height=\"" + Number(r.Height) +
               "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," + Base64(LogoPng(*picture.Logo.Image)) +
               "\"/>\n";
        ForLightLogoModules(picture, [&](int x, int y, int side) {
            svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(side) + "\" height=\"" +
                   Number(side) + "\" fill=\"" + HexColor(picture.Back) + "\"/>\n";
        });
    }

    const std::vector<TModuleRun> runs = IsStyled(picture) ? std::vector<TModuleRun>() : DarkRuns(picture);
    if (IsStyled(picture)) AppendStyledSvg(svg, picture, options);
    if (!runs.empty()) {
        // In module units: each run is a line through the middle of its module
        // row, one module wide, from its first column to its end.
        svg += "<path transform=\"translate(" + Number(picture.Left) + " " + Number(picture.Top) + ") scale(" +
               Number(std::max(picture.Zoom, 1)) + ")\" fill=\"none\" stroke=\"" + HexColor(picture.Fore) + "\"" +
               (options.ForeAlpha != 0xFF ? " stroke-opacity=\"" + Opacity(options.ForeAlpha) + "\"" : "") +
               " d=\"";
        int row = -1, x = 0;
        for (const TModuleRun& run : runs) {
            if (run.Row != row) {
                svg += "M" + Number(run.From) + " " + Number(run.Row) + ".5";
                row = run.Row;
            } else {
                svg += "m" + Number(run.From - x) + " 0";
            }
            svg += "h" + Number(run.To - run.From);
            x = run.To;
        }
        svg += "\"/>\n";
    }

    for (const TPictureCaption& caption : picture.Captions) {
        std::string decoration;
        if (caption.Font.Underline) decoration += " underline";
        if (caption.Font.StrikeOut) decoration += " line-through";
        svg += "<text x=\"" + Number(caption.X) + "\" y=\"" + Number(caption.Y + caption.Ascent) +
               "\" font-family=\"'" + XmlText(CssStringText(caption.Font.Name)) + "', sans-serif\" font-size=\"" +
               Number(CaptionPixelSize(caption)) + "\"" + (caption.Font.Bold ? " font-weight=\"bold\"" : "") +
               (caption.Font.Italic ? " font-style=\"italic\"" : "") +
               (decoration.empty() ? "" : " text-decoration=\"" + decoration.substr(1) + "\"") + " fill=\"" +
               HexColor(caption.Font.Color) + "\" xml:space=\"preserve\">" + XmlText(caption.Text) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
