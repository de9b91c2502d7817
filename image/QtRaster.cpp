// The raster seen by the toolkit.
#include "image/QtRaster.h"
#include "image/Raster.h"

QImage RasterImage(const TRaster& raster)
{
    if (raster.IsEmpty()) return QImage();
    return QImage(raster.Bits(), raster.Width(), raster.Height(), static_cast<qsizetype>(raster.Stride()),
                  QImage::Format_RGB888);
}
