#define ZX_USE_UTF8 1
#include "fuzz/FuzzSupport.h"

#include "image/QtRaster.h"

#include <QGuiApplication>

#include <ZXing/ReadBarcode.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

void FuzzFail(const char* condition, const char* format, ...)
{
    std::fprintf(stderr, "check failed: %s\n  ", condition);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::abort();
}

TTextRenderer& UseOffscreenGui()
{
    static TQtTextRenderer renderer;
    // Never destroyed: the toolkit's own teardown at exit is not ours to
    // fuzz, and it crashes once static destructors have run.
    static QGuiApplication* app = nullptr;
    if (app) return renderer;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    return renderer;
}

namespace {

std::optional<std::string> Read(const std::vector<std::uint8_t>& pixels, int side, bool pure)
{
    const ZXing::ImageView view(pixels.data(), side, side, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setIsPure(pure);
    hints.setTryHarder(!pure);
    hints.setTryRotate(!pure);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<std::string> ReadModules(int size, const std::function<bool(int, int)>& isDark)
{
    constexpr int scale = 2;
    const int side = (size + 8) * scale;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 255);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            if (isDark(r, c))
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x)
                        pixels[static_cast<std::size_t>((r + 4) * scale + y) * side + (c + 4) * scale + x] = 0;
    // The exact reading first, which is fast; the searching one only
    // when that fails, so a symbol is called unreadable only when both are.
    if (auto bytes = Read(pixels, side, true)) return bytes;
    return Read(pixels, side, false);
}
