// Test oracles: read symbols back with zxing-cpp and zbar, decoders that
// share none of our code.
#pragma once

#include "image/Pixels.h"

#include <QImage>

#include <optional>
#include <string>
#include <vector>

struct TDecoded {
    std::string Bytes;   // the decoded bytes, as the symbol carries them
    std::string Text;    // zxing's text
    int Version = 0;     // 0 when the decoder does not report it
    std::string ECLevel; // "L", "M", "Q", "H" as reported
};

// Decodes the only QR Code in the picture; nothing when none is found.
// Undeclared byte data is taken as UTF-8.
std::optional<TDecoded> DecodeImage(const QImage& image);
// The same from plain 24-bit RGB rows (a raster's Pixels()), without the
// toolkit.
std::optional<TDecoded> DecodePixels(const TPixels& pixels);

// The texts (UTF-8) that each reader shows for the QR Codes in the picture,
// with its own default character set rules: nothing said, it guesses.
// zbar joins a complete structured-append sequence into one text.
std::vector<std::string> ReadTextsZxing(const QImage& image);
std::vector<std::string> ReadTextsZbar(const QImage& image);

// Renders a module matrix (true = dark) with a quiet zone of 4 modules and
// `scale` pixels per module into a grey picture, then decodes it.
template <typename IsDark>
std::optional<TDecoded> DecodeMatrix(int size, IsDark isDark, int scale = 3)
{
    const int side = (size + 8) * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            if (isDark(r, c))
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x) image.setPixel((c + 4) * scale + x, (r + 4) * scale + y, 0);
    return DecodeImage(image);
}
