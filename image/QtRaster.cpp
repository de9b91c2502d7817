// The raster seen by the toolkit, and the toolkit's renderer registered.
#include "image/QtRaster.h"
#include "image/Raster.h"

void UseQtTextRenderer()
{
    static TQtTextRenderer renderer;
    if (CurrentTextRenderer() == nullptr) SetTextRenderer(&renderer);
}

QImage RasterImage(const TRaster& raster)
{
    if (raster.IsEmpty()) return QImage();
    return QImage(raster.Bits(), raster.Width(), raster.Height(), static_cast<qsizetype>(raster.Stride()),
                  QImage::Format_RGB888);
}
