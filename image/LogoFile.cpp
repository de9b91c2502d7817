// Logo files for the command-line tool: read once, size checked from the
// header before anything is inflated; and the logo scaled for the drawing.
// PNG through libpng, which the tool links for writing; JPEG and GIF through
// libjpeg and giflib loaded on the first such logo (a plain run maps
// neither); BMP by hand. SVG needs a toolkit to draw and is left to the
// window.
#include "image/LogoFile.h"

#include "image/LoadLibrary.h"
#include "image/PictureDecode.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using TBytes = std::span<const std::uint8_t>;

// Returns false so that a failure can be reported and returned in one statement; the text is moved
// into `reason`, replacing what it held.
bool Fail(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

// Zero-fills the buffer, so any pixel a decoder never writes stays black with alpha 0, which is
// fully transparent; the GIF reader relies on this. The size is multiplied in size_t, and every
// caller allows the size by LogoSizeRefusal first: at the limit, 4096 x 4096 x 4 is 67,108,864
// bytes.
void Allocate(TLogoImage& logo, int width, int height)
{
    logo.Width = width;
    logo.Height = height;
    logo.Rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

// Loads a decoder's library and fills its function table; empty, or the
// error in the words of a logo refusal.
template <class TFunctions, class TResolveAll>
std::string LoadDecoder(const char* soname, TFunctions& functions, TResolveAll resolveAll)
{
    // The handle is never closed: the resolved function pointers point into the library and are
    // used for the rest of the process.
    std::string error;
    void* handle = OpenLibrary(soname, error);
    // The loader's own message follows the prefix, so the user learns which file or symbol it
    // could not find.
    if (handle == nullptr) return "cannot be read: its library cannot be loaded: " + error;
    // resolveAll chains its lookups with &&, so it stops at the first name the library lacks.
    if (!resolveAll(handle, functions)) return std::string("cannot be read: ") + soname + " lacks a function this program uses";
    return {};
}

// --- JPEG --------------------------------------------------------------------------

static_assert(JPEG_LIB_VERSION == 62, "libjpeg with the soname libjpeg.so.62");
// The soname must match the headers this file was built against, because the function table is
// typed by their declarations; the static_assert above ties the two together.
constexpr const char kJpegLibrary[] = "libjpeg.so.62";

// An empty Error means that every entry of Functions was resolved.
struct TJpegLib {
    TJpegFunctions Functions;
    std::string Error;
};

const TJpegLib& JpegLib()
{
    // A function-local static is initialised once, on the first JPEG logo, and thread-safely. A
    // failed load is kept as well, so later JPEG logos get the same error without trying again.
    static const TJpegLib lib = [] {
        TJpegLib l;
        l.Error = LoadDecoder(kJpegLibrary, l.Functions, [](void* handle, TJpegFunctions& f) {
            return Resolve(handle, "jpeg_std_error", f.StdError) && Resolve(handle, "jpeg_CreateDecompress", f.CreateDecompress) &&
                   Resolve(handle, "jpeg_mem_src", f.MemSrc) && Resolve(handle, "jpeg_read_header", f.ReadHeader) &&
                   Resolve(handle, "jpeg_start_decompress", f.StartDecompress) &&
                   Resolve(handle, "jpeg_read_scanlines", f.ReadScanlines) &&
                   Resolve(handle, "jpeg_finish_decompress", f.FinishDecompress) &&
                   Resolve(handle, "jpeg_destroy_decompress", f.DestroyDecompress);
        });
        return l;
    }();
    return lib;
}

// RGB into the start of each RGBA row, then spread from its end back.
class TRgbaRows final : public TJpegRows {
public:
    // ReadJpeg is asked for JCS_RGB, so the decoder writes 3 bytes per pixel into the buffer that
    // Row returns. Done then widens that row in place to 4 bytes per pixel.
    explicit TRgbaRows(TLogoImage& logo) : Logo(logo) {}
    void Start(unsigned width, unsigned height) override
    {
        Allocate(Logo, static_cast<int>(width), static_cast<int>(height));
    }
    std::uint8_t* Row(unsigned y) override
    {
        return Logo.Rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Logo.Width) * 4;
    }
    void Done(unsigned y) override
    {
        std::uint8_t* row = Row(y);
        // The walk goes backwards because RGBA pixel x takes bytes 4x..4x+3, which lie at or past
        // its own RGB bytes 3x..3x+2. Going backwards, a write only lands on pixels already
        // widened, or on a byte of pixel x that was read just before. For x = 1, bytes 4..7 take
        // the values of bytes 3..5, and byte 3 is overwritten only at x = 0.
        for (std::size_t x = static_cast<std::size_t>(Logo.Width); x-- > 0;) {
            // Alpha goes first, then the components from high to low. Each target byte lies above
            // its source, so every source byte is read before it is overwritten.
            row[4 * x + 3] = 255;
            row[4 * x + 2] = row[3 * x + 2];
            row[4 * x + 1] = row[3 * x + 1];
            row[4 * x] = row[3 * x];
        }
    }

private:
    TLogoImage& Logo;
};

// Returns true only when ReadJpeg succeeded. On failure `logo` may already hold a partly written
// buffer, but DecodeLogo discards it.
bool DecodeLogoJpeg(TBytes bytes, TLogoImage& logo, std::string& reason)
{
    const TJpegLib& lib = JpegLib();
    if (!lib.Error.empty()) return Fail(reason, lib.Error);
    TRgbaRows rows(logo);
    TJpegRefusal refusal;
    if (ReadJpeg(lib.Functions, bytes, JCS_RGB, kMaxLogoPixels, rows, refusal)) return true;
    // A message in the refusal means the library itself reported damage.
    if (refusal.Message[0] != '\0') return Fail(reason, std::string("the JPEG is damaged: ") + refusal.Message);
    // With no message, the size is checked again from the width and height the refusal recorded.
    // If that size would be allowed, the failure is reported as plain damage.
    const std::string tooLarge =
        LogoSizeRefusal(static_cast<std::int64_t>(refusal.Width), static_cast<std::int64_t>(refusal.Height));
    return Fail(reason, tooLarge.empty() ? "the JPEG is damaged" : tooLarge);
}

// --- GIF ---------------------------------------------------------------------------

static_assert(GIFLIB_MAJOR == 5 && GIFLIB_MINOR >= 1, "giflib 5.1 or later has the soname libgif.so.7");
constexpr const char kGifLibrary[] = "libgif.so.7";

// The same once-only loading as for JPEG, with giflib's decoding entry points and its error text.
struct TGifLib {
    TGifFunctions Functions;
    std::string Error;
};

const TGifLib& GifLib()
{
    static const TGifLib lib = [] {
        TGifLib l;
        l.Error = LoadDecoder(kGifLibrary, l.Functions, [](void* handle, TGifFunctions& f) {
            return Resolve(handle, "DGifOpen", f.Open) && Resolve(handle, "DGifGetRecordType", f.GetRecordType) &&
                   Resolve(handle, "DGifGetExtension", f.GetExtension) &&
                   Resolve(handle, "DGifGetExtensionNext", f.GetExtensionNext) &&
                   Resolve(handle, "DGifGetImageDesc", f.GetImageDesc) && Resolve(handle, "DGifGetLine", f.GetLine) &&
                   Resolve(handle, "DGifCloseFile", f.Close) && Resolve(handle, "GifErrorString", f.ErrorString);
        });
        return l;
    }();
    return lib;
}

// The first frame on its screen, transparent around it and where its
// transparent colour or an index past its table is.
class TRgbaScreen final : public TGifScreen {
public:
    explicit TRgbaScreen(TLogoImage& logo) : Logo(logo) {}
    // The same pixel rule as the other formats: an empty reason means the size is allowed.
    bool Allow(int width, int height, std::string& reason) override
    {
        reason = LogoSizeRefusal(width, height);
        return reason.empty();
    }
    // Only a pointer to the colour map is kept, so Line reads the table that was passed to Start.
    void Start(int width, int height, const ColorMapObject& map, int transparent) override
    {
        Allocate(Logo, width, height);
        Map = &map;
        Transparent = transparent;
    }
    // Writes `count` pixels of row y, starting at column x. The offset is computed in size_t so
    // that large pictures do not overflow int.
    void Line(int y, int x, const GifPixelType* pixels, int count) override
    {
        std::uint8_t* out = Logo.Rgba.data() +
                            (static_cast<std::size_t>(y) * static_cast<std::size_t>(Logo.Width) + static_cast<std::size_t>(x)) * 4;
        for (int i = 0; i < count; ++i, out += 4) {
            const int index = pixels[i];
            // Skipped pixels keep alpha 0 from Allocate. These are the transparent index and any
            // index past the colour table. A Transparent value of -1 matches no index, because
            // indices are never negative.
            if (index == Transparent || index >= Map->ColorCount) continue;
            out[0] = Map->Colors[index].Red;
            out[1] = Map->Colors[index].Green;
            out[2] = Map->Colors[index].Blue;
            out[3] = 255;
        }
    }

private:
    TLogoImage& Logo;
    const ColorMapObject* Map = nullptr;
    int Transparent = -1;
};

// ReadGifFrame writes its own reason, so nothing is added to it here.
bool DecodeLogoGif(TBytes bytes, TLogoImage& logo, std::string& reason)
{
    const TGifLib& lib = GifLib();
    if (!lib.Error.empty()) return Fail(reason, lib.Error);
    TRgbaScreen screen(logo);
    return ReadGifFrame(lib.Functions, bytes, screen, reason);
}

// --- BMP ---------------------------------------------------------------------------

// Uncompressed Windows bitmaps (PictureDecode.h), 32 bits with their alpha.
bool DecodeLogoBmp(TBytes b, TLogoImage& logo, std::string& reason)
{
    // The steps run in order: header, size, pixel format, then layout. The layout is read only for
    // a size that was allowed.
    TBmpLayout bmp;
    if (!ReadBmpHeader(b, bmp, reason)) return false;
    reason = LogoSizeRefusal(bmp.Width, bmp.Height);
    if (!reason.empty()) return false;
    reason = BmpFormatRefusal(bmp, "the logo");
    if (!reason.empty()) return false;
    if (!ReadBmpLayout(b, bmp, reason)) return false;
    // The cast of Height to int is in range once the size check has passed, since the area is at
    // most 2^24.
    Allocate(logo, bmp.Width, static_cast<int>(bmp.Height));
    for (std::int64_t y = 0; y < bmp.Height; ++y) {
        const std::uint8_t* in = BmpRow(b, bmp, y);
        std::uint8_t* out = logo.Rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bmp.Width) * 4;
        for (std::int32_t x = 0; x < bmp.Width; ++x, out += 4) BmpPixel(bmp, in, x, out);
    }
    return true;
}

}  // namespace

// The limit is on the pixel count, not on each side, so 8192 x 2048 (16,777,216 pixels) passes
// while 4097 x 4096 is refused. The empty check comes first, so a negative side cannot make the
// product small.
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
    // Reads only the header, so width and height are known before any pixel data is inflated.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        reason = std::string("the logo PNG is damaged: ") + image.message;
        return false;
    }
    reason = LogoSizeRefusal(image.width, image.height);
    if (!reason.empty()) {
        // The image has to be freed here because finish_read, which would release it, is never
        // reached.
        png_image_free(&image);
        return false;
    }
    // libpng converts every PNG colour type and bit depth to 8-bit RGBA; with the format set,
    // PNG_IMAGE_SIZE is width x height x 4.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use the packed stride, and a null background keeps the alpha
    // as it is.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        reason = std::string("the logo PNG is damaged: ") + image.message;
        return false;
    }
    logo.Width = static_cast<int>(image.width);
    logo.Height = static_cast<int>(image.height);
    logo.Rgba = std::move(pixels);
    return true;
}

// The bytes are decoded into a local image, so `logo` changes only on success. The format is
// judged from the content, not from any file name.
bool DecodeLogo(std::span<const std::uint8_t> bytes, TLogoImage& logo, std::string& reason)
{
    TLogoImage decoded;
    bool done = false;
    switch (PictureFormatOf(bytes)) {
    case EPictureFormat::Png: done = DecodeLogoPng(bytes, decoded, reason); break;
    case EPictureFormat::Jpeg: done = DecodeLogoJpeg(bytes, decoded, reason); break;
    case EPictureFormat::Gif: done = DecodeLogoGif(bytes, decoded, reason); break;
    case EPictureFormat::Bmp: done = DecodeLogoBmp(bytes, decoded, reason); break;
    case EPictureFormat::Other:
        // An SVG is only recognised, to name it in the refusal.
        if (MentionsSvg(bytes))
            reason = "an SVG drawing; the command-line tool reads PNG, JPEG, GIF and BMP logos (the window also SVG): "
                     "export it as PNG";
        else
            reason = "not a PNG, JPEG, GIF or BMP picture";
    }
    if (done) logo = std::move(decoded);
    return done;
}

bool LoadLogoFile(const std::string& path, TLogoImage& logo, std::string& reason)
{
    // fclose runs on every return, including the early ones.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = "cannot open the logo " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // 64 KiB is read at a time into a buffer on the stack.
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + n);
        // The limit is checked after every chunk, so reading stops at most one chunk past 64 MiB
        // instead of loading an oversized file whole.
        if (static_cast<std::int64_t>(bytes.size()) > kMaxLogoFileBytes) {
            reason = "the logo " + path + " is larger than 64 MiB";
            return false;
        }
        // A short read means end of file or an error; ferror below tells the two apart.
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) {
        reason = "cannot read the logo " + path;
        return false;
    }
    if (!DecodeLogo(bytes, logo, reason)) {
        // The path is put in front of the decoder's reason, e.g. "the logo a.png: the logo picture
        // is empty".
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
        // The source rows y0..y1-1 are computed in int64, so y * sh cannot overflow. When
        // enlarging, the span is empty, and max keeps one row. For sh = 2 and height = 5, target
        // row 2 gets y0 = 0 and y1 = max(1, 1) = 1.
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
            // sum[k] is the sum of c·a over n pixels. Dividing by n·255 gives the average colour
            // scaled by alpha, so `out` holds premultiplied colour. Adding n·127 rounds to almost
            // the nearest value: one pixel with c = 200 and a = 128 gives 25727 / 255 = 100.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((sum[k] + n * 127) / (n * 255));
            // Alpha is the plain average, rounded to the nearest value.
            d[3] = static_cast<std::uint8_t>((sum[3] + n / 2) / n);
        }
    }
}
