// ovistrel-draw-icons FOLDER [INK]: draws the action pictures that the
// window falls back on (app/icons/*.png) at each size they come in. The
// window draws the same pictures itself in its palette's text colour; the
// files keep them for the desktop's packaging.
#include "app/icons/IconDrawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FOLDER [INK]\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QColor ink = argc == 3 ? QColor(QString::fromLocal8Bit(argv[2])) : kDefaultInk;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const TIconPicture& picture : IconPictures())
        for (const int size : picture.Sizes) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            DrawIconPicture(painter, picture.Name, QRectF(0, 0, size, size), ink);
            painter.end();
            const QString file = QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(picture.Name)).arg(size);
            if (!image.save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    return 0;
}
