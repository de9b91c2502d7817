// Caption text with the toolkit's fonts, drawn straight into the raster's rows.
#include "image/QtFont.h"
#include "image/QtRaster.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int TQtTextRenderer::TextWidth(const TFont& font, std::string_view text)
{
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

int TQtTextRenderer::TextHeight(const TFont& font, std::string_view)
{
    return QFontMetrics(ToQFont(font)).height();
}

void TQtTextRenderer::DrawText(std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int x, int y,
                               const TFont& font, std::string_view text)
{
    if (bits == nullptr || width <= 0 || height <= 0) return;
    QImage target(bits, width, height, static_cast<qsizetype>(stride), QImage::Format_RGB888);
    const QFont qfont = ToQFont(font);
    QPainter painter(&target);
    painter.setFont(qfont);
    painter.setPen(ToQColor(font.Color));
    painter.drawText(x, y + QFontMetrics(qfont).ascent(), ToQString(text));
}

