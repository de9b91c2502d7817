// A read-only view of 24-bit pixel rows (R, G, B per pixel), as the raster
// holds them and as the file writers take them.
#pragma once

#include <cstddef>
#include <cstdint>

struct TPixels {
    const std::uint8_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;  // bytes from one row to the next

    bool IsEmpty() const { return Bits == nullptr || Width <= 0 || Height <= 0; }
    const std::uint8_t* Row(int y) const { return Bits + y * Stride; }
};
