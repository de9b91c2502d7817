// Wraps test pictures for zxing-cpp and reads back their QR Codes. DecodeImage converts a QImage
// to 8-bit grey, and DecodePixels passes RGB rows through unchanged; both hand a non-owning view
// to DecodeView, which asks for a single QR Code with the extra effort of try-harder. DecodeView
// copies the bytes, text and error-correction level into a TDecoded and leaves Version at 0.
// ReadTextsZxing builds the same grey view but collects every valid symbol it finds.
#define ZX_USE_UTF8 1
#include "tests/support/Decode.h"

#include <ZXing/ReadBarcode.h>

namespace {

std::optional<TDecoded> DecodeView(const ZXing::ImageView& view)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setCharacterSet("UTF-8");
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    TDecoded decoded;
    const auto& bytes = result.bytes();
    decoded.Bytes.assign(bytes.begin(), bytes.end());
    decoded.Text = result.text();
    decoded.ECLevel = result.ecLevel();
    return decoded;
}

}  // namespace

std::optional<TDecoded> DecodeImage(const QImage& source)
{
    // The grey copy must outlive the read, because the view only points at its bits; bytesPerLine
    // passes Qt's padded row stride.
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    return DecodeView(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                       static_cast<int>(grey.bytesPerLine())));
}

std::optional<TDecoded> DecodePixels(const TPixels& pixels)
{
    // An empty raster returns nothing before any view of its bits is built.
    if (pixels.IsEmpty()) return std::nullopt;
    return DecodeView(ZXing::ImageView(pixels.Bits, pixels.Width, pixels.Height, ZXing::ImageFormat::RGB,
                                       static_cast<int>(pixels.Stride)));
}

std::vector<std::string> ReadTextsZxing(const QImage& source)
{
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid()) texts.push_back(result.text());
    return texts;
}
