// Logo files for the command-line tool: read once, size checked from the
// header before anything is inflated; and the logo scaled for the drawing.
// PNG through libpng, which the tool links for writing; JPEG and GIF through
// libjpeg and giflib loaded on the first such logo (a plain run maps
// neither); BMP by hand. SVG needs a toolkit to draw and is left to the
// window.
#include "image/LogoFile.h"

#include <dlfcn.h>
#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

using TBytes = std::span<const std::uint8_t>;

bool StartsWith(TBytes bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

bool Fail(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

void Allocate(TLogoImage& logo, int width, int height)
{
    logo.Width = width;
    logo.Height = height;
    logo.Rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

template <typename F>
bool Resolve(void* handle, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

void* OpenLibrary(const char* soname, std::string& error)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = std::string("cannot be read: its library cannot be loaded: ") + (why != nullptr ? why : soname);
    }
    return handle;
}

// --- JPEG --------------------------------------------------------------------------

static_assert(JPEG_LIB_VERSION == 62, "libjpeg with the soname libjpeg.so.62");
constexpr const char kJpegLibrary[] = "libjpeg.so.62";

struct TJpegLib {
    decltype(&::jpeg_std_error) StdError = nullptr;
    decltype(&::jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&::jpeg_mem_src) MemSrc = nullptr;
    decltype(&::jpeg_read_header) ReadHeader = nullptr;
    decltype(&::jpeg_start_decompress) StartDecompress = nullptr;
    decltype(&::jpeg_read_scanlines) ReadScanlines = nullptr;
    decltype(&::jpeg_finish_decompress) FinishDecompress = nullptr;
    decltype(&::jpeg_destroy_decompress) DestroyDecompress = nullptr;
    std::string Error;
};

const TJpegLib& JpegLib()
{
    static const TJpegLib lib = [] {
        TJpegLib l;
        void* handle = OpenLibrary(kJpegLibrary, l.Error);
        if (handle == nullptr) return l;
        if (!(Resolve(handle, "jpeg_std_error", l.StdError) && Resolve(handle, "jpeg_CreateDecompress", l.CreateDecompress) &&
              Resolve(handle, "jpeg_mem_src", l.MemSrc) && Resolve(handle, "jpeg_read_header", l.ReadHeader) &&
              Resolve(handle, "jpeg_start_decompress", l.StartDecompress) &&
              Resolve(handle, "jpeg_read_scanlines", l.ReadScanlines) &&
              Resolve(handle, "jpeg_finish_decompress", l.FinishDecompress) &&
              Resolve(handle, "jpeg_destroy_decompress", l.DestroyDecompress)))
            l.Error = std::string("cannot be read: ") + kJpegLibrary + " lacks a function this program uses";
        return l;
    }();
    return lib;
}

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

// The libjpeg calls alone: its error handler jumps back here, so nothing
// here may hold a value with a destructor. False when libjpeg gave up
// (error.Message says why) or the size was refused (width and height).
bool ReadJpegPixels(const TJpegLib& lib, jpeg_decompress_struct& info, TJpegError& error, TBytes bytes,
                    TLogoImage& logo, std::int64_t& width, std::int64_t& height)
{
    if (setjmp(error.Jump)) return false;
    lib.CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    lib.MemSrc(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    lib.ReadHeader(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    if (width < 1 || height < 1 || width * height > kMaxLogoPixels) return false;
    info.out_color_space = JCS_RGB;
    lib.StartDecompress(&info);
    Allocate(logo, static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    std::vector<std::uint8_t>& rgba = logo.Rgba;
    while (info.output_scanline < info.output_height) {
        // RGB into the row's start, then spread to RGBA from its end back.
        std::uint8_t* row = rgba.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
        JSAMPROW rows[1] = {row};
        lib.ReadScanlines(&info, rows, 1);
        for (std::size_t x = info.output_width; x-- > 0;) {
            row[4 * x + 3] = 255;
            row[4 * x + 2] = row[3 * x + 2];
            row[4 * x + 1] = row[3 * x + 1];
            row[4 * x] = row[3 * x];
        }
    }
    lib.FinishDecompress(&info);
    return true;
}

bool DecodeLogoJpeg(TBytes bytes, TLogoImage& logo, std::string& reason)
{
    const TJpegLib& lib = JpegLib();
    if (!lib.Error.empty()) return Fail(reason, lib.Error);
    jpeg_decompress_struct info{};
    TJpegError error{};
    info.err = lib.StdError(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    error.Manager.emit_message = JpegQuiet;
    std::int64_t width = 0, height = 0;
    const bool read = ReadJpegPixels(lib, info, error, bytes, logo, width, height);
    lib.DestroyDecompress(&info);
    if (read) return true;
    if (error.Message[0] != '\0') return Fail(reason, std::string("the JPEG is damaged: ") + error.Message);
    reason = LogoSizeRefusal(width, height);
    return Fail(reason, reason.empty() ? std::string("the JPEG is damaged") : reason);
}

// --- GIF ---------------------------------------------------------------------------

static_assert(GIFLIB_MAJOR == 5 && GIFLIB_MINOR >= 1, "giflib 5.1 or later has the soname libgif.so.7");
constexpr const char kGifLibrary[] = "libgif.so.7";

struct TGifLib {
    decltype(&::DGifOpen) Open = nullptr;
    decltype(&::DGifGetRecordType) GetRecordType = nullptr;
    decltype(&::DGifGetExtension) GetExtension = nullptr;
    decltype(&::DGifGetExtensionNext) GetExtensionNext = nullptr;
    decltype(&::DGifGetImageDesc) GetImageDesc = nullptr;
    decltype(&::DGifGetLine) GetLine = nullptr;
    decltype(&::DGifCloseFile) Close = nullptr;
    decltype(&::GifErrorString) ErrorString = nullptr;
    std::string Error;
};

const TGifLib& GifLib()
{
    static const TGifLib lib = [] {
        TGifLib l;
        void* handle = OpenLibrary(kGifLibrary, l.Error);
        if (handle == nullptr) return l;
        if (!(Resolve(handle, "DGifOpen", l.Open) && Resolve(handle, "DGifGetRecordType", l.GetRecordType) &&
              Resolve(handle, "DGifGetExtension", l.GetExtension) &&
              Resolve(handle, "DGifGetExtensionNext", l.GetExtensionNext) &&
              Resolve(handle, "DGifGetImageDesc", l.GetImageDesc) && Resolve(handle, "DGifGetLine", l.GetLine) &&
              Resolve(handle, "DGifCloseFile", l.Close) && Resolve(handle, "GifErrorString", l.ErrorString)))
            l.Error = std::string("cannot be read: ") + kGifLibrary + " lacks a function this program uses";
        return l;
    }();
    return lib;
}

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

// The first frame on its logical screen, transparent around it; record by
// record, so nothing is allocated before the screen's size is checked.
bool DecodeGifFrame(const TGifLib& lib, GifFileType* gif, TLogoImage& logo, std::string& reason)
{
    reason = LogoSizeRefusal(gif->SWidth, gif->SHeight);
    if (!reason.empty()) return false;
    const auto damaged = [&] {
        const char* why = lib.ErrorString(gif->Error);
        return Fail(reason, std::string("the GIF is damaged: ") + (why != nullptr ? why : "unknown error"));
    };
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (lib.GetRecordType(gif, &record) == GIF_ERROR) return damaged();
        if (record == TERMINATE_RECORD_TYPE) return Fail(reason, "the GIF holds no picture");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (lib.GetExtension(gif, &code, &block) == GIF_ERROR) return damaged();
            // Graphic control: flags, delay (2 bytes), transparent index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 && (block[1] & 1)) transparent = block[4];
            while (block != nullptr)
                if (lib.GetExtensionNext(gif, &block) == GIF_ERROR) return damaged();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (lib.GetImageDesc(gif) == GIF_ERROR) return damaged();
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Left < 0 || desc.Top < 0 ||
            desc.Left + desc.Width > gif->SWidth || desc.Top + desc.Height > gif->SHeight)
            return Fail(reason, "the GIF is damaged: its picture lies outside its screen");
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        if (map == nullptr) return Fail(reason, "the GIF is damaged: it has no colour table");
        Allocate(logo, gif->SWidth, gif->SHeight);
        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        // Interlaced rows come in four passes: every 8th from 0, every 8th
        // from 4, every 4th from 2, every 2nd from 1.
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass)
            for (int y = desc.Interlace ? kStart[pass] : 0; y < desc.Height; y += desc.Interlace ? kStep[pass] : 1) {
                if (lib.GetLine(gif, line.data(), desc.Width) == GIF_ERROR) return damaged();
                std::uint8_t* out = logo.Rgba.data() +
                                    (static_cast<std::size_t>(desc.Top + y) * static_cast<std::size_t>(gif->SWidth) +
                                     static_cast<std::size_t>(desc.Left)) * 4;
                for (int x = 0; x < desc.Width; ++x, out += 4) {
                    const int index = line[static_cast<std::size_t>(x)];
                    if (index == transparent || index >= map->ColorCount) continue;
                    out[0] = map->Colors[index].Red;
                    out[1] = map->Colors[index].Green;
                    out[2] = map->Colors[index].Blue;
                    out[3] = 255;
                }
            }
        return true;
    }
}

bool DecodeLogoGif(TBytes bytes, TLogoImage& logo, std::string& reason)
{
    const TGifLib& lib = GifLib();
    if (!lib.Error.empty()) return Fail(reason, lib.Error);
    TGifSource source{bytes};
    int error = 0;
    GifFileType* gif = lib.Open(&source, GifRead, &error);
    if (gif == nullptr) {
        const char* why = lib.ErrorString(error);
        return Fail(reason, std::string("the GIF is damaged: ") + (why != nullptr ? why : "unknown error"));
    }
    const bool decoded = DecodeGifFrame(lib, gif, logo, reason);
    lib.Close(gif, &error);
    return decoded;
}

// --- BMP ---------------------------------------------------------------------------

std::uint32_t Get16(TBytes b, std::size_t at) { return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8; }
std::uint32_t Get32(TBytes b, std::size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

// Uncompressed Windows bitmaps of 1, 4, 8, 24 or 32 bits per pixel (32 as
// B, G, R, A, its alpha used when any pixel sets it), bottom-up or top-down.
bool DecodeLogoBmp(TBytes b, TLogoImage& logo, std::string& reason)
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
    reason = LogoSizeRefusal(width, height);
    if (!reason.empty()) return false;
    // 3 is BI_BITFIELDS, which 32-bit writers use for the plain order.
    if (compression != 0 && !(compression == 3 && bits == 32))
        return Fail(reason, "compressed BMP files are not read; save the logo as PNG");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(reason, "BMP files of " + std::to_string(bits) + " bits per pixel are not read; save the logo as PNG");
    std::uint8_t palette[256][3] = {};
    if (bits <= 8) {
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        const std::size_t tableAt = kFileHeader + infoSize;
        if (tableAt + 4 * colours > b.size()) return damaged("its colour table is cut short");
        for (std::uint32_t i = 0; i < colours; ++i)
            for (int k = 0; k < 3; ++k) palette[i][k] = b[tableAt + 4 * i + 2 - k];
    }
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (pixelsAt > b.size() || rowBytes * static_cast<std::uint64_t>(height) > b.size() - pixelsAt)
        return damaged("its pixels are cut short");
    bool alpha = false;
    if (bits == 32)
        for (std::int64_t y = 0; y < height && !alpha; ++y)
            for (std::int32_t x = 0; x < width && !alpha; ++x)
                alpha = b[pixelsAt + static_cast<std::size_t>(y) * rowBytes + 4 * static_cast<std::size_t>(x) + 3] != 0;
    Allocate(logo, width, static_cast<int>(height));
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* in = b.data() + pixelsAt + static_cast<std::size_t>(topDown ? y : height - 1 - y) * rowBytes;
        std::uint8_t* out = logo.Rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (std::int32_t x = 0; x < width; ++x, out += 4) {
            int index = -1;
            switch (bits) {
            case 1: index = in[x / 8] >> (7 - x % 8) & 1; break;
            case 4: index = in[x / 2] >> (x % 2 ? 0 : 4) & 15; break;
            case 8: index = in[x]; break;
            default: {
                const std::uint8_t* p = in + (bits / 8) * static_cast<std::size_t>(x);
                out[0] = p[2], out[1] = p[1], out[2] = p[0];
                out[3] = bits == 32 && alpha ? p[3] : 255;
            }
            }
            if (index >= 0) {
                std::memcpy(out, palette[index], 3);
                out[3] = 255;
            }
        }
    }
    return true;
}

// An SVG is only recognised, to name it in the refusal.
bool LooksLikeSvg(TBytes bytes)
{
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    return head.find("<svg") != std::string_view::npos;
}

}  // namespace

std::string LogoSizeRefusal(std::int64_t width, std::int64_t height)
{
    if (width < 1 || height < 1) return "the logo picture is empty";
    if (width * height <= kMaxLogoPixels) return {};
    return "the logo picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; at most 4096 x 4096 are read";
}

bool DecodeLogoPng(std::span<const std::uint8_t> bytes, TLogoImage& logo, std::string& reason)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = std::string("the logo PNG is damaged: ") + image.message;
        return false;
    }
    reason = LogoSizeRefusal(image.width, image.height);
    if (!reason.empty()) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        reason = std::string("the logo PNG is damaged: ") + image.message;
        return false;
    }
    logo.Width = static_cast<int>(image.width);
    logo.Height = static_cast<int>(image.height);
    logo.Rgba = std::move(pixels);
    return true;
}

bool DecodeLogo(std::span<const std::uint8_t> bytes, TLogoImage& logo, std::string& reason)
{
    TLogoImage decoded;
    bool done = false;
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) done = DecodeLogoPng(bytes, decoded, reason);
    else if (StartsWith(bytes, "\xFF\xD8\xFF")) done = DecodeLogoJpeg(bytes, decoded, reason);
    else if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) done = DecodeLogoGif(bytes, decoded, reason);
    else if (StartsWith(bytes, "BM")) done = DecodeLogoBmp(bytes, decoded, reason);
    else if (LooksLikeSvg(bytes))
        reason = "an SVG drawing; the command-line tool reads PNG, JPEG, GIF and BMP logos (the window also SVG): "
                 "export it as PNG";
    else
        reason = "not a PNG, JPEG, GIF or BMP picture";
    if (done) logo = std::move(decoded);
    return done;
}

bool LoadLogoFile(const std::string& path, TLogoImage& logo, std::string& reason)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = "cannot open the logo " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (static_cast<std::int64_t>(bytes.size()) > kMaxLogoFileBytes) {
            reason = "the logo " + path + " is larger than 64 MiB";
            return false;
        }
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        reason = "cannot read the logo " + path;
        return false;
    }
    if (!DecodeLogo(bytes, logo, reason)) {
        reason = "the logo " + path + ": " + reason;
        return false;
    }
    return true;
}

void ScaleLogo(const TLogoImage& image, int width, int height, std::vector<std::uint8_t>& out)
{
    // Each target pixel averages the source pixels it covers (at least the
    // one under its centre), premultiplied so transparent pixels lend no
    // colour to their neighbours.
    out.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const std::int64_t sw = image.Width, sh = image.Height;
    for (int y = 0; y < height; ++y) {
        const int y0 = static_cast<int>(y * sh / height);
        const int y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sh / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(x * sw / width);
            const int x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sw / width));
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* s = image.Rgba.data() + (static_cast<std::size_t>(sy) * sw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, s += 4) {
                    sum[0] += std::uint64_t{s[0]} * s[3];
                    sum[1] += std::uint64_t{s[1]} * s[3];
                    sum[2] += std::uint64_t{s[2]} * s[3];
                    sum[3] += s[3];
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
            std::uint8_t* d = out.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((sum[k] + n * 127) / (n * 255));
            d[3] = static_cast<std::uint8_t>((sum[3] + n / 2) / n);
        }
    }
}
