#include "image/ModulePainter.h"

#include "image/Raster.h"

#include <algorithm>
#include <cstring>

void PaintModules(TRaster& raster, const TModuleRows& modules, int x0, int y0, int zoom, TColor color)
{
    const int n = modules.Size;
    const int width = raster.Width(), height = raster.Height();
    if (raster.IsEmpty() || x0 < 0 || x0 >= width) return;  // negative margins are not drawn
    // Each run of dark modules is one rectangle. It is painted into the
    // first pixel row of its module row; the finished row is then copied to
    // the module's other pixel rows, which costs one copy per pixel row
    // instead of one per rectangle and row.
    const int right = std::min(x0 + n * zoom, width);
    const size_t spanBytes = static_cast<size_t>(right - x0) * 3;
    std::uint8_t* const pixels = raster.Bits();
    const std::ptrdiff_t stride = raster.Stride();
    const std::uint8_t dark = modules.DarkMask;
    for (int r = 0; r < n; ++r) {
        const int top = y0 + r * zoom;
        if (top < 0) continue;
        if (top >= height) break;
        const std::uint8_t* const row = modules.Cells + r * modules.Stride;
        std::uint8_t* const first = pixels + top * stride;
        bool painted = false;
        int c = 0;
        while (c < n) {
            while (c < n && !(row[c] & dark)) ++c;
            if (c == n) break;
            const int a = c;
            while (c < n && (row[c] & dark)) ++c;
            const int from = x0 + a * zoom;
            if (from >= right) break;
            TRaster::FillPixels(first, std::max(from, 0), std::min(x0 + c * zoom, right), color);
            painted = true;
        }
        if (!painted) continue;
        for (int y = top + 1; y < top + zoom && y < height; ++y)
            std::memcpy(pixels + y * stride + x0 * 3, first + x0 * 3, spanBytes);
    }
}
