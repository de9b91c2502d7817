#include "app/Icons.h"

#include "app/icons/IconDrawing.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

const QString kAppIconName = QStringLiteral("example.karnwell.Ovistrel");

// Stock action icons come from a desktop's icon theme. Without one Qt falls
// back to hicolor, which holds application icons only, and the first lookup
// there reads its whole index just to find nothing.
bool DesktopIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

// The built-in picture `name`, at each size it is drawn in.
QIcon BuiltIn(const QString& name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

// Draws our picture at whatever size is asked, in the text colour of the
// widget's palette at that moment: a dark theme or style sheet gets light
// outlines, and a change of palette needs only a repaint.
class TDrawnIconEngine : public QIconEngine {
public:
    TDrawnIconEngine(const char* name, const QWidget* inkOf) : FName(name), FInkOf(inkOf) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = FInkOf ? FInkOf->palette() : QPalette();
        QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
        painter->save();
        // The fills are light colours; a disabled picture fades as a whole.
        if (mode == QIcon::Disabled) painter->setOpacity(0.5);
        DrawIconPicture(*painter, FName, QRectF(rect), ink);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new TDrawnIconEngine(FName, FInkOf); }

private:
    const char* FName;
    QPointer<const QWidget> FInkOf;
};

}  // namespace

QIcon ActionIcon(const char* themeName, const QWidget* inkOf)
{
    const QString name = QString::fromLatin1(themeName);
    if (DesktopIconTheme() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return QIcon(new TDrawnIconEngine(themeName, inkOf));
}

QIcon AppIcon()
{
    // Installed, the program's pictures are in hicolor; without a desktop
    // theme the built-in copies are the same pictures.
    const QIcon builtIn = BuiltIn(kAppIconName, {48, 128, 256});
    return DesktopIconTheme() ? QIcon::fromTheme(kAppIconName, builtIn) : builtIn;
}
