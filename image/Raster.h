// The raster the component draws into: a 24-bit picture with a brush colour
// and a canvas font. Only the operations the drawing needs are offered. The
// pixels are our own buffer of R, G, B rows, each padded to a multiple of 4
// bytes, so toolkits and file writers can read them in place. Text goes
// through the text renderer it is given (image/TextRenderer.h); without one,
// text measures 0 and draws only its cell.
#pragma once

#include "image/Font.h"
#include "image/Pixels.h"
#include "image/TextRenderer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TRaster {
public:
    TRaster() = default;  // 0 x 0 pixels
    TRaster(const TRaster&) = delete;
    TRaster& operator=(const TRaster&) = delete;

    // What measures and draws text; nullptr for none. It must outlive its
    // use here.
    TTextRenderer* TextRenderer() const { return FText; }
    void SetTextRenderer(TTextRenderer* renderer) { FText = renderer; }

    // Canvas font: later text is measured and drawn with these attributes.
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont = font; }

    // The format is 24 bits per pixel from creation on; kept as an
    // operation so the drawing states what it relies on.
    void SetPixelFormat24() {}
    int BitsPerPixel() const { return 24; }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool IsEmpty() const { return FWidth == 0; }
    // Width and height; the whole picture is then in the brush colour.
    // Same-size calls reuse the pixel memory.
    void SetSize(int width, int height);

    TColor BrushColor() const { return FBrush; }
    void SetBrushColor(TColor color) { FBrush = color; }

    // Fills left <= x < right, top <= y < bottom (clipped) with the brush.
    void FillRect(int left, int top, int right, int bottom);
    // Fills pixels from <= x < to of one row of pixel memory with a colour;
    // no clipping. For painters that walk the rows themselves.
    static void FillPixels(std::uint8_t* row, int from, int to, TColor color);

    // Text cell size of a string in the canvas font, in pixels.
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // Draws the text with its cell's top-left corner at (x, y): the cell in
    // the brush colour, the characters in the font colour. Empty on
    // success, else the renderer's reason.
    std::string TextOut(int x, int y, std::string_view text);
    // Baseline, character height and font file name of the canvas font.
    TTextFacts TextFacts() const;

    // The pixel rows: Stride() bytes apart, 3 bytes (R, G, B) per pixel.
    std::uint8_t* Bits() { return FPixels.data(); }
    const std::uint8_t* Bits() const { return FPixels.data(); }
    std::ptrdiff_t Stride() const { return FStride; }
    std::uint8_t* ScanLine(int y) { return FPixels.data() + y * FStride; }
    TPixels Pixels() const { return {FPixels.data(), FWidth, FHeight, FStride}; }

private:
    std::vector<std::uint8_t> FPixels;
    int FWidth = 0, FHeight = 0;
    std::ptrdiff_t FStride = 0;
    TColor FBrush = clWhite;
    TFont FFont;
    TTextRenderer* FText = nullptr;
};
