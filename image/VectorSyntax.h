// Numbers, colours, sizes and text as the vector writers spell them,
// independent of the locale: what SvgWriter.cpp, EpsWriter.cpp and
// PdfWriter.cpp share.
#pragma once

#include "image/Picture.h"
#include "image/VectorOutput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vector_syntax {

// Fixed point with at most `decimals` digits, no trailing zeros, never "-0".
std::string Number(double value, int decimals = 4);
std::string Number(int value);

// "#rrggbb".
std::string HexColor(TColor color);
// Components from 0 to 1, with enough digits to come back as the same byte.
std::string UnitColor(TColor color);
// An opacity byte as a fraction from 0 to 1 that comes back as the same byte.
std::string Opacity(std::uint8_t alpha);

// The printed size of one picture pixel, in millimetres and in points.
double PixelMm(const TVectorOptions& options);
double PixelPoints(const TVectorOptions& options);
// A picture side in pixels, 0 for a negative one.
int Side(int pixels);

// Code points of UTF-8 text; a malformed sequence gives U+FFFD per byte.
std::vector<char32_t> CodePoints(const std::string& text);
void AppendUtf8(std::string& out, char32_t p);

// The caption's character height in pixels.
int CaptionPixelSize(const TPictureCaption& caption);

}  // namespace vector_syntax
