/*
 * Draws the fallback action pictures with QPainter on a 24-unit grid, each by its own function,
 * looked up by theme name in one table. DrawIconPicture finds the entry, saves the painter, turns
 * on antialiasing, maps the grid onto the caller's box and draws, then restores the painter so its
 * pen, brush and transform come back unchanged. IconPictures hands out each entry's name and file
 * sizes. Fill colours are fixed; the ink goes to the pens, the glyph and a few small fills.
 */
#include "app/icons/IconDrawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cstring>
#include <utility>

namespace {

void DrawSave(QPainter& p, const QColor& ink)
{
    // A diskette: body, label and shutter.
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(0x45, 0x7b, 0x9d));
    QPainterPath body;
    // The .5 coordinates centre a 1-unit pen on pixel centres: at 24 pixels the edge at 3.5 covers
    // exactly pixel 3, and at 48 it covers pixels 6 and 7, so the outlines stay sharp.
    body.moveTo(3.5, 3.5);
    body.lineTo(17.5, 3.5);
    body.lineTo(20.5, 6.5);
    body.lineTo(20.5, 20.5);
    body.lineTo(3.5, 20.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 10, 7));
    p.setBrush(QColor(0xd0, 0xd6, 0xdc));
    p.drawRect(QRectF(7.5, 14.5, 9, 6));
    p.fillRect(QRectF(13, 5, 2, 4), ink);
}

void DrawSheet(QPainter& p, const QColor& ink, qreal x, qreal y)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 0.5, y + 0.5, 11, 14));
    for (int line = 0; line < 4; ++line) p.drawLine(QPointF(x + 3, y + 4 + line * 3), QPointF(x + 9, y + 4 + line * 3));
}

void DrawCopy(QPainter& p, const QColor& ink)
{
    DrawSheet(p, ink, 3, 3);
    // Drawn second, this sheet's white brush covers the first sheet's lower right, from 9.5 to
    // 14.5 across and 8.5 to 17.5 down.
    DrawSheet(p, ink, 9, 8);
}

void DrawPrint(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setBrush(QColor(0x8d, 0x99, 0xae));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6));
    p.fillRect(QRectF(17, 11, 2, 2), QColor(0x2a, 0x9d, 0x8f));
}

void DrawFont(QPainter& p, const QColor& ink)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    // The text is centred in the whole 24 x 24 grid; DrawIconPicture's scale also scales the
    // 20-pixel font.
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
}

void DrawFit(QPainter& p, const QColor& ink)
{
    // A picture frame with four arrows out to its corners.
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 7.5, 9, 9));
    p.setPen(QPen(ink, 1.5));
    // The signs pick the corner: {1, 1} puts the tip at 2.5, 2.5, and its shaft runs to 6.5, 6.5,
    // just short of the frame at 7.5.
    for (const auto& [x, y] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
        const QPointF tip(12 - 9.5 * x, 12 - 9.5 * y);
        p.drawLine(tip, tip + QPointF(4 * x, 4 * y));
        p.drawLine(tip, tip + QPointF(3.5 * x, 0));
        p.drawLine(tip, tip + QPointF(0, 3.5 * y));
    }
}

struct TPicture {
    const char* Name;  // the theme's name for it
    void (*Draw)(QPainter&, const QColor&);
    std::initializer_list<int> Sizes;
};

const TPicture kPictures[] = {
    {"document-save", DrawSave, {24, 48}},
    {"edit-copy", DrawCopy, {24, 48}},
    {"document-print", DrawPrint, {24, 48}},
    {"preferences-desktop-font", DrawFont, {16, 24, 32, 48}},
    {"zoom-fit-best", DrawFit, {16, 24, 48}},
};

}  // namespace

const QColor kDefaultInk(0x1d, 0x35, 0x57);

std::vector<TIconPicture> IconPictures()
{
    std::vector<TIconPicture> pictures;
    // Only the name and sizes leave the table; the drawing function stays private to this file.
    for (const TPicture& picture : kPictures) pictures.push_back({picture.Name, picture.Sizes});
    return pictures;
}

bool DrawIconPicture(QPainter& painter, const char* name, const QRectF& box, const QColor& ink)
{
    for (const TPicture& picture : kPictures) {
        // Names compare by content, so `name` must be a NUL-terminated string.
        if (std::strcmp(picture.Name, name) != 0) continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(box.topLeft());
        // A 48 x 48 box gives a scale of 2 on both axes.
        painter.scale(box.width() / 24.0, box.height() / 24.0);
        picture.Draw(painter, ink);
        painter.restore();
        return true;
    }
    // For an unknown name the painter is left untouched and nothing is drawn.
    return false;
}
