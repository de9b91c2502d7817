#define ZX_USE_UTF8 1
#include "tests/support/Decode.h"

#include <ZXing/ReadBarcode.h>

std::optional<TDecoded> DecodeImage(const QImage& source)
{
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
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
