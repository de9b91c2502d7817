// The one walk over a symbol's dark runs and the painter on it: each
// horizontal run of dark modules is one rectangle, in the raster, in the
// pixel rows of the picture files and in the vector writers alike. It reads
// the modules as plain rows, so the drawing needs nothing from the encoder.
#pragma once

#include "image/Font.h"

#include <cstddef>
#include <cstdint>

class TRaster;

// Modules per side `Size`; row r's bytes start at Cells + r * Stride, and a
// module is dark where its byte has a bit of DarkMask set.
struct TModuleRows {
    const std::uint8_t* Cells = nullptr;
    std::ptrdiff_t Stride = 0;
    int Size = 0;
    std::uint8_t DarkMask = 1;

    bool Dark(int row, int column) const { return (Cells[row * Stride + column] & DarkMask) != 0; }
};

// Calls run(from, to) for each run of dark modules of module row `row`, left
// to right: columns from .. to - 1. The walk stops where run returns false.
template <typename TRun>
void ForEachDarkRun(const TModuleRows& modules, int row, TRun&& run)
{
    const std::uint8_t* const cells = modules.Cells + row * modules.Stride;
    const int n = modules.Size;
    int c = 0;
    while (c < n) {
        while (c < n && !(cells[c] & modules.DarkMask)) ++c;
        if (c == n) return;
        const int from = c;
        while (c < n && (cells[c] & modules.DarkMask)) ++c;
        if (!run(from, c)) return;
    }
}

// Fills the dark runs of module row `row` into one row of 24-bit pixels:
// module column 0 at pixel x0 (not negative), `zoom` pixels a module, up to
// pixel `right` (exclusive). Returns whether any pixel was filled.
bool PaintModuleRow(std::uint8_t* pixels, const TModuleRows& modules, int row, int x0, int zoom, int right,
                    TColor color);

// Paints the dark modules in `color`, module (0, 0) at pixel (x0, y0),
// `zoom` pixels a module, clipped to the raster. Nothing is drawn when the
// symbol starts left of the raster or past its right edge, nor a module
// row starting above it. Takes no memory.
void PaintModules(TRaster& raster, const TModuleRows& modules, int x0, int y0, int zoom, TColor color);
