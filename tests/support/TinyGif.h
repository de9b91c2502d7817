// GIF files for test fixtures, which Qt cannot write: up to four colours
// (one of them may be transparent), LZW codes written uncompressed (a clear
// code before every pixel keeps the code width at 3 bits).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <cstdint>

inline QByteArray TinyGif(const QImage& source)
{
    // ARGB32 makes pixel() report alpha for any source format.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> colours;
    int transparent = -1;
    std::vector<int> indices;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = image.pixel(x, y);
            // Every fully transparent pixel becomes 0 whatever its RGB, so all of them share one
            // palette slot.
            if (qAlpha(c) == 0) c = 0;
            int index = static_cast<int>(colours.indexOf(c));
            if (index < 0) {
                index = static_cast<int>(colours.size());
                colours << c;
                if (qAlpha(c) == 0) transparent = index;
            }
            indices.push_back(index);
        }
    // The check runs only after every pixel has been indexed.
    if (colours.size() > 4) qFatal("TinyGif: more than four colours");
    const auto le16 = [](int v) { return QByteArray{1, static_cast<char>(v & 0xFF)} + static_cast<char>(v >> 8); };
    // The packed byte 0x81 declares a global table of 2^(1+1) = 4 entries, so exactly four RGB
    // triples follow, with unused slots black.
    QByteArray gif = "GIF89a" + le16(image.width()) + le16(image.height()) + QByteArray("\x81\x00\x00", 3);
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        gif += static_cast<char>(qRed(c));
        gif += static_cast<char>(qGreen(c));
        gif += static_cast<char>(qBlue(c));
    }
    // This graphic control extension sets the transparency flag and names the transparent index.
    if (transparent >= 0)
        gif += QByteArray("\x21\xF9\x04\x01\x00\x00", 6) + static_cast<char>(transparent) + QByteArray(1, '\0');
    // The image descriptor places the picture at 0,0 at full size, with no local colour table.
    gif += ',' + le16(0) + le16(0) + le16(image.width()) + le16(image.height()) + QByteArray(1, '\0');
    gif += '\x02';  // minimum code size: codes 0..3 colours, 4 clear, 5 end
    QByteArray data;
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        // Codes are packed least-significant bit first; clear 4 followed by index 2 gives bits = 4
        // | 2<<3 = 20 and count 6, so no byte is written yet.
        bits |= static_cast<std::uint32_t>(code) << count;
        count += 3;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    for (const int index : indices) {
        // Resetting before each pixel stops the decoder from growing its table past eight entries,
        // the limit for 3-bit codes.
        put(4);
        put(index);
    }
    put(5);
    // Leftover bits go out zero-padded in one last byte.
    if (count > 0) data += static_cast<char>(bits & 0xFF);
    // Data goes out in sub-blocks of at most 255 bytes, each prefixed by its length; a zero-length
    // block and ';' end the file.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += QByteArray(1, '\0');
    gif += ';';
    return gif;
}
