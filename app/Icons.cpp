#include "app/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <utility>

namespace {

const QColor kInk(0x1d, 0x35, 0x57);

// Draws on a 24 x 24 grid, scaled to each size the icon offers.
std::vector<QImage> DrawnImages(const std::function<void(QPainter&)>& draw, std::initializer_list<int> sizes)
{
    std::vector<QImage> images;
    for (const int size : sizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 24.0, size / 24.0);
        draw(painter);
        painter.end();
        images.push_back(std::move(image));
    }
    return images;
}

QIcon IconOf(const std::vector<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void DrawSave(QPainter& p)
{
    // A diskette: body, label and shutter.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0x45, 0x7b, 0x9d));
    QPainterPath body;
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
    p.fillRect(QRectF(13, 5, 2, 4), kInk);
}

void DrawSheet(QPainter& p, qreal x, qreal y)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 0.5, y + 0.5, 11, 14));
    for (int line = 0; line < 4; ++line) p.drawLine(QPointF(x + 3, y + 4 + line * 3), QPointF(x + 9, y + 4 + line * 3));
}

void DrawCopy(QPainter& p)
{
    DrawSheet(p, 3, 3);
    DrawSheet(p, 9, 8);
}

void DrawPrint(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 8));
    p.setBrush(QColor(0x8d, 0x99, 0xae));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 15.5, 11, 6));
    p.fillRect(QRectF(17, 11, 2, 2), QColor(0x2a, 0x9d, 0x8f));
}

void DrawFont(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
}

void DrawFit(QPainter& p)
{
    // A picture frame with four arrows out to its corners.
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 7.5, 9, 9));
    p.setPen(QPen(kInk, 1.5));
    for (const auto& [x, y] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
        const QPointF tip(12 - 9.5 * x, 12 - 9.5 * y);
        p.drawLine(tip, tip + QPointF(4 * x, 4 * y));
        p.drawLine(tip, tip + QPointF(3.5 * x, 0));
        p.drawLine(tip, tip + QPointF(0, 3.5 * y));
    }
}

// The glyph of data/icons/example.karnwell.Ovistrel.svg: 21 x 21 modules with three finder squares.
constexpr const char* kGlyph[21] = {
    "#######.##.#..#######", "#.....#.##.##.#.....#", "#.###.#.###.#.#.###.#", "#.###.#.#...#.#.###.#",
    "#.###.#..#.##.#.###.#", "#.....#.##.#..#.....#", "#######.#.#.#.#######", ".........#.##........",
    "#.##.###..#....#.##.#", "##.....#...#..#.#....", "##.######.###.##....#", "##..##.###.####......",
    "#....####.###########", "..........#####..####", "#######.##.##..#.#...", "#.....#..###...##....",
    "#.###.#...#.#####..#.", "#.###.#...#####...#..", "#.###.#.#....##.#..##", "#.....#...###..#...#.",
    "#######.##....#..####",
};

QIcon DrawnAppIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 48.0, size / 48.0);
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 0.5, 47, 47), 6, 6);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int row = 0; row < 21; ++row)
            for (int column = 0; column < 21; ++column)
                if (kGlyph[row][column] == '#') p.fillRect(QRectF(3 + column * 2, 3 + row * 2, 2, 2), kInk);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

std::vector<QImage> DrawnPictures(TPicture picture)
{
    switch (picture) {
    case TPicture::Save: return DrawnImages(DrawSave, {24, 48});
    case TPicture::Copy: return DrawnImages(DrawCopy, {24, 48});
    case TPicture::Print: return DrawnImages(DrawPrint, {24, 48});
    case TPicture::Font: return DrawnImages(DrawFont, {16, 24, 32, 48});
    case TPicture::Fit: return DrawnImages(DrawFit, {16, 24, 48});
    }
    return {};
}

namespace {

// Stock action icons come from a desktop's icon theme. Without one Qt
// falls back to hicolor, which holds application icons, and the first
// lookup there reads its whole index (some 650 folders, ~6 ms) before the
// first frame only to find nothing; the drawn icons are then the look.
bool DesktopIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

bool ThemeHas(const QString& name)
{
    return DesktopIconTheme() && QIcon::hasThemeIcon(name);
}

}  // namespace

QIcon ActionIcon(const char* themeName, const std::vector<QImage>& drawn)
{
    const QString name = QString::fromLatin1(themeName);
    if (ThemeHas(name)) return QIcon::fromTheme(name);
    return IconOf(drawn);
}

QIcon AppIcon()
{
    if (QIcon::hasThemeIcon(QStringLiteral("ovistrel"))) return QIcon::fromTheme(QStringLiteral("ovistrel"));
    return DrawnAppIcon();
}
