// The raster surface over a 24-bit QImage. Fills write the pixel rows
// directly: one row segment is built, then copied, so clearing a 10 MB
// picture runs at close to memory speed.
#include "image/Raster.h"
#include "image/QtFont.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>


void TRaster::FillPixels(uchar* row, int from, int to, TColor color)
{
    const uchar r = static_cast<uchar>(color & 0xFF);
    const uchar g = static_cast<uchar>((color >> 8) & 0xFF);
    const uchar b = static_cast<uchar>((color >> 16) & 0xFF);
    uchar* p = row + from * 3;
    uchar* const end = row + to * 3;
    if (r == g && g == b) {
        std::memset(p, r, static_cast<size_t>(end - p));
        return;
    }
    // Eight pixels (24 bytes) per copy, then the rest one by one.
    uchar pattern[24];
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


TRaster::TRaster() : FImage(std::make_unique<QImage>()) {}

TRaster::~TRaster() = default;

void TRaster::SetFont(const TFont& font)
{
    FFont = font;
}

int TRaster::Width() const { return FImage->width(); }
int TRaster::Height() const { return FImage->height(); }

void TRaster::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == 0 || height == 0) {
        if (!FImage->isNull()) *FImage = QImage();
        return;
    }
    if (FImage->width() != width || FImage->height() != height)
        *FImage = QImage(width, height, QImage::Format_RGB888);
    FillRect(0, 0, width, height);
}

void TRaster::FillRect(int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, FImage->width());
    bottom = std::min(bottom, FImage->height());
    if (left >= right || top >= bottom) return;
    const bool grey = (FBrush & 0xFF) == ((FBrush >> 8) & 0xFF) && (FBrush & 0xFF) == ((FBrush >> 16) & 0xFF);
    if (grey && left == 0 && right == FImage->width()) {
        // Whole rows of one grey: they lie back to back in memory.
        std::memset(FImage->scanLine(top), FBrush & 0xFF, static_cast<size_t>(bottom - top) * FImage->bytesPerLine());
        return;
    }
    uchar* first = FImage->scanLine(top);
    FillPixels(first, left, right, FBrush);
    const size_t bytes = static_cast<size_t>(right - left) * 3;
    for (int y = top + 1; y < bottom; ++y) std::memcpy(FImage->scanLine(y) + left * 3, first + left * 3, bytes);
}

int TRaster::TextWidth(std::string_view text) const
{
    const QFontMetrics metrics(ToQFont(FFont));
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TRaster::TextHeight(std::string_view) const
{
    return QFontMetrics(ToQFont(FFont)).height();
}

void TRaster::TextOut(int x, int y, std::string_view text)
{
    if (FImage->isNull()) return;
    const QFont font = ToQFont(FFont);
    const QFontMetrics metrics(font);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    FillRect(x, y, x + metrics.horizontalAdvance(s), y + metrics.height());
    QPainter painter(FImage.get());
    painter.setFont(font);
    painter.setPen(ToQColor(FFont.Color));
    painter.drawText(x, y + metrics.ascent(), s);
}
