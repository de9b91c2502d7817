// One decoder per format, each checking the picture's size before it
// allocates the pixels: a small file may declare a huge picture.
#include "scan/PictureFile.h"

#include "image/PictureDecode.h"

#include <png.h>

#include <algorithm>

namespace {

using TBytes = std::span<const std::uint8_t>;

// The readers' weights for RGB (BT.601 in 10-bit fixed point).
std::uint8_t Luma(unsigned r, unsigned g, unsigned b) { return static_cast<std::uint8_t>((306 * r + 601 * g + 117 * b + 0x200) >> 10); }

// Paper under a transparent pixel: alpha 0 is white, 255 the colour itself.
std::uint8_t OnWhite(unsigned grey, unsigned alpha) { return static_cast<std::uint8_t>((grey * alpha + 255 * (255 - alpha) + 127) / 255); }

// Stores the reason and returns false, so each refusal fits in one return statement.
bool Fail(std::string* reason, std::string text)
{
    *reason = std::move(text);
    return false;
}

// Refuses a picture past the limit before anything is allocated for it.
bool SizeAllowed(std::uint64_t width, std::uint64_t height, std::string* reason)
{
    // A zero side is refused before the product is formed, so the size test below never sees an
    // empty picture.
    if (width == 0 || height == 0) return Fail(reason, "the picture has no pixels");
    // The message states the limit in whole megapixels, rounded down.
    if (width * height > kMaxReadPixels)
        return Fail(reason, "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels, more than the " + std::to_string(kMaxReadPixels / 1'000'000) +
                                " megapixels that are read");
    return true;
}

void Allocate(TGreyPicture* picture, int width, int height)
{
    picture->Width = width;
    picture->Height = height;
    // Every pixel starts white (255), so any pixel a decoder never writes reads as paper.
    picture->Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
}

// --- PNG ---------------------------------------------------------------------------

bool DecodePng(TBytes bytes, TGreyPicture* picture, std::string* reason)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This call reads only the header, so the size can be checked before any pixel memory exists.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Fail(reason, std::string("the PNG is damaged: ") + image.message);
    if (!SizeAllowed(image.width, image.height, reason)) {
        // The header read holds libpng state that finish_read would otherwise free, so this early
        // exit must free it.
        png_image_free(&image);
        return false;
    }
    // Asks for one grey byte per pixel; libpng converts the colour and composes any alpha.
    image.format = PNG_FORMAT_GRAY;
    Allocate(picture, static_cast<int>(image.width), static_cast<int>(image.height));
    // libpng composes transparency onto this colour (its green is the grey).
    const png_color white{255, 255, 255};
    // The row stride equals the width in bytes, which matches Allocate's tightly packed rows.
    if (!png_image_finish_read(&image, &white, picture->Pixels.data(), static_cast<png_int_32>(image.width), nullptr))
        return Fail(reason, std::string("the PNG is damaged: ") + image.message);
    return true;
}

// --- JPEG --------------------------------------------------------------------------

// libjpeg and giflib are linked here.
constexpr TJpegFunctions kJpeg{&jpeg_std_error,        &jpeg_CreateDecompress, &jpeg_mem_src,
                               &jpeg_read_header,      &jpeg_start_decompress, &jpeg_read_scanlines,
                               &jpeg_finish_decompress, &jpeg_destroy_decompress};
constexpr TGifFunctions kGif{&DGifOpen,         &DGifGetRecordType, &DGifGetExtension, &DGifGetExtensionNext,
                             &DGifGetImageDesc, &DGifGetLine,       &DGifCloseFile,    &GifErrorString};

// Grey rows straight into the picture.
class TGreyRows final : public TJpegRows {
public:
    explicit TGreyRows(TGreyPicture* picture) : Picture(picture) {}
    void Start(unsigned width, unsigned height) override
    {
        Allocate(Picture, static_cast<int>(width), static_cast<int>(height));
    }
    std::uint8_t* Row(unsigned y) override
    {
        return Picture->Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Picture->Width);
    }

private:
    TGreyPicture* Picture;
};

bool DecodeJpeg(TBytes bytes, TGreyPicture* picture, std::string* reason)
{
    TGreyRows rows(picture);
    TJpegRefusal refusal;
    // On failure a library message comes first. Without one, the size in refusal is tested, so an
    // oversized picture is reported by its size and not as "damaged".
    if (ReadJpeg(kJpeg, bytes, JCS_GRAYSCALE, kMaxReadPixels, rows, refusal)) return true;
    if (refusal.Message[0] != '\0') return Fail(reason, std::string("the JPEG is damaged: ") + refusal.Message);
    if (!SizeAllowed(refusal.Width, refusal.Height, reason)) return false;
    return Fail(reason, "the JPEG is damaged");
}

// --- GIF ---------------------------------------------------------------------------

// The first frame on a white screen; its transparent colour and indices
// past its table are white too.
class TGreyScreen final : public TGifScreen {
public:
    explicit TGreyScreen(TGreyPicture* picture) : Picture(picture) {}
    bool Allow(int width, int height, std::string& reason) override
    {
        // Negative sizes become 0, so they are refused as having no pixels.
        return SizeAllowed(static_cast<std::uint64_t>(std::max(width, 0)), static_cast<std::uint64_t>(std::max(height, 0)),
                           &reason);
    }
    void Start(int width, int height, const ColorMapObject& map, int transparent) override
    {
        // Indices with no colour in the map stay white.
        std::fill(std::begin(Greys), std::end(Greys), 255);
        for (int i = 0; i < map.ColorCount && i < 256; ++i)
            Greys[i] = Luma(map.Colors[i].Red, map.Colors[i].Green, map.Colors[i].Blue);
        // The transparent index reads as white, the paper under it.
        if (transparent >= 0 && transparent < 256) Greys[transparent] = 255;
        Allocate(Picture, width, height);
    }
    void Line(int y, int x, const GifPixelType* pixels, int count) override
    {
        // Rows are Width bytes apart, and the frame's line starts at column x of row y.
        std::uint8_t* out = Picture->Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Picture->Width) +
                            static_cast<std::size_t>(x);
        // GifPixelType is a byte, so every index falls within the 256 entries of Greys.
        for (int i = 0; i < count; ++i) out[i] = Greys[pixels[i]];
    }

private:
    TGreyPicture* Picture;
    std::uint8_t Greys[256] = {};
};

bool DecodeGif(TBytes bytes, TGreyPicture* picture, std::string* reason)
{
    TGreyScreen screen(picture);
    // The GIF reader writes any refusal straight into reason.
    return ReadGifFrame(kGif, bytes, screen, *reason);
}

// --- BMP ---------------------------------------------------------------------------

// Uncompressed Windows bitmaps (PictureDecode.h), 32 bits on white paper.
bool DecodeBmp(TBytes b, TGreyPicture* picture, std::string* reason)
{
    TBmpLayout bmp;
    if (!ReadBmpHeader(b, bmp, *reason)) return false;
    *reason = BmpFormatRefusal(bmp, "it");
    if (!reason->empty()) return false;
    // The size is checked after the header and before ReadBmpLayout and Allocate.
    if (!SizeAllowed(static_cast<std::uint64_t>(bmp.Width), static_cast<std::uint64_t>(bmp.Height), reason)) return false;
    if (!ReadBmpLayout(b, bmp, *reason)) return false;
    Allocate(picture, bmp.Width, static_cast<int>(bmp.Height));
    for (std::int64_t y = 0; y < bmp.Height; ++y) {
        const std::uint8_t* in = BmpRow(b, bmp, y);
        std::uint8_t* out = picture->Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.Width);
        for (std::int32_t x = 0; x < bmp.Width; ++x) {
            std::uint8_t p[4];
            BmpPixel(bmp, in, x, p);
            const std::uint8_t grey = Luma(p[0], p[1], p[2]);
            // Opaque pixels keep their grey, and others are laid on white. Grey 0 at alpha 128
            // gives (0 + 255 * 127 + 127) / 255 = 127.
            out[x] = p[3] == 255 ? grey : OnWhite(grey, p[3]);
        }
    }
    return true;
}

}  // namespace

bool DecodePicture(std::span<const std::uint8_t> bytes, TGreyPicture* picture, std::string* reason)
{
    *picture = {};
    if (bytes.empty()) return Fail(reason, "the file is empty");
    bool (*decode)(TBytes, TGreyPicture*, std::string*) = nullptr;
    // The decoder is chosen from the bytes themselves, not from a file name.
    switch (PictureFormatOf(bytes)) {
    case EPictureFormat::Png: decode = DecodePng; break;
    case EPictureFormat::Jpeg: decode = DecodeJpeg; break;
    case EPictureFormat::Gif: decode = DecodeGif; break;
    case EPictureFormat::Bmp: decode = DecodeBmp; break;
    case EPictureFormat::Other:
        // Drawings are refused, never parsed: an SVG may name files or
        // addresses that a renderer would fetch.
        if (StartsWithMarkup(bytes) && MentionsSvg(bytes))
            return Fail(reason, "an SVG drawing, not a picture; export it as PNG to read it");
        return Fail(reason, "not a PNG, JPEG, GIF or BMP picture");
    }
    // decode is set on every path that reaches this line, because the Other case always returns.
    if (decode(bytes, picture, reason)) return true;
    *picture = {};
    return false;
}
