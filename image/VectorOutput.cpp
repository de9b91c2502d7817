// The vector writers. Coordinates stay whole numbers of picture pixels (or of
// modules under a scaling), so the files are small and every edge falls
// where the raster's does.
#include "image/VectorOutput.h"

#include "image/TextRenderer.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::vector<TModuleRun> DarkRuns(const TSymbolPicture& picture)
{
    std::vector<TModuleRun> runs;
    const int n = picture.Modules;
    // A matrix that does not match its size draws nothing rather than read past it.
    if (n <= 0 || picture.Dark.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return runs;
    // At most one run per two modules of a row: one allocation, never moved.
    runs.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>((n + 1) / 2));
    for (int r = 0; r < n; ++r) {
        int c = 0;
        while (c < n) {
            while (c < n && !picture.IsDark(r, c)) ++c;
            if (c == n) break;
            const int a = c;
            while (c < n && picture.IsDark(r, c)) ++c;
            runs.push_back({r, a, c});
        }
    }
    return runs;
}

double PrintedPixelMm(const TPrintSize& size, int zoom)
{
    if (size.ModuleMm > 0) return size.ModuleMm / std::max(zoom, 1);
    if (size.Dpi > 0) return kMmPerInch / size.Dpi;
    return kMmPerInch / kDefaultDpi;
}

namespace {

// --- Numbers and colours, independent of the locale -----------------------------

std::string Number(double value, int decimals = 4)
{
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::string Number(int value)
{
    return std::to_string(value);
}

struct TRgb {
    int R, G, B;
};

// 0x00BBGGRR; system colour codes (negative) read as black, as on screen.
TRgb Rgb(TColor color)
{
    if (color < 0) return {0, 0, 0};
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

std::string HexColor(TColor color)
{
    const TRgb c = Rgb(color);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.R, c.G, c.B);
    return buffer;
}

// Components from 0 to 1, with enough digits to come back as the same byte.
std::string UnitColor(TColor color)
{
    const TRgb c = Rgb(color);
    return Number(c.R / 255.0) + " " + Number(c.G / 255.0) + " " + Number(c.B / 255.0);
}

// An opacity byte as a fraction from 0 to 1 that comes back as the same byte.
std::string Opacity(std::uint8_t alpha)
{
    return Number(alpha / 255.0);
}

double PixelMm(const TVectorOptions& options)
{
    return options.PixelMm > 0 && std::isfinite(options.PixelMm) ? options.PixelMm : kMmPerInch / kDefaultDpi;
}

double PixelPoints(const TVectorOptions& options)
{
    return PixelMm(options) / kMmPerInch * kPointsPerInch;
}

int Side(int pixels)
{
    return std::max(pixels, 0);
}

// --- Text --------------------------------------------------------------------------

// Code points of UTF-8 text; a malformed sequence gives U+FFFD per byte.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t point = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not text.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF))
            valid = false;
        if (!valid) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

void AppendUtf8(std::string& out, char32_t p)
{
    if (p < 0x80) {
        out += static_cast<char>(p);
    } else if (p < 0x800) {
        out += static_cast<char>(0xC0 | (p >> 6));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        out += static_cast<char>(0xE0 | (p >> 12));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (p >> 18));
        out += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (p & 0x3F));
    }
}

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

// A PostScript string literal in ISO Latin-1.
std::string PsString(const std::string& text)
{
    std::string out = "(";
    for (char32_t p : CodePoints(text)) {
        if (p > 0xFF) p = '?';
        if (p == '(' || p == ')' || p == '\\') {
            out += '\\';
            out += static_cast<char>(p);
        } else if (p < 0x20 || p >= 0x7F) {
            char buffer[8];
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
    std::string out;
    for (const char c : name)
        if (c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%").find(c) == std::string_view::npos) out += c;
    return out;
}

std::string FallbackFontName(const TFont& font)
{
    if (font.Bold && font.Italic) return "Helvetica-BoldOblique";
    if (font.Bold) return "Helvetica-Bold";
    if (font.Italic) return "Helvetica-Oblique";
    return "Helvetica";
}

// The font's PostScript name as the caption recorded it, or one made from
// the family the usual way ("DejaVu Sans" bold -> "DejaVuSans-Bold").
std::string CaptionFontName(const TPictureCaption& caption)
{
    std::string name = PsName(caption.PostScriptName);
    if (!name.empty()) return name;
    name = PsName(caption.Font.Name);
    if (name.empty()) return FallbackFontName(caption.Font);
    if (caption.Font.Bold && caption.Font.Italic) return name + "-BoldOblique";
    if (caption.Font.Bold) return name + "-Bold";
    if (caption.Font.Italic) return name + "-Oblique";
    return name;
}

int CaptionPixelSize(const TPictureCaption& caption)
{
    if (caption.PixelSize > 0) return caption.PixelSize;
    if (caption.Font.Height < 0) return -caption.Font.Height;
    return std::max(caption.Height, 1);
}

// --- PDF bytes ------------------------------------------------------------------

std::string Deflate(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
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

    const std::vector<TModuleRun> runs = DarkRuns(picture);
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

std::string WriteEps(const TSymbolPicture& picture, const TVectorOptions& options)
{
    const int width = Side(picture.Width), height = Side(picture.Height);
    const double scale = PixelPoints(options);
    const double boxWidth = width * scale, boxHeight = height * scale;
    // Whole points that hold the picture; a hair of rounding error must not add one.
    const auto whole = [](double v) { return Number(static_cast<int>(std::ceil(v - 1e-6))); };

    std::string eps;
    eps.reserve(4096);
    eps += "%!PS-Adobe-3.0 EPSF-3.0\n";
    eps += "%%BoundingBox: 0 0 " + whole(boxWidth) + " " + whole(boxHeight) + "\n";
    eps += "%%HiResBoundingBox: 0 0 " + Number(boxWidth) + " " + Number(boxHeight) + "\n";
    eps += "%%Creator: ovistrel\n%%LanguageLevel: 2\n%%Pages: 1\n%%EndComments\n";
    eps += "%%BeginProlog\n"
           "/R { 1 rectfill } bind def\n"
           // name fallback size F: the named font when the interpreter has it,
           // else the fallback, re-encoded for Latin-1 and scaled.
           "/F { 3 1 roll exch dup /Font resourcestatus { pop pop exch pop } { pop } ifelse\n"
           "  findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
           "  /Encoding ISOLatin1Encoding def currentdict end /OvistrelCaption exch definefont\n"
           "  exch scalefont setfont } bind def\n"
           "%%EndProlog\n%%Page: 1 1\n";
    // Picture pixels, y downwards, as in the raster.
    eps += "gsave\n0 " + Number(boxHeight, 6) + " translate " + Number(scale, 6) + " " + Number(-scale, 6) +
           " scale\n";
    if (!options.Transparent)
        eps += UnitColor(picture.Back) + " setrgbcolor 0 0 " + Number(width) + " " + Number(height) + " rectfill\n";

    const std::vector<TModuleRun> runs = DarkRuns(picture);
    if (!runs.empty()) {
        eps += "gsave " + Number(picture.Left) + " " + Number(picture.Top) + " translate " +
               Number(std::max(picture.Zoom, 1)) + " dup scale " + UnitColor(picture.Fore) + " setrgbcolor\n";
        for (const TModuleRun& run : runs)
            eps += Number(run.From) + " " + Number(run.Row) + " " + Number(run.To - run.From) + " R\n";
        eps += "grestore\n";
    }

    for (const TPictureCaption& caption : picture.Captions) {
        const std::vector<char32_t> points = CodePoints(caption.Text);
        const bool latin1 = std::all_of(points.begin(), points.end(), [](char32_t p) { return p <= 0xFF; });
        if (latin1) {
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
        if (picture.Text == nullptr ||
            !picture.Text->TextOutline(caption.Font, CaptionPixelSize(caption), caption.Text, outline))
            return {};
        eps += "gsave " + UnitColor(caption.Font.Color) + " setrgbcolor " + Number(caption.X) + " " +
               Number(caption.Y + caption.Ascent) + " translate newpath\n";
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
        eps += "eofill grestore\n";
    }
    eps += "grestore\nshowpage\n%%EOF\n";
    return eps;
}

std::string WritePdf(const TSymbolPicture& picture, const TVectorOptions& options)
{
    const int width = Side(picture.Width), height = Side(picture.Height);
    const double scale = PixelPoints(options);
    const double pageWidth = width * scale, pageHeight = height * scale;

    // Picture pixels, y downwards, as in the raster.
    std::string content = "q " + Number(scale, 6) + " 0 0 " + Number(-scale, 6) + " 0 " + Number(pageHeight, 6) +
                          " cm\n";
    // Opacities other than full are graphics states named in the page's resources.
    std::string states;
    if (!options.Transparent && options.BackAlpha != 0xFF) states += " /Back << /ca " + Opacity(options.BackAlpha) + " >>";
    if (options.ForeAlpha != 0xFF) states += " /Fore << /ca " + Opacity(options.ForeAlpha) + " >>";
    if (!options.Transparent)
        content += std::string(options.BackAlpha != 0xFF ? "q /Back gs " : "") + UnitColor(picture.Back) + " rg 0 0 " +
                   Number(width) + " " + Number(height) + " re f" + (options.BackAlpha != 0xFF ? " Q" : "") + "\n";
    const std::vector<TModuleRun> runs = DarkRuns(picture);
    if (!runs.empty()) {
        const std::string zoom = Number(std::max(picture.Zoom, 1));
        content += "q " + zoom + " 0 0 " + zoom + " " + Number(picture.Left) + " " + Number(picture.Top) + " cm " +
                   (options.ForeAlpha != 0xFF ? "/Fore gs " : "") + UnitColor(picture.Fore) + " rg\n";
        for (const TModuleRun& run : runs)
            content += Number(run.From) + " " + Number(run.Row) + " " + Number(run.To - run.From) + " 1 re\n";
        content += "f Q\n";
    }
    content += "Q\n";
    const std::string stream = Deflate(content);
    const bool compressed = !stream.empty();

    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += Number(static_cast<int>(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(pageWidth) + " " + Number(pageHeight) +
           "] /Resources << " + (states.empty() ? "" : "/ExtGState <<" + states + " >> ") + ">> /Contents 4 0 R >>");
    const std::string& data = compressed ? stream : content;
    object("<< /Length " + Number(static_cast<int>(data.size())) + (compressed ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + data + "\nendstream");
    object("<< /Producer (ovistrel) >>");

    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + Number(static_cast<int>(offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + Number(static_cast<int>(offsets.size() + 1)) +
           " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}
