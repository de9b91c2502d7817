// PNG through libpng. A picture of at most 256 colours (every symbol, and
// most with a caption) is written as a palette image of the smallest bit
// depth that holds its colours: 1 bit for two. Other pictures are 24-bit RGB.
#include "image/ImageFile.h"
#include "image/SymbolRows.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxPaletteColors = 256;

// The colours of a picture in order of first appearance, while there are
// at most 256; rgb packed as 0xRRGGBB.
class TPalette {
public:
    // The colour's index, adding it when new; -1 once the palette is full.
    int IndexOf(std::uint32_t rgb)
    {
        if (rgb == FLastColor) return FLastIndex;
        std::uint32_t slot = (rgb * 2654435761u) >> (32 - kHashBits);
        while (FSlots[slot] != 0) {
            const int index = FSlots[slot] - 1;
            if (FColors[static_cast<size_t>(index)] == rgb) return Remember(rgb, index);
            slot = (slot + 1) & (kHashSize - 1);
        }
        if (FCount == kMaxPaletteColors) return -1;
        FColors[static_cast<size_t>(FCount)] = rgb;
        FSlots[slot] = static_cast<std::uint16_t>(++FCount);
        return Remember(rgb, FCount - 1);
    }

    int Count() const { return FCount; }
    std::uint32_t Color(int index) const { return FColors[static_cast<size_t>(index)]; }

private:
    static constexpr int kHashBits = 10;
    static constexpr std::uint32_t kHashSize = 1u << kHashBits;  // at most a quarter full

    int Remember(std::uint32_t rgb, int index)
    {
        FLastColor = rgb;
        FLastIndex = index;
        return index;
    }

    std::array<std::uint32_t, kMaxPaletteColors> FColors{};
    std::array<std::uint16_t, kHashSize> FSlots{};  // index + 1, 0 = free
    int FCount = 0;
    std::uint32_t FLastColor = 0xFFFFFFFF;  // no 24-bit colour
    int FLastIndex = -1;
};

std::uint32_t PixelAt(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// TColor 0x00BBGGRR (system codes read as black) as 0xRRGGBB.
std::uint32_t RgbOf(TColor color)
{
    const TColor c = color < 0 ? 0 : color;
    return (std::uint32_t(c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The opacity each colour gets: the background's and the modules' where
// they are not opaque, every other colour (caption pixels) opaque.
struct TAlphas {
    std::uint32_t Back, Fore;
    std::uint8_t BackAlpha, ForeAlpha;

    explicit TAlphas(const TRasterExtras& extras)
        : Back(RgbOf(extras.TransparentColor)), Fore(RgbOf(extras.ForeColor)),
          BackAlpha(extras.Transparent ? 0 : extras.BackAlpha), ForeAlpha(extras.ForeAlpha)
    {
    }
    bool Partial() const { return ForeAlpha != 0xFF || (BackAlpha != 0xFF && BackAlpha != 0); }
    std::uint8_t Of(std::uint32_t rgb) const { return rgb == Back ? BackAlpha : rgb == Fore ? ForeAlpha : 0xFF; }
};

// The rows to write: the raster's, or made one at a time from the geometry.
// Every module is drawn as a square of pixels, so most rows repeat the one
// above; those are neither scanned nor packed again.
class TRowSource {
public:
    virtual ~TRowSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual const std::uint8_t* Row(int y) = 0;  // valid until the next call
    virtual bool RepeatsRowAbove(int y) = 0;
};

class TRasterRows final : public TRowSource {
public:
    explicit TRasterRows(const TPixels& picture) : FPicture(picture) {}
    int Width() const override { return FPicture.Width; }
    int Height() const override { return FPicture.Height; }
    const std::uint8_t* Row(int y) override { return FPicture.Row(y); }
    bool RepeatsRowAbove(int y) override
    {
        return y > 0 && std::memcmp(FPicture.Row(y), FPicture.Row(y - 1), static_cast<size_t>(FPicture.Width) * 3) == 0;
    }

private:
    const TPixels& FPicture;
};

class TGeometryRows final : public TRowSource {
public:
    explicit TGeometryRows(const TSymbolPicture& picture) : FRows(picture) {}
    int Width() const override { return FRows.Width(); }
    int Height() const override { return FRows.Height(); }
    const std::uint8_t* Row(int y) override { return FRows.Row(y); }
    bool RepeatsRowAbove(int y) override { return FRows.RepeatsRowAbove(y); }

private:
    TSymbolRows FRows;
};

// The picture's palette, or false when it has more than 256 colours.
bool CollectPalette(TRowSource& rows, TPalette& palette)
{
    for (int y = 0; y < rows.Height(); ++y) {
        if (rows.RepeatsRowAbove(y)) continue;
        const std::uint8_t* p = rows.Row(y);
        for (int x = 0; x < rows.Width(); ++x, p += 3)
            if (palette.IndexOf(PixelAt(p)) < 0) return false;
    }
    return true;
}

int BitDepthFor(int colors)
{
    return colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

// One row of palette indexes, packed big-end first as PNG wants them.
void PackRow(const std::uint8_t* pixels, int width, int depth, TPalette& palette, std::uint8_t* out)
{
    const int perByte = 8 / depth;
    int x = 0;
    for (; x + perByte <= width; x += perByte) {
        unsigned byte = 0;
        for (int i = 0; i < perByte; ++i, pixels += 3)
            byte = (byte << depth) | static_cast<unsigned>(palette.IndexOf(PixelAt(pixels)));
        *out++ = static_cast<std::uint8_t>(byte);
    }
    if (x < width) {
        unsigned byte = 0;
        int used = 0;
        for (; x < width; ++x, ++used, pixels += 3)
            byte = (byte << depth) | static_cast<unsigned>(palette.IndexOf(PixelAt(pixels)));
        *out = static_cast<std::uint8_t>(byte << (depth * (perByte - used)));
    }
}

struct TPngOutput {
    std::vector<std::uint8_t>* Bytes;
    char Message[200];
};

void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<TPngOutput*>(png_get_io_ptr(png));
    out->Bytes->insert(out->Bytes->end(), data, data + length);
}

void Flush(png_structp) {}

// libpng's errors end in a jump back to the writer; keep the text.
[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    auto* out = static_cast<TPngOutput*>(png_get_error_ptr(png));
    std::snprintf(out->Message, sizeof out->Message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Only plain data lives between setjmp and a possible longjmp; the palette
// and the row buffer belong to the caller. No palette: RGB rows as they are.
bool WriteRows(png_structp png, png_infop info, TRowSource& rows, TPalette* palette, std::uint8_t* row,
               const TRasterExtras& extras)
{
    if (setjmp(png_jmpbuf(png))) return false;
    const auto width = static_cast<png_uint_32>(rows.Width()), height = static_cast<png_uint_32>(rows.Height());
    const TAlphas alphas(extras);
    const std::uint32_t backRgb = alphas.Back;
    // Looked up before the depth is chosen: a background the picture lacks
    // still gets its entry.
    const int transparentIndex = (extras.Transparent || alphas.BackAlpha != 0xFF) && palette != nullptr
                                     ? palette->IndexOf(backRgb)
                                     : -1;
    const int foreIndex = alphas.ForeAlpha != 0xFF && palette != nullptr ? palette->IndexOf(alphas.Fore) : -1;
    // Without a palette, an alpha other than all or nothing needs RGBA rows.
    const bool rgba = palette == nullptr && alphas.Partial();
    int depth = 8;
    if (palette != nullptr) {
        depth = BitDepthFor(palette->Count());
        png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color colors[kMaxPaletteColors];
        for (int i = 0; i < palette->Count(); ++i) {
            const std::uint32_t rgb = palette->Color(i);
            colors[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
        }
        png_set_PLTE(png, info, colors, palette->Count());
        // Filters seldom help indexed rows and cost time on every row.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        png_set_IHDR(png, info, width, height, 8, rgba ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }
    if (transparentIndex >= 0 || foreIndex >= 0) {
        png_byte alpha[kMaxPaletteColors];
        std::memset(alpha, 255, sizeof alpha);
        if (transparentIndex >= 0) alpha[transparentIndex] = alphas.BackAlpha;
        if (foreIndex >= 0 && foreIndex != transparentIndex) alpha[foreIndex] = alphas.ForeAlpha;
        png_set_tRNS(png, info, alpha, std::max(transparentIndex, foreIndex) + 1, nullptr);
    } else if (extras.Transparent && palette == nullptr && !rgba) {
        png_color_16 colour{};
        colour.red = static_cast<png_uint_16>(backRgb >> 16);
        colour.green = static_cast<png_uint_16>((backRgb >> 8) & 0xFF);
        colour.blue = static_cast<png_uint_16>(backRgb & 0xFF);
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_set_pHYs(png, info, static_cast<png_uint_32>(extras.PixelsPerMetre),
                 static_cast<png_uint_32>(extras.PixelsPerMetre), PNG_RESOLUTION_METER);
    // zlib's hash table and literal buffer default to 64 KiB each, and it
    // clears the table before the first row; a typical symbol is a few KiB
    // of rows, so size them to the picture (fresh pages are not free).
    const std::uint64_t rowBytes =
        1 + (static_cast<std::uint64_t>(width) * (palette != nullptr ? depth : rgba ? 32 : 24) + 7) / 8;
    const std::uint64_t dataBytes = rowBytes * static_cast<std::uint64_t>(height);
    int memLevel = 1;
    while (memLevel < 8 && (std::uint64_t{1} << (memLevel + 7)) < dataBytes) ++memLevel;
    png_set_compression_mem_level(png, memLevel);
    png_write_info(png, info);
    for (int y = 0; y < rows.Height(); ++y) {
        if (palette != nullptr) {
            if (!rows.RepeatsRowAbove(y)) PackRow(rows.Row(y), rows.Width(), depth, *palette, row);
            png_write_row(png, row);
        } else if (rgba) {
            const std::uint8_t* p = rows.Row(y);
            for (png_uint_32 x = 0; x < width; ++x, p += 3) {
                std::memcpy(row + 4 * x, p, 3);
                row[4 * x + 3] = alphas.Of(PixelAt(p));
            }
            png_write_row(png, row);
        } else {
            png_write_row(png, rows.Row(y));
        }
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

namespace {

bool EncodeRows(TRowSource& rows, std::vector<std::uint8_t>& bytes, std::string* reason, const TRasterExtras& extras)
{
    TPalette palette;
    const bool indexed = CollectPalette(rows, palette);
    // Palette indexes, or RGBA pixels when a colour has partial alpha.
    std::vector<std::uint8_t> row(indexed ? static_cast<size_t>(rows.Width())
                                  : TAlphas(extras).Partial() ? static_cast<size_t>(rows.Width()) * 4 : 0);

    TPngOutput out{&bytes, "PNG encoder error"};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &out, Append, Flush);
        ok = WriteRows(png, info, rows, indexed ? &palette : nullptr, row.data(), extras);
    }
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        bytes.clear();
        if (reason != nullptr) *reason = out.Message;
    }
    return ok;
}

}  // namespace

bool EncodePng(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras)
{
    TRasterRows rows(picture);
    return EncodeRows(rows, bytes, reason, extras);
}

bool EncodePng(const TSymbolPicture& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras)
{
    TGeometryRows rows(picture);
    return EncodeRows(rows, bytes, reason, extras);
}
