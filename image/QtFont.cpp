#include "image/QtFont.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

QColor ToQColor(TColor color)
{
    if (color < 0) return QColor(0, 0, 0);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QFont ToQFont(const TFont& font)
{
    QFont f(QString::fromStdString(font.Name));
    // A height out of range (a hand-edited file, a library caller) is drawn
    // at the limit rather than negated past INT_MAX.
    const int height = std::clamp(font.Height, -kMaxFontHeight, kMaxFontHeight);
    if (height < 0) {
        f.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height: scale the character height until the line height
        // (ascent + descent) matches.
        f.setPixelSize(height);
        const int cell = QFontMetrics(f).height();
        if (cell > 0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * double(height) / cell))));
    }
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

TFont FromQFont(const QFont& font, TColor color)
{
    TFont f;
    f.Name = font.family().toStdString();
    if (font.pixelSize() > 0)
        f.Height = -font.pixelSize();
    else
        f.Height = -static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    f.Color = color;
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    return f;
}
