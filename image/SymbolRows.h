// The 24-bit pixel rows of a picture without captions, made from its
// geometry one row at a time: the pixels the raster drawing gives (the
// background, then the module painter's row, clipped as it clips), for
// writers that need not hold the whole picture.
#pragma once

#include "image/Picture.h"

#include <cstdint>
#include <vector>

class TSymbolRows {
public:
    explicit TSymbolRows(const TSymbolPicture& picture);

    int Width() const { return FPicture.Width; }
    int Height() const { return FPicture.Height; }
    // Row y, valid until the next call.
    const std::uint8_t* Row(int y);
    // Row y has the same pixels as row y - 1.
    bool RepeatsRowAbove(int y) const { return y > 0 && ModuleRowAt(y) == ModuleRowAt(y - 1); }

private:
    // The module row drawn at pixel row y, or -1 where only the background is.
    int ModuleRowAt(int y) const;

    const TSymbolPicture& FPicture;
    std::vector<std::uint8_t> FBackground;
    std::vector<std::uint8_t> FRow;
    int FRowHolds = -1;  // module row in FRow
};
