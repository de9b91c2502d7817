#include "image/SymbolRows.h"

#include "image/Raster.h"

#include <algorithm>
#include <cstring>

TSymbolRows::TSymbolRows(const TSymbolPicture& picture)
    : FPicture(picture),
      FBackground(static_cast<size_t>(std::max(picture.Width, 0)) * 3),
      FRow(FBackground.size())
{
    if (!FBackground.empty()) TRaster::FillPixels(FBackground.data(), 0, picture.Width, picture.Back);
}

int TSymbolRows::ModuleRowAt(int y) const
{
    const TSymbolPicture& p = FPicture;
    // Like the raster drawing: nothing is drawn when the symbol starts left
    // of the picture or past its right edge, nor a module row starting above it.
    if (p.Modules <= 0 || p.Zoom <= 0 || p.Left < 0 || p.Left >= p.Width || y < p.Top) return -1;
    const int r = (y - p.Top) / p.Zoom;
    if (r >= p.Modules || p.Top + r * p.Zoom < 0) return -1;
    return r;
}

const std::uint8_t* TSymbolRows::Row(int y)
{
    const int r = ModuleRowAt(y);
    if (r < 0) return FBackground.data();
    if (r == FRowHolds) return FRow.data();
    const TSymbolPicture& p = FPicture;
    std::memcpy(FRow.data(), FBackground.data(), FRow.size());
    const int right = static_cast<int>(std::min<std::int64_t>(p.Left + std::int64_t{p.Modules} * p.Zoom, p.Width));
    PaintModuleRow(FRow.data(), p.ModuleRows(), r, p.Left, p.Zoom, right, p.Fore);
    FRowHolds = r;
    return FRow.data();
}
