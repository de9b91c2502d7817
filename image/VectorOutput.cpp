// What the vector writers share: the dark runs and the printed pixel size.
// One writer per format: SvgWriter.cpp, EpsWriter.cpp, PdfWriter.cpp. Their
// coordinates stay whole numbers of picture pixels (or of modules under a
// scaling), so the files are small and every edge falls where the raster's
// does.
#include "image/VectorOutput.h"

#include <algorithm>

std::vector<TModuleRun> DarkRuns(const TSymbolPicture& picture)
{
    std::vector<TModuleRun> runs;
    const TModuleRows modules = picture.ModuleRows();
    const int n = modules.Size;
    if (n <= 0) return runs;
    // At most one run per two modules of a row: one allocation, never moved.
    runs.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>((n + 1) / 2));
    for (int r = 0; r < n; ++r)
        ForEachDarkRun(modules, r, [&](int from, int to) {
            runs.push_back({r, from, to});
            return true;
        });
    return runs;
}

// Here rather than with the component: the caption plugin builds this file
// without the component.
TLogoRect FitLogo(const TLogoPlacement& logo)
{
    TLogoRect rect;
    if (!logo.Image || logo.Image->Width <= 0 || logo.Image->Height <= 0 || logo.Side <= 0) return rect;
    const std::int64_t w = logo.Image->Width, h = logo.Image->Height;
    rect.Width = static_cast<int>(w >= h ? logo.Side : std::max<std::int64_t>(1, (logo.Side * w + h / 2) / h));
    rect.Height = static_cast<int>(h >= w ? logo.Side : std::max<std::int64_t>(1, (logo.Side * h + w / 2) / w));
    rect.X = logo.X + (logo.Side - rect.Width) / 2;
    rect.Y = logo.Y + (logo.Side - rect.Height) / 2;
    return rect;
}

double PrintedPixelMm(const TPrintSize& size, int zoom)
{
    if (size.ModuleMm > 0) return size.ModuleMm / std::max(zoom, 1);
    if (size.Dpi > 0) return kMmPerInch / size.Dpi;
    return kMmPerInch / kDefaultDpi;
}
