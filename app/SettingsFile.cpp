/*
 * Derives the settings file's path from the running executable's name; GetSettingsFileName builds
 * on GetSettingsFolder, and both use ExeBaseName.
 */
#include "app/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

QString ExecutablePath()
{
    // Without an application object Qt cannot tell; the kernel can.
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationFilePath();
    // /proc/self/exe is a link to the running executable, so its target is the path.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

}  // namespace

QString ExeBaseName()
{
    // completeBaseName drops only the last suffix: "/opt/Ovi.tool.bin" gives "ovi.tool".
    return QLocale().toLower(QFileInfo(ExecutablePath()).completeBaseName());
}

QString GetSettingsFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath();
    if (base.isEmpty()) base = QFileInfo(ExecutablePath()).absolutePath();
    const QString folder = QDir(base).filePath(ExeBaseName()) + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

QString GetSettingsFileName()
{
    return GetSettingsFolder() + ExeBaseName() + QStringLiteral(".ini");
}
