// One decoder per format, each checking the picture's size before it
// allocates the pixels: a small file may declare a huge picture.
#include "scan/PictureFile.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include <algorithm>

namespace {

using TBytes = std::span<const std::uint8_t>;

// The readers' weights for RGB (BT.601 in 10-bit fixed point).
std::uint8_t Luma(unsigned r, unsigned g, unsigned b) { return static_cast<std::uint8_t>((306 * r + 601 * g + 117 * b + 0x200) >> 10); }

// Paper under a transparent pixel: alpha 0 is white, 255 the colour itself.
std::uint8_t OnWhite(unsigned grey, unsigned alpha) { return static_cast<std::uint8_t>((grey * alpha + 255 * (255 - alpha) + 127) / 255); }

bool StartsWith(TBytes bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

bool Fail(std::string* reason, std::string text)
{
    *reason = std::move(text);
    return false;
}

// Refuses a picture past the limit before anything is allocated for it.
bool SizeAllowed(std::uint64_t width, std::uint64_t height, std::string* reason)
{
    if (width == 0 || height == 0) return Fail(reason, "the picture has no pixels");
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
    picture->Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
}

// --- PNG ---------------------------------------------------------------------------

bool DecodePng(TBytes bytes, TGreyPicture* picture, std::string* reason)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Fail(reason, std::string("the PNG is damaged: ") + image.message);
    if (!SizeAllowed(image.width, image.height, reason)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_GRAY;
    Allocate(picture, static_cast<int>(image.width), static_cast<int>(image.height));
    // libpng composes transparency onto this colour (its green is the grey).
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, picture->Pixels.data(), static_cast<png_int_32>(image.width), nullptr))
        return Fail(reason, std::string("the PNG is damaged: ") + image.message);
    return true;
}

// --- JPEG --------------------------------------------------------------------------

struct TJpegError {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    info->err->format_message(info, error->Message);
    std::longjmp(error->Jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// Only plain data lives across setjmp: the pixels go straight into the
// picture, which the caller owns.
// The libjpeg calls alone. Its error handler longjmps back here, so nothing
// in this function may hold a value the jump could leave stale: no strings,
// no objects with destructors. False when libjpeg gave up (error.Message
// says why) or the size was refused (width and height say what it was).
bool ReadJpegPixels(jpeg_decompress_struct& info, TJpegError& error, TBytes bytes, TGreyPicture* picture,
                    std::uint64_t& width, std::uint64_t& height)
{
    if (setjmp(error.Jump)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    if (width == 0 || height == 0 || width * height > kMaxReadPixels) return false;
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    Allocate(picture, static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture->Pixels.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool DecodeJpeg(TBytes bytes, TGreyPicture* picture, std::string* reason)
{
    jpeg_decompress_struct info{};
    TJpegError error{};
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    // A truncated file's missing rows come out grey; the readers judge it.
    error.Manager.emit_message = JpegQuiet;
    std::uint64_t width = 0, height = 0;
    const bool read = ReadJpegPixels(info, error, bytes, picture, width, height);
    jpeg_destroy_decompress(&info);
    if (read) return true;
    if (error.Message[0] != '\0') return Fail(reason, std::string("the JPEG is damaged: ") + error.Message);
    if (!SizeAllowed(width, height, reason)) return false;
    return Fail(reason, "the JPEG is damaged");
}

// --- GIF ---------------------------------------------------------------------------

struct TGifSource {
    TBytes Bytes;
    std::size_t At = 0;
};

int GifRead(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(wanted, 0)), source->Bytes.size() - source->At);
    std::memcpy(out, source->Bytes.data() + source->At, n);
    source->At += n;
    return static_cast<int>(n);
}

// The first frame on the logical screen, record by record, so that no frame
// is allocated before its size is checked (DGifSlurp would allocate them all).
bool DecodeGifFrame(GifFileType* gif, TGreyPicture* picture, std::string* reason)
{
    if (!SizeAllowed(static_cast<std::uint64_t>(std::max(gif->SWidth, 0)),
                     static_cast<std::uint64_t>(std::max(gif->SHeight, 0)), reason))
        return false;
    int transparent = NO_TRANSPARENT_COLOR;
    const auto damaged = [&] { return Fail(reason, std::string("the GIF is damaged: ") + GifErrorString(gif->Error)); };
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return damaged();
        if (record == TERMINATE_RECORD_TYPE) return Fail(reason, "the GIF holds no picture");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return damaged();
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                GraphicsControlBlock control;
                DGifExtensionToGCB(block[0], block + 1, &control);
                transparent = control.TransparentColor;
            }
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return damaged();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) return damaged();
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
            desc.Left + desc.Width > gif->SWidth || desc.Top + desc.Height > gif->SHeight)
            return Fail(reason, "the GIF is damaged: its picture lies outside its screen");
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) return Fail(reason, "the GIF is damaged: it has no colour table");
        std::uint8_t greys[256];
        std::fill(std::begin(greys), std::end(greys), 255);
        for (int i = 0; i < map->ColorCount && i < 256; ++i)
            greys[i] = Luma(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
        if (transparent >= 0 && transparent < 256) greys[transparent] = 255;

        Allocate(picture, gif->SWidth, gif->SHeight);
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        // Interlaced rows arrive in four passes: every 8th from 0, every 8th
        // from 4, every 4th from 2, every 2nd from 1.
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass)
            for (int y = desc.Interlace ? kStart[pass] : 0; y < desc.Height; y += desc.Interlace ? kStep[pass] : 1) {
                if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return damaged();
                std::uint8_t* out = picture->Pixels.data() +
                                    static_cast<std::size_t>(desc.Top + y) * static_cast<std::size_t>(gif->SWidth) +
                                    static_cast<std::size_t>(desc.Left);
                for (int x = 0; x < desc.Width; ++x) out[x] = greys[line[static_cast<std::size_t>(x)]];
            }
        return true;
    }
}

bool DecodeGif(TBytes bytes, TGreyPicture* picture, std::string* reason)
{
    TGifSource source{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, GifRead, &error);
    if (gif == nullptr) return Fail(reason, std::string("the GIF is damaged: ") + GifErrorString(error));
    const bool decoded = DecodeGifFrame(gif, picture, reason);
    DGifCloseFile(gif, &error);
    return decoded;
}

// --- BMP ---------------------------------------------------------------------------

std::uint32_t Get16(TBytes b, std::size_t at) { return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8; }
std::uint32_t Get32(TBytes b, std::size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

// Uncompressed Windows bitmaps of 1, 4, 8, 24 or 32 bits per pixel (32 as
// B, G, R, A or with the usual bit fields), bottom-up or top-down.
bool DecodeBmp(TBytes b, TGreyPicture* picture, std::string* reason)
{
    constexpr std::size_t kFileHeader = 14;
    const auto damaged = [&](const char* why) { return Fail(reason, std::string("the BMP is damaged: ") + why); };
    if (b.size() < kFileHeader + 16) return damaged("it ends inside its header");
    const std::uint32_t pixelsAt = Get32(b, 10);
    const std::uint32_t infoSize = Get32(b, kFileHeader);
    if (infoSize < 40 || kFileHeader + infoSize > b.size()) return damaged("its header is not a Windows bitmap header");
    const auto width = static_cast<std::int32_t>(Get32(b, kFileHeader + 4));
    const auto rawHeight = static_cast<std::int32_t>(Get32(b, kFileHeader + 8));
    const std::uint32_t bits = Get16(b, kFileHeader + 14);
    const std::uint32_t compression = Get32(b, kFileHeader + 16);
    std::uint32_t colours = Get32(b, kFileHeader + 32);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return damaged("it has no pixels");
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    // 3 is BI_BITFIELDS, which 32-bit writers use for the plain B, G, R, A order.
    if (compression != 0 && !(compression == 3 && bits == 32))
        return Fail(reason, "compressed BMP files are not read; save it as PNG");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(reason, "BMP files of " + std::to_string(bits) + " bits per pixel are not read; save it as PNG");
    if (!SizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), reason)) return false;

    std::uint8_t greys[256];
    std::fill(std::begin(greys), std::end(greys), 0);
    if (bits <= 8) {
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        const std::size_t tableAt = kFileHeader + infoSize;
        if (tableAt + 4 * colours > b.size()) return damaged("its colour table is cut short");
        for (std::uint32_t i = 0; i < colours; ++i)
            greys[i] = Luma(b[tableAt + 4 * i + 2], b[tableAt + 4 * i + 1], b[tableAt + 4 * i]);
    }
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelsAt > b.size() || rowBytes * static_cast<std::uint64_t>(height) > b.size() - pixelsAt)
        return damaged("its pixels are cut short");
    // An alpha channel only counts when some pixel uses it; many writers leave it 0.
    bool alpha = false;
    if (bits == 32)
        for (std::int64_t y = 0; y < height && !alpha; ++y)
            for (std::int32_t x = 0; x < width && !alpha; ++x)
                alpha = b[pixelsAt + static_cast<std::size_t>(y) * rowBytes + 4 * static_cast<std::size_t>(x) + 3] != 0;

    Allocate(picture, width, static_cast<int>(height));
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* in = b.data() + pixelsAt + static_cast<std::size_t>(topDown ? y : height - 1 - y) * rowBytes;
        std::uint8_t* out = picture->Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::int32_t x = 0; x < width; ++x) {
            switch (bits) {
            case 1: out[x] = greys[in[x / 8] >> (7 - x % 8) & 1]; break;
            case 4: out[x] = greys[in[x / 2] >> (x % 2 ? 0 : 4) & 15]; break;
            case 8: out[x] = greys[in[x]]; break;
            case 24: out[x] = Luma(in[3 * x + 2], in[3 * x + 1], in[3 * x]); break;
            default: {
                const std::uint8_t* p = in + 4 * x;
                const std::uint8_t grey = Luma(p[2], p[1], p[0]);
                out[x] = alpha ? OnWhite(grey, p[3]) : grey;
            }
            }
        }
    }
    return true;
}

// Drawings are refused, never parsed: an SVG may name files or addresses
// that a renderer would fetch.
bool LooksLikeSvg(TBytes bytes)
{
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    std::size_t at = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
    return head.substr(at).starts_with("<") && head.find("<svg") != std::string_view::npos;
}

}  // namespace

bool DecodePicture(std::span<const std::uint8_t> bytes, TGreyPicture* picture, std::string* reason)
{
    *picture = {};
    if (bytes.empty()) return Fail(reason, "the file is empty");
    bool (*decode)(TBytes, TGreyPicture*, std::string*) = nullptr;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) decode = DecodePng;
    else if (StartsWith(bytes, "\xFF\xD8\xFF")) decode = DecodeJpeg;
    else if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) decode = DecodeGif;
    else if (StartsWith(bytes, "BM")) decode = DecodeBmp;
    else if (LooksLikeSvg(bytes)) return Fail(reason, "an SVG drawing, not a picture; export it as PNG to read it");
    else return Fail(reason, "not a PNG, JPEG, GIF or BMP picture");
    if (decode(bytes, picture, reason)) return true;
    *picture = {};
    return false;
}
