// The raster surface over our own 24-bit pixel rows. Fills write the rows
// directly: one row segment is built, then copied, so clearing a 10 MB
// picture runs at close to memory speed.
#include "image/Raster.h"
#include "image/TextRenderer.h"

#include <algorithm>
#include <cstring>

void TRaster::FillPixels(std::uint8_t* row, int from, int to, TColor color)
{
    const auto r = static_cast<std::uint8_t>(color & 0xFF);
    const auto g = static_cast<std::uint8_t>((color >> 8) & 0xFF);
    const auto b = static_cast<std::uint8_t>((color >> 16) & 0xFF);
    std::uint8_t* p = row + from * 3;
    std::uint8_t* const end = row + to * 3;
    if (r == g && g == b) {
        std::memset(p, r, static_cast<size_t>(end - p));
        return;
    }
    // Eight pixels (24 bytes) per copy, then the rest one by one.
    std::uint8_t pattern[24];
    for (int i = 0; i < 8; ++i) {
        pattern[3 * i] = r;
        pattern[3 * i + 1] = g;
        pattern[3 * i + 2] = b;
    }
    for (; end - p >= 24; p += 24) std::memcpy(p, pattern, 24);
    for (; p < end; p += 3) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
}

void TRaster::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 || height == 0) {
        // Nothing of the old picture remains.
        FPixels.clear();
        FPixels.shrink_to_fit();
        FWidth = FHeight = 0;
        FStride = 0;
        return;
    }
    if (width != FWidth || height != FHeight) {
        // Rows padded to 4 bytes, as BMP files and the toolkit's images lay them out.
        FStride = (static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t(3);
        FPixels.resize(static_cast<size_t>(FStride) * static_cast<size_t>(height));
        FWidth = width;
        FHeight = height;
    }
    FillRect(0, 0, width, height);
}

void TRaster::FillRect(int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, FWidth);
    bottom = std::min(bottom, FHeight);
    if (left >= right || top >= bottom) return;
    const bool grey = (FBrush & 0xFF) == ((FBrush >> 8) & 0xFF) && (FBrush & 0xFF) == ((FBrush >> 16) & 0xFF);
    if (grey && left == 0 && right == FWidth) {
        // Whole rows of one grey: they lie back to back in memory.
        std::memset(ScanLine(top), FBrush & 0xFF, static_cast<size_t>(bottom - top) * static_cast<size_t>(FStride));
        return;
    }
    std::uint8_t* first = ScanLine(top);
    FillPixels(first, left, right, FBrush);
    const size_t bytes = static_cast<size_t>(right - left) * 3;
    for (int y = top + 1; y < bottom; ++y) std::memcpy(ScanLine(y) + left * 3, first + left * 3, bytes);
}

int TRaster::TextWidth(std::string_view text) const
{
    return FText ? FText->TextWidth(FFont, text) : 0;
}

int TRaster::TextHeight(std::string_view text) const
{
    return FText ? FText->TextHeight(FFont, text) : 0;
}

std::string TRaster::TextOut(int x, int y, std::string_view text)
{
    if (IsEmpty() || !FText) return {};
    FillRect(x, y, x + TextWidth(text), y + TextHeight(text));
    return FText->DrawText(Bits(), FWidth, FHeight, FStride, x, y, FFont, text);
}

TTextFacts TRaster::TextFacts() const
{
    return FText ? FText->Facts(FFont) : TTextFacts{};
}
