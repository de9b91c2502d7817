// The caption font as the component stores it: plain attributes, no toolkit
// type, so the encoder stays free of the GUI library. image/ turns it into a
// real font when it measures or draws text.
#pragma once

#include <cstdint>
#include <string>

// Colours are 0x00BBGGRR: red in the low byte. A negative value is a system
// colour code (high bit set), as the settings file may hold for a font.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;

// Caption fonts are at most this many pixels high, either way of counting.
inline constexpr std::int32_t kMaxFontHeight = 500;

// Height 0 leaves the toolkit's default size.
constexpr bool FontHeightInRange(std::int32_t height)
{
    return height >= -kMaxFontHeight && height <= kMaxFontHeight;
}

struct TFont {
    std::string Name = "DejaVu Sans";
    // Height as the settings file stores it: negative = character height in
    // pixels, positive = cell height (ascent + descent) in pixels.
    std::int32_t Height = -11;
    std::int32_t Charset = 0;
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TFont&) const = default;
};
