// Decoding steps shared by the logo reader (LogoFile.cpp) and the scanner's
// picture reader (scan/PictureFile.cpp): telling the formats apart, the
// Windows bitmap layout, and libjpeg and giflib driven through a table of
// their functions. Nothing here calls either library by name, so the logo
// reader can load them on first use while the scanner links them. Each
// caller keeps its own size limit and the words of its refusals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <span>
#include <string>
#include <string_view>

#include <gif_lib.h>
#include <jpeglib.h>

using TPictureBytes = std::span<const std::uint8_t>;

enum class EPictureFormat { Png, Jpeg, Gif, Bmp, Other };

// By the signature at the start of the bytes.
EPictureFormat PictureFormatOf(TPictureBytes bytes);
// The first 4096 bytes name an <svg element. Drawings are only recognised,
// to name them in a refusal, never parsed.
bool MentionsSvg(TPictureBytes bytes);
// After a UTF-8 byte-order mark and white space, the bytes begin with '<'.
bool StartsWithMarkup(TPictureBytes bytes);

// --- BMP -------------------------------------------------------------------------

// Uncompressed Windows bitmaps of 1, 4, 8, 24 or 32 bits per pixel (32 as
// B, G, R, A or with the usual bit fields), bottom-up or top-down.
struct TBmpLayout {
    std::int32_t Width = 0;
    std::int64_t Height = 0;
    bool TopDown = false;
    std::uint32_t Bits = 0;
    std::uint32_t Compression = 0;
    std::uint32_t InfoSize = 0;
    std::uint32_t PixelsAt = 0;
    std::uint32_t Colours = 0;
    std::uint64_t RowBytes = 0;
    // Only when some pixel sets it: many writers leave the fourth byte 0.
    bool Alpha = false;
    std::uint8_t Palette[256][3] = {};  // R, G, B; black past the table
};

// The headers, up to the size; false with "the BMP is damaged: ..." when
// they are cut short or declare no pixels. The size is not judged here.
bool ReadBmpHeader(TPictureBytes b, TBmpLayout& bmp, std::string& reason);
// Empty for a pixel format that is read, else the refusal, ending
// "save <what> as PNG".
std::string BmpFormatRefusal(const TBmpLayout& bmp, std::string_view what);
// The colour table and the pixel rows, once the caller allowed the size;
// false with "the BMP is damaged: ..." when either is cut short.
bool ReadBmpLayout(TPictureBytes b, TBmpLayout& bmp, std::string& reason);

// The bytes of row y, counted from the top.
inline const std::uint8_t* BmpRow(TPictureBytes b, const TBmpLayout& bmp, std::int64_t y)
{
    const std::int64_t stored = bmp.TopDown ? y : bmp.Height - 1 - y;
    return b.data() + bmp.PixelsAt + static_cast<std::size_t>(stored) * bmp.RowBytes;
}

// Pixel x of a row as R, G, B, A.
inline void BmpPixel(const TBmpLayout& bmp, const std::uint8_t* row, std::int32_t x, std::uint8_t* rgba)
{
    int index = 0;
    switch (bmp.Bits) {
    case 1: index = row[x / 8] >> (7 - x % 8) & 1; break;
    case 4: index = row[x / 2] >> (x % 2 ? 0 : 4) & 15; break;
    case 8: index = row[x]; break;
    default: {
        const std::uint8_t* p = row + (bmp.Bits / 8) * static_cast<std::size_t>(x);
        rgba[0] = p[2], rgba[1] = p[1], rgba[2] = p[0];
        rgba[3] = bmp.Bits == 32 && bmp.Alpha ? p[3] : 255;
        return;
    }
    }
    rgba[0] = bmp.Palette[index][0], rgba[1] = bmp.Palette[index][1], rgba[2] = bmp.Palette[index][2];
    rgba[3] = 255;
}

// --- JPEG ------------------------------------------------------------------------

// The libjpeg functions used, linked or loaded.
struct TJpegFunctions {
    decltype(&::jpeg_std_error) StdError = nullptr;
    decltype(&::jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&::jpeg_mem_src) MemSrc = nullptr;
    decltype(&::jpeg_read_header) ReadHeader = nullptr;
    decltype(&::jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&::jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&::jpeg_finish_decompress) FinishDecompress = nullptr;
    decltype(&::jpeg_destroy_decompress) DestroyDecompress = nullptr;
};

// Where the decoded rows go. These run between libjpeg's calls, never under
// one, so its error jump cannot leave them half done: they may allocate.
class TJpegRows {
public:
    // Room for height rows of width pixels, once the size is allowed.
    virtual void Start(unsigned width, unsigned height) = 0;
    // Where row y goes: width pixels of the colour space's components.
    virtual std::uint8_t* Row(unsigned y) = 0;
    // Row y is written.
    virtual void Done(unsigned /*y*/) {}

protected:
    ~TJpegRows() = default;
};

// What a refused JPEG said: libjpeg's complaint, or else the size from its
// header (0 x 0 when the header was not read).
struct TJpegRefusal {
    std::uint64_t Width = 0, Height = 0;
    char Message[JMSG_LENGTH_MAX] = {};
};

// Decodes into `space`; false when libjpeg gave up or the picture is empty
// or has more than maxPixels, which the header tells before any row.
bool ReadJpeg(const TJpegFunctions& lib, TPictureBytes bytes, J_COLOR_SPACE space, std::uint64_t maxPixels,
              TJpegRows& rows, TJpegRefusal& refusal);

// --- GIF -------------------------------------------------------------------------

// The giflib functions used, linked or loaded.
struct TGifFunctions {
    decltype(&::DGifOpen) Open = nullptr;
    decltype(&::DGifGetRecordType) GetRecordType = nullptr;
    decltype(&::DGifGetExtension) GetExtension = nullptr;
    decltype(&::DGifGetExtensionNext) GetExtensionNext = nullptr;
    decltype(&::DGifGetImageDesc) GetImageDesc = nullptr;
    decltype(&::DGifGetLine) GetLine = nullptr;
    decltype(&::DGifCloseFile) Close = nullptr;
    decltype(&::GifErrorString) ErrorString = nullptr;
};

// Where the first frame goes, on its logical screen.
class TGifScreen {
public:
    // The screen's size, before anything past it is read: false, with the
    // reason, refuses it.
    virtual bool Allow(int width, int height, std::string& reason) = 0;
    // The frame is checked: room for the screen, and its colours (index
    // `transparent` clear; -1 for none).
    virtual void Start(int width, int height, const ColorMapObject& map, int transparent) = 0;
    // count pixels (colour indices) of screen row y from column x.
    virtual void Line(int y, int x, const GifPixelType* pixels, int count) = 0;

protected:
    ~TGifScreen() = default;
};

// The first frame, record by record, so that nothing is allocated before the
// screen's size is allowed (DGifSlurp would allocate every frame). False
// with "the GIF is damaged: ...", "the GIF holds no picture" or the
// screen's own refusal.
bool ReadGifFrame(const TGifFunctions& lib, TPictureBytes bytes, TGifScreen& screen, std::string& reason);
