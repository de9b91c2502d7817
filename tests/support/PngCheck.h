// A PNG file checked against the picture it was written from: its header
// fields, and the pixels Qt's PNG reader finds different.
#pragma once

#include "image/Pixels.h"

#include <QImage>

#include <cstdint>
#include <vector>

struct THeader {
    int Width = 0, Height = 0, Depth = 0, ColorType = -1;
};

inline THeader ReadHeader(const std::vector<std::uint8_t>& png)
{
    THeader h;
    if (png.size() < 26) return h;
    const auto be32 = [&](size_t at) { return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | png[at + 3]; };
    h.Width = be32(16);
    h.Height = be32(20);
    h.Depth = png[24];
    h.ColorType = png[25];
    return h;
}

// Pixels of the file that differ from the picture.
inline int DifferingPixels(const std::vector<std::uint8_t>& png, const TPixels& picture)
{
    const QImage back = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
    if (back.width() != picture.Width || back.height() != picture.Height) return -1;
    int wrong = 0;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint8_t* p = picture.Row(y) + 3 * x;
            wrong += (back.pixel(x, y) & 0xFFFFFF) != qRgb(p[0], p[1], p[2]) - 0xFF000000u;
        }
    return wrong;
}
