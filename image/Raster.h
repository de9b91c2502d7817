// The raster the component draws into: a 24-bit picture with a brush colour
// and a canvas font. Only the operations the drawing needs are offered. The
// pixels live in a QImage (Format_RGB888); the header names it without
// including the toolkit so the encoder can own a raster.
#pragma once

#include "image/Font.h"

#include <memory>
#include <string_view>

class QImage;

class TRaster {
public:
    TRaster();  // 0 x 0 pixels
    ~TRaster();
    TRaster(const TRaster&) = delete;
    TRaster& operator=(const TRaster&) = delete;

    // Canvas font: later text is measured and drawn with these attributes.
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);

    // The format is 24 bits per pixel from creation on; kept as an
    // operation so the drawing states what it relies on.
    void SetPixelFormat24() {}
    int BitsPerPixel() const { return 24; }

    int Width() const;
    int Height() const;
    // Width and height; the whole picture is then in the brush colour.
    // Same-size calls reuse the pixel memory.
    void SetSize(int width, int height);

    TColor BrushColor() const { return FBrush; }
    void SetBrushColor(TColor color) { FBrush = color; }

    // Fills left <= x < right, top <= y < bottom (clipped) with the brush.
    void FillRect(int left, int top, int right, int bottom);
    // Fills pixels from <= x < to of one row of pixel memory with a colour;
    // no clipping. For painters that walk the rows themselves.
    static void FillPixels(unsigned char* row, int from, int to, TColor color);

    // Text cell size of a string in the canvas font, in pixels.
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // Draws the text with its cell's top-left corner at (x, y): the cell in
    // the brush colour, the characters in the font colour.
    void TextOut(int x, int y, std::string_view text);

    // The pixels; image/ and the window read them, DrawModules writes them.
    QImage& Image() { return *FImage; }
    const QImage& Image() const { return *FImage; }

private:
    std::unique_ptr<QImage> FImage;
    TColor FBrush = clWhite;
    TFont FFont;
};
