#include "image/ModulePainter.h"

#include "image/Raster.h"

#include <algorithm>
#include <cstring>

bool PaintModuleRow(std::uint8_t* pixels, const TModuleRows& modules, int row, int x0, int zoom, int right,
                    TColor color)
{
    bool painted = false;
    ForEachDarkRun(modules, row, [&](int from, int to) {
        const std::int64_t left = x0 + std::int64_t{from} * zoom;
        if (left >= right) return false;
        TRaster::FillPixels(pixels, static_cast<int>(left),
                            static_cast<int>(std::min<std::int64_t>(x0 + std::int64_t{to} * zoom, right)), color);
        painted = true;
        return true;
    });
    return painted;
}

void PaintModules(TRaster& raster, const TModuleRows& modules, int x0, int y0, int zoom, TColor color)
{
    const int n = modules.Size;
    const int width = raster.Width(), height = raster.Height();
    if (raster.IsEmpty() || x0 < 0 || x0 >= width) return;  // negative margins are not drawn
    // Each run of dark modules is one rectangle. It is painted into the
    // first pixel row of its module row; the finished row is then copied to
    // the module's other pixel rows, which costs one copy per pixel row
    // instead of one per rectangle and row.
    const int right = static_cast<int>(std::min<std::int64_t>(x0 + std::int64_t{n} * zoom, width));
    const size_t spanBytes = static_cast<size_t>(right - x0) * 3;
    std::uint8_t* const pixels = raster.Bits();
    const std::ptrdiff_t stride = raster.Stride();
    for (int r = 0; r < n; ++r) {
        const int top = y0 + r * zoom;
        if (top < 0) continue;
        if (top >= height) break;
        std::uint8_t* const first = pixels + top * stride;
        if (!PaintModuleRow(first, modules, r, x0, zoom, right, color)) continue;
        for (int y = top + 1; y < top + zoom && y < height; ++y)
            std::memcpy(pixels + y * stride + x0 * 3, first + x0 * 3, spanBytes);
    }
}
