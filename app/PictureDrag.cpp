/*
 * Builds the data for dragging the picture out of the window. The picture is encoded once as PNG,
 * written into a fresh private folder under the given folder, and returned as a QMimeData that
 * carries both the bytes and the file's URL. Before each new folder is made, RemoveOldCopies
 * deletes drag folders older than kKeepSeconds, so the cache does not keep one copy per drag.
 */
#include "app/PictureDrag.h"

#include "image/ImageFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Each drag's copy lives in a folder of this pattern.
const QString kDragFolderPrefix = QStringLiteral("drag-");

// A drop target may read the file a while after the drop; a day later no
// one does.
constexpr qint64 kKeepSeconds = 24 * 60 * 60;

// Only entries shaped like QTemporaryDir's names, "drag-" plus six characters, are considered, and
// symbolic links are skipped. A folder last modified 25 hours ago is removed; one from 23 hours
// ago is kept.
void RemoveOldCopies(const QString& folder)
{
    const QDateTime oldest = QDateTime::currentDateTime().addSecs(-kKeepSeconds);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({kDragFolderPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink() && entry.lastModified() < oldest) QDir(entry.filePath()).removeRecursively();
}

}  // namespace

QString DragFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/drag");
}

QMimeData* PictureDragData(const QImage& picture, const QString& name, const QString& folder, QString* error)
{
    const auto fail = [error](const QString& reason) -> QMimeData* {
        if (error != nullptr) *error = reason;
        return nullptr;
    };
    if (picture.isNull()) return fail(QCoreApplication::translate("PictureDrag", "There is no picture to drag"));
    // Converting to RGB888 drops alpha; the encoder is given rgb's own row stride, since rows may
    // be padded.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const TPixels pixels{rgb.constBits(), rgb.width(), rgb.height(), static_cast<std::ptrdiff_t>(rgb.bytesPerLine())};
    std::vector<std::uint8_t> png;
    std::string reason;
    if (!EncodeImage(pixels, TImageFormat::Png, png, &reason))
        return fail(QCoreApplication::translate("PictureDrag", "Cannot make the PNG picture: %1").arg(QString::fromStdString(reason)));

    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return fail(QCoreApplication::translate("PictureDrag", "Cannot make the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    // Cleanup runs before this drag's folder exists, so it can never remove it.
    RemoveOldCopies(folder);
    // mkdtemp: a new folder with a name no one else has, readable by the
    // user alone.
    QTemporaryDir own(folder + QLatin1Char('/') + kDragFolderPrefix + QStringLiteral("XXXXXX"));
    if (!own.isValid())
        return fail(QCoreApplication::translate("PictureDrag", "Cannot make a folder in \"%1\": %2")
                        .arg(QDir::toNativeSeparators(folder), own.errorString()));
    // The folder must outlive this object, because a drop target may read the file later;
    // RemoveOldCopies removes it on a later drag.
    own.setAutoRemove(false);
    // Slashes become underscores so the name cannot reach into a subfolder; an empty name gives
    // "qrcode.png".
    const QString file =
        own.filePath((name.isEmpty() ? QStringLiteral("qrcode") : QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))) +
                     QStringLiteral(".png"));
    if (!WriteFileAtomically(QFile::encodeName(file).toStdString(), png, &reason)) {
        // A failed write removes the new folder at once, so no empty folder waits a day.
        QDir(own.path()).removeRecursively();
        return fail(QCoreApplication::translate("PictureDrag", "Cannot write \"%1\": %2")
                        .arg(QDir::toNativeSeparators(file), QFile::decodeName(reason.c_str())));
    }

    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"),
                  QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())));
    data->setUrls({QUrl::fromLocalFile(file)});
    return data;
}
