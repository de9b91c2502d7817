// ovistrel-draw-icons FOLDER [INK]: draws the action pictures that the
// window falls back on (app/icons/*.png) on a 24 x 24 grid at each size
// they come in. The ink is a parameter so that they can be drawn again in
// another colour, such as a palette's text colour.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

QColor Ink(0x1d, 0x35, 0x57);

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

void DrawSave(QPainter& p)
{
    // A diskette: body, label and shutter.
    p.setPen(QPen(Ink, 1));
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
    p.fillRect(QRectF(13, 5, 2, 4), Ink);
}

void DrawSheet(QPainter& p, qreal x, qreal y)
{
    p.setPen(QPen(Ink, 1));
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
    p.setPen(QPen(Ink, 1));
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
    p.setPen(Ink);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
}

void DrawFit(QPainter& p)
{
    // A picture frame with four arrows out to its corners.
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 7.5, 9, 9));
    p.setPen(QPen(Ink, 1.5));
    for (const auto& [x, y] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
        const QPointF tip(12 - 9.5 * x, 12 - 9.5 * y);
        p.drawLine(tip, tip + QPointF(4 * x, 4 * y));
        p.drawLine(tip, tip + QPointF(3.5 * x, 0));
        p.drawLine(tip, tip + QPointF(0, 3.5 * y));
    }
}

struct TPicture {
    const char* Name;  // the theme's name for it
    void (*Draw)(QPainter&);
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

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [INK]\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    if (argc == 3) Ink = QColor(QString::fromLocal8Bit(argv[2]));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const TPicture& picture : kPictures)
        for (const QImage& image : DrawnImages(picture.Draw, picture.Sizes)) {
            const QString file = QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(picture.Name)).arg(image.width());
            if (!image.save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    return 0;
}
