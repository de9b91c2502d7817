// Caption text is the one drawing step that needs a font engine. The raster
// reaches it through this interface; the host gives the component one (the
// window its toolkit's, the command-line tool the plugin's, loaded only when
// it draws text). A component without one measures text as 0 and draws
// only the text's cell.
#pragma once

#include "image/Font.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSymbolPicture;
struct TVectorOptions;

// What a writer that sets text itself needs to know of a font, in pixels.
struct TTextFacts {
    int Ascent = 0;              // baseline below the top of the text cell
    int PixelSize = 0;           // character height
    std::string PostScriptName;  // of the font file drawn with; may be empty
};

// One step of a text outline: a move, a line or a cubic curve from the
// current point, or the end of a closed figure. Move and Line use point 0;
// Curve its two control points and then its end point.
struct TOutlineElement {
    enum TKind : std::uint8_t { Move, Line, Curve, Close };
    TKind Kind = Move;
    float X[3] = {}, Y[3] = {};
};

class TTextRenderer {
public:
    virtual ~TTextRenderer() = default;
    // Text cell size of a UTF-8 string in the font, in pixels.
    virtual int TextWidth(const TFont& font, std::string_view text) = 0;
    virtual int TextHeight(const TFont& font, std::string_view text) = 0;
    // Draws the characters in the font colour with their cell's top-left
    // corner at (x, y) into 24-bit R, G, B rows; the cell's background is
    // left as it is. Pixels outside width x height are not touched. Empty
    // on success, else why nothing could be drawn.
    virtual std::string DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y,
                                 const TFont& font, std::string_view text) = 0;
    virtual TTextFacts Facts(const TFont&) { return {}; }
    // The glyphs' outlines of a UTF-8 string in the font at pixelSize pixels
    // (the font's own size when 0), in pixels, y downwards, with the start
    // of the baseline at (0, 0); filled by the even-odd rule they are the
    // text. False when the renderer has no outlines.
    virtual bool TextOutline(const TFont&, int /*pixelSize*/, std::string_view, std::vector<TOutlineElement>&)
    {
        return false;
    }
    // A PDF file of the picture with its captions as text in an embedded
    // font; empty when the renderer cannot make one.
    virtual std::string PdfWithText(const TSymbolPicture&, const TVectorOptions&) { return {}; }
};
