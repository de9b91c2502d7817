// GIF through giflib: 87a, one frame, every pixel reduced to the fixed
// palette of six levels per component, without dithering.
#include "image/ImageFile.h"

#include "image/LoadLibrary.h"

#include <gif_lib.h>

#include <array>

namespace {

// giflib is loaded on the first GIF, not linked: every other picture then
// starts without mapping and relocating it. Its 5.1 and later releases all
// carry this soname; the header's declarations type every entry point.
static_assert(GIFLIB_MAJOR == 5 && GIFLIB_MINOR >= 1, "giflib 5.1 or later has the soname libgif.so.7");
constexpr const char kGifLibrary[] = "libgif.so.7";

struct TGifLib {
    decltype(&::EGifOpen) EGifOpen = nullptr;
    decltype(&::EGifSetGifVersion) EGifSetGifVersion = nullptr;
    decltype(&::EGifPutScreenDesc) EGifPutScreenDesc = nullptr;
    decltype(&::EGifPutExtension) EGifPutExtension = nullptr;
    decltype(&::EGifPutImageDesc) EGifPutImageDesc = nullptr;
    decltype(&::EGifPutLine) EGifPutLine = nullptr;
    decltype(&::EGifCloseFile) EGifCloseFile = nullptr;
    decltype(&::GifMakeMapObject) GifMakeMapObject = nullptr;
    decltype(&::GifFreeMapObject) GifFreeMapObject = nullptr;
    decltype(&::GifErrorString) GifErrorString = nullptr;
    std::string Error;  // why it could not be loaded; empty when loaded
};

// Loaded once per process and kept; thread-safe through the static.
const TGifLib& GifLib()
{
    static const TGifLib lib = [] {
        TGifLib l;
        void* handle = OpenLibrary(kGifLibrary, l.Error);
        if (handle == nullptr) {
            l.Error = "The GIF library cannot be loaded: " + l.Error;
            return l;
        }
        const bool all = Resolve(handle, "EGifOpen", l.EGifOpen) &&
                         Resolve(handle, "EGifSetGifVersion", l.EGifSetGifVersion) &&
                         Resolve(handle, "EGifPutScreenDesc", l.EGifPutScreenDesc) &&
                         Resolve(handle, "EGifPutExtension", l.EGifPutExtension) &&
                         Resolve(handle, "EGifPutImageDesc", l.EGifPutImageDesc) &&
                         Resolve(handle, "EGifPutLine", l.EGifPutLine) &&
                         Resolve(handle, "EGifCloseFile", l.EGifCloseFile) &&
                         Resolve(handle, "GifMakeMapObject", l.GifMakeMapObject) &&
                         Resolve(handle, "GifFreeMapObject", l.GifFreeMapObject) &&
                         Resolve(handle, "GifErrorString", l.GifErrorString);
        if (!all) l.Error = std::string("The GIF library ") + kGifLibrary + " lacks a function this program uses";
        return l;
    }();
    return lib;
}

// Six levels per component: 0, 51, 102, 153, 204, 255. A component c maps to
// level (c + 3) / 51, so 0..47 -> 0, 48..98 -> 51, ... 252..255 -> 255.
constexpr int kGifLevels = 6;
constexpr int kGifLevelStep = 51;
constexpr int kGifColorCount = 256;  // 216 used, the rest black

constexpr int GifLevel(int component)
{
    return (component + 3) / kGifLevelStep;
}
static_assert(GifLevel(0) == 0 && GifLevel(47) == 0 && GifLevel(48) == 1 && GifLevel(128) == 2);
static_assert(GifLevel(251) == 4 && GifLevel(252) == 5 && GifLevel(255) == 5);

// giflib has no text for some codes (0 among them); never leave the reason empty.
std::string GifError(const TGifLib& gif, int code)
{
    const char* text = gif.GifErrorString(code);
    return text != nullptr ? std::string(text) : "GIF encoder error " + std::to_string(code);
}

int GifWrite(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

}  // namespace

bool EncodeGif(const TPixels& picture, std::vector<std::uint8_t>& bytes, std::string* reason,
               const TRasterExtras& extras)
{
    // GIF stores sizes in 16 bits.
    if (picture.Width > 0xFFFF || picture.Height > 0xFFFF) {
        if (reason != nullptr) *reason = "The picture is too large for a GIF file";
        return false;
    }

    const TGifLib& lib = GifLib();
    if (!lib.Error.empty()) {
        if (reason != nullptr) *reason = lib.Error;
        return false;
    }

    std::array<GifColorType, kGifColorCount> colors{};
    for (int r = 0; r < kGifLevels; ++r)
        for (int g = 0; g < kGifLevels; ++g)
            for (int b = 0; b < kGifLevels; ++b) {
                GifColorType& color = colors[static_cast<std::size_t>((r * kGifLevels + g) * kGifLevels + b)];
                color.Red = static_cast<GifByteType>(r * kGifLevelStep);
                color.Green = static_cast<GifByteType>(g * kGifLevelStep);
                color.Blue = static_cast<GifByteType>(b * kGifLevelStep);
            }

    int code = 0;
    GifFileType* gif = lib.EGifOpen(&bytes, GifWrite, &code);
    if (gif == nullptr) {
        if (reason != nullptr) *reason = GifError(lib, code);
        return false;
    }
    ColorMapObject* map = lib.GifMakeMapObject(kGifColorCount, colors.data());
    // A transparent background is the palette entry the background reduces
    // to, named in a graphic control extension (GIF89a).
    const TColor back = extras.TransparentColor < 0 ? 0 : extras.TransparentColor;
    GifByteType control[4] = {1, 0, 0,
                              static_cast<GifByteType>((GifLevel(back & 0xFF) * kGifLevels + GifLevel((back >> 8) & 0xFF)) *
                                                           kGifLevels +
                                                       GifLevel((back >> 16) & 0xFF))};
    if (extras.Transparent) lib.EGifSetGifVersion(gif, true);
    bool ok = map != nullptr &&
              lib.EGifPutScreenDesc(gif, picture.Width, picture.Height, 8, 0, map) == GIF_OK &&
              (!extras.Transparent || lib.EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK) &&
              lib.EGifPutImageDesc(gif, 0, 0, picture.Width, picture.Height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(picture.Width));
    for (int y = 0; ok && y < picture.Height; ++y) {
        const std::uint8_t* pixel = picture.Row(y);
        for (GifPixelType& index : line) {
            index = static_cast<GifPixelType>((GifLevel(pixel[0]) * kGifLevels + GifLevel(pixel[1])) * kGifLevels +
                                              GifLevel(pixel[2]));
            pixel += 3;
        }
        ok = lib.EGifPutLine(gif, line.data(), picture.Width) == GIF_OK;
    }
    if (!ok) code = gif->Error;
    lib.GifFreeMapObject(map);
    // Closing writes the trailer and frees gif on every path.
    int closeCode = 0;
    if (lib.EGifCloseFile(gif, &closeCode) != GIF_OK && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok) {
        bytes.clear();
        if (reason != nullptr) *reason = GifError(lib, code);
    }
    return ok;
}
