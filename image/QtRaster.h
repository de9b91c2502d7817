// The toolkit's side of the raster: its text renderer, and the raster's
// pixels seen as a QImage.
#pragma once

#include "image/TextRenderer.h"

#include <QImage>

class QPainter;
class TRaster;
struct TSymbolPicture;
struct TVectorOptions;

// Measures and draws text with the toolkit's fonts; needs a GUI
// application. Holds no state: a host makes one and gives it to its
// components.
class TQtTextRenderer : public TTextRenderer {
public:
    int TextWidth(const TFont& font, std::string_view text) override;
    int TextHeight(const TFont& font, std::string_view text) override;
    std::string DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y,
                         const TFont& font, std::string_view text) override;
    TTextFacts Facts(const TFont& font) override;
    bool TextOutline(const TFont& font, int pixelSize, std::string_view text,
                     std::vector<TOutlineElement>& outline) override;
    // Qt's PDF writer draws the page, so the caption font is embedded.
    std::string PdfWithText(const TSymbolPicture& picture, const TVectorOptions& options) override;
};

// Paints the picture as geometry, in its own pixel grid (one painter unit is
// one picture pixel, origin at its top-left corner): the background unless
// transparent, the dark modules as one filled path, each caption as text in
// its font. Nothing becomes an image, so any device gets sharp modules.
void PaintPicture(QPainter& painter, const TSymbolPicture& picture, const TVectorOptions& options);

// The raster's pixels as a read-only QImage (Format_RGB888) over the
// raster's own memory: no copy. It is valid until the raster is resized;
// writing to it detaches a copy. A 0 x 0 raster gives a null image.
QImage RasterImage(const TRaster& raster);
