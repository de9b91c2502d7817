// The logo budget against a real reader. The input chooses the level, the
// module and finder styles, the smallest version, the logo's size and the
// text; every picture the budget
// accepts must be read back exactly by zxing-cpp from the drawn pixels, the
// logo in them, and every refusal must name the largest size that fits,
// which must then be accepted.
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"
#include "fuzz/FuzzSupport.h"
#include "image/Raster.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// A dark disc, the worst a logo can be for the modules around it.
std::shared_ptr<const TLogoImage> Disc()
{
    static const auto logo = [] {
        auto image = std::make_shared<TLogoImage>();
        image->Width = image->Height = 64;
        image->Rgba.resize(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = image->Rgba.data() + (y * 64 + x) * 4;
                const int dx = 2 * x - 63, dy = 2 * y - 63;
                p[0] = 10, p[1] = 30, p[2] = 90;
                p[3] = dx * dx + dy * dy <= 64 * 64 ? 255 : 0;
            }
        return image;
    }();
    return logo;
}

std::optional<std::string> ReadRaster(const TRaster& raster)
{
    const ZXing::ImageView view(raster.Bits(), raster.Width(), raster.Height(), ZXing::ImageFormat::RGB,
                                static_cast<int>(raster.Stride()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

int MostFromMessage(const std::string& message)
{
    const std::size_t at = message.find("at most ");
    if (at == std::string::npos) return 0;
    return std::atoi(message.c_str() + at + 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size < 3) return 0;
    const int level = input[0] & 3;
    const auto style = static_cast<TModuleStyle>((input[0] >> 2) % 3);
    const auto finder = static_cast<TFinderStyle>((input[0] >> 4) & 1);
    const int version = 1 + input[1] % 40;
    const int percent = kMinLogoPercent + input[2] % (kMaxLogoPercent - kMinLogoPercent + 1);
    const std::string text(reinterpret_cast<const char*>(input) + 3, size - 3);
    if (text.empty()) return 0;  // an empty text draws no symbol

    TQRCode q;
    q.SetDeclareUtf8(false);
    q.NativeText = true;
    q.SetECLevel(static_cast<std::uint8_t>(level));
    q.SetMinVersion(version);
    // zxing-cpp misses some large symbols at two pixels a module, logo or
    // not; from 3 the styles are drawn as chosen.
    q.SetZoom(std::max(3, kMinStyledZoom));
    q.SetModuleStyle(style);
    q.SetFinderStyle(finder);
    q.SetLogoSize(percent);
    q.SetLogo(Disc());
    q.SetData(text);
    q.Regenerate();
    if (q.Completed()) {
        FUZZ_CHECK(q.ActualLevel() >= level && LogoFits(q.ActualVersion(), q.ActualLevel(), percent));
        const std::optional<std::string> read = ReadRaster(q.GetBitmap());
        FUZZ_CHECK(read && *read == q.PreparedBytes(), "version %d level %d size %d style %s/%s not read back",
                   q.ActualVersion(), q.ActualLevel(), percent, ModuleStyleName(style), FinderStyleName(finder));
        return 0;
    }
    if (q.RunError().empty()) return 0;  // the text does not fit at the chosen level at all
    const std::string& message = q.RunError();
    FUZZ_CHECK(message.find("does not fit") != std::string::npos, "%s", message.c_str());
    if (message.find("no logo fits") != std::string::npos) return 0;
    const int most = MostFromMessage(message);
    FUZZ_CHECK(most >= kMinLogoPercent && most < percent, "%s", message.c_str());
    q.SetLogoSize(most);
    q.Regenerate();
    FUZZ_CHECK(q.Completed(), "the size %d named as fitting is refused: %s", most, q.RunError().c_str());
    return 0;
}
