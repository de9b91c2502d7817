// Numbers, colours and text in the vector formats' syntax.
#include "image/VectorSyntax.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vector_syntax {

// Bytes are taken low to high: 0x00336699 gives R 0x99, G 0x66 and B 0x33. Any negative value is
// black, whatever its bits.
TRgb Rgb(TColor color)
{
    if (color < 0) return {0, 0, 0};
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

// --- Numbers and colours, independent of the locale -----------------------------

std::string Number(double value, int decimals)
{
    // NaN and the infinities print as 0, so no writer emits a token its format cannot parse.
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    // to_chars ignores the locale, so the decimal sign is always '.' and there is no digit
    // grouping.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Zeros are trimmed only after a point, so 100 keeps its zeros, 1.2500 becomes 1.25 and 2.0000
    // becomes 2.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.00001 rounds to "-0.0000" at 4 decimals and is trimmed to "-0",
    // which this line replaces.
    if (text == "-0") text = "0";
    return text;
}

std::string Number(int value)
{
    return std::to_string(value);
}

std::string HexColor(TColor color)
{
    const TRgb c = Rgb(color);
    char buffer[8];
    // %02x gives two lower-case hex digits per component, each 0 to 255. The 8 bytes hold '#', six
    // digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.R, c.G, c.B);
    return buffer;
}

// Components from 0 to 1, with enough digits to come back as the same byte.
std::string UnitColor(TColor color)
{
    const TRgb c = Rgb(color);
    // At 4 decimals, 128 / 255 = 0.50196 prints as 0.502, and 0.502 * 255 rounds back to 128.
    // Neighbouring bytes are about 0.0039 apart, so they never print alike.
    return Number(c.R / 255.0) + " " + Number(c.G / 255.0) + " " + Number(c.B / 255.0);
}

// An opacity byte as a fraction from 0 to 1 that comes back as the same byte.
std::string Opacity(std::uint8_t alpha)
{
    return Number(alpha / 255.0);
}

double PixelMm(const TVectorOptions& options)
{
    // A zero, negative, NaN or infinite size falls back to one 96 dpi pixel, 25.4 / 96 ≈ 0.2646
    // mm.
    return options.PixelMm > 0 && std::isfinite(options.PixelMm) ? options.PixelMm : kMmPerInch / kDefaultDpi;
}

double PixelPoints(const TVectorOptions& options)
{
    // Converts millimetres to points: the default 0.2646 mm gives 0.2646 / 25.4 * 72 = 0.75 points
    // per pixel.
    return PixelMm(options) / kMmPerInch * kPointsPerInch;
}

int Side(int pixels)
{
    return std::max(pixels, 0);
}

TPage PageOf(const TSymbolPicture& picture, const TVectorOptions& options)
{
    return {Side(picture.Width), Side(picture.Height), PixelPoints(options)};
}

// --- Text --------------------------------------------------------------------------

// Code points of UTF-8 text; a malformed sequence gives U+FFFD per byte.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4. A stray
        // continuation byte or 0xF8 to 0xFF gives 0, which is invalid.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t point = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is invalid.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        // Stops at the first byte that is not of the form 10xxxxxx.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not text.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by length. For example, C0 80 decodes to 0, which is below 0x80, so it
        // is an overlong form and is refused.
        if (valid && (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF))
            valid = false;
        // Only one byte is skipped, so the bytes after it are decoded afresh: "E2 41" gives
        // U+FFFD, then 'A'.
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
    // Chooses the shortest form by range. For example, U+20AC is below 0x10000, so it takes three
    // bytes: E2 82 AC.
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

int CaptionPixelSize(const TPictureCaption& caption)
{
    // An explicit PixelSize wins. Otherwise a negative font Height is taken as the character
    // height (-12 gives 12). Failing both, the caption's Height is used, at least 1.
    if (caption.PixelSize > 0) return caption.PixelSize;
    if (caption.Font.Height < 0) return -caption.Font.Height;
    return std::max(caption.Height, 1);
}

std::string Deflate(const std::string& data)
{
    // compressBound is the worst case for this input, so compress2 never runs out of room.
    // compress2 then sets size to the bytes it wrote.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

// --- The logo -------------------------------------------------------------------

bool HasLogo(const TSymbolPicture& picture)
{
    // Makes the same tests FitLogo makes before it fits a rectangle, so the writers draw a logo
    // exactly when it has a size.
    return picture.Logo.Image && picture.Logo.Image->Width > 0 && picture.Logo.Image->Height > 0 &&
           picture.Logo.Side > 0;
}

std::string Base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each 3 input bytes give 4 digits, and a last 1 or 2 bytes also give 4, padded with '='.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const auto byte = [&](std::size_t k) { return k < bytes.size() ? static_cast<std::uint8_t>(bytes[k]) : 0u; };
        // Bytes past the end read as 0. For example, the single byte 0x4D gives v = 0x4D0000,
        // which encodes as "TQ==".
        const std::uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        // The third digit exists only when a second byte does, and the fourth only when a third
        // does.
        out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

std::string LogoPng(const TLogoImage& image)
{
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto chunk = [&](const char* type, const std::string& data) {
        const std::string body = type + data;
        // The CRC covers the chunk type and data but not the length.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(crc));
    };
    std::string rows;
    // Rgba must hold Height rows of Width * 4 bytes, one row after another.
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 4;
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        // Each scan line starts with PNG filter type 0 (none).
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(image.Rgba.data()) + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
    // After width and height come bit depth 8, colour type 6 (RGBA), then deflate, standard
    // filtering and no interlace.
    const std::string header = be32(static_cast<std::uint32_t>(image.Width)) +
                               be32(static_cast<std::uint32_t>(image.Height)) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", Deflate(rows)) +
           chunk("IEND", "");
}

// --- Styled modules ---------------------------------------------------------------

bool IsStyled(const TSymbolPicture& picture)
{
    return picture.Style != TModuleStyle::Square || picture.Finder != TFinderStyle::Square;
}

std::string SvgPathData(const TOutline& outline)
{
    std::string d;
    d.reserve(outline.size() * 24);
    double x = 0, y = 0;
    const auto pair = [&d](double a, double b) {
        d += Number(a, 3);
        const std::string second = Number(b, 3);
        // In SVG path data a minus sign already separates two numbers, so a space goes only before
        // a non-negative second number: (1, -2) is written "1-2".
        if (second[0] != '-') d += ' ';
        d += second;
    };
    for (const TPathOp& op : outline) {
        switch (op.Kind) {
        case TPathOp::Move:
            // Only a sub-path's start is absolute. Every later point is written relative to the
            // current point, which keeps the data short.
            d += 'M';
            pair(op.X[0], op.Y[0]);
            x = op.X[0];
            y = op.Y[0];
            break;
        case TPathOp::Line:
            d += 'l';
            pair(op.X[0] - x, op.Y[0] - y);
            x = op.X[0];
            y = op.Y[0];
            break;
        case TPathOp::Curve:
            d += 'c';
            // All three curve points are relative to the point before the curve, as SVG's c
            // expects, not to each other.
            for (int i = 0; i < 3; ++i) {
                if (i > 0) d += ' ';
                pair(op.X[i] - x, op.Y[i] - y);
            }
            x = op.X[2];
            y = op.Y[2];
            break;
        case TPathOp::Close: d += 'z'; break;
        }
    }
    return d;
}

std::string PostScriptPath(const TOutline& outline)
{
    std::string path;
    path.reserve(outline.size() * 28);
    for (const TPathOp& op : outline) {
        switch (op.Kind) {
        // Coordinates are absolute, at Number's default 4 decimals, where the SVG path uses 3.
        case TPathOp::Move: path += Number(op.X[0]) + " " + Number(op.Y[0]) + " m "; break;
        case TPathOp::Line: path += Number(op.X[0]) + " " + Number(op.Y[0]) + " l "; break;
        case TPathOp::Curve:
            for (int i = 0; i < 3; ++i) path += Number(op.X[i]) + " " + Number(op.Y[i]) + " ";
            path += "c ";
            break;
        case TPathOp::Close: path += "h\n"; break;
        }
    }
    return path;
}

std::string StyledPostScriptPaths(const TSymbolPicture& picture, const std::string& begin, const std::string& fill)
{
    std::string paths;
    // The data modules come first, then the finder layer. An empty layer adds nothing, not even
    // begin or fill.
    for (const TOutline& layer : {DataOutline(picture), FinderOutline(picture)})
        if (!layer.empty()) paths += begin + PostScriptPath(layer) + fill;
    return paths;
}

}  // namespace vector_syntax
