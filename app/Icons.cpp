#include "app/Icons.h"

#include <QFile>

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

}  // namespace

QIcon ActionIcon(const char* themeName)
{
    const QString name = QString::fromLatin1(themeName);
    if (DesktopIconTheme() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return BuiltIn(name, {16, 24, 32, 48});
}

QIcon AppIcon()
{
    // Installed, the program's pictures are in hicolor; without a desktop
    // theme the built-in copies are the same pictures.
    const QIcon builtIn = BuiltIn(kAppIconName, {48, 128, 256});
    return DesktopIconTheme() ? QIcon::fromTheme(kAppIconName, builtIn) : builtIn;
}
