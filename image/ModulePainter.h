// The painter of a symbol's modules into the raster: each horizontal run of
// dark modules is one rectangle. It reads the modules as plain rows, so the
// drawing needs nothing from the encoder.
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

// Paints the dark modules in `color`, module (0, 0) at pixel (x0, y0),
// `zoom` pixels a module, clipped to the raster. Nothing is drawn when the
// symbol starts left of the raster or past its right edge, nor a module
// row starting above it. Takes no memory.
void PaintModules(TRaster& raster, const TModuleRows& modules, int x0, int y0, int zoom, TColor color);
