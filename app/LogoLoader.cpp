// The window's logo files. Qt decodes them; the limits are the command-line
// tool's (image/LogoFile.h), so a file one front end refuses the other
// refuses too.
#include "app/LogoLoader.h"

#include "image/LogoFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("TLogoLoader", text);
}

// Qt's readers say "Unknown error" for a header they cannot make sense of.
QString Damaged(const QString& name, const QImageReader& reader)
{
    return reader.error() == QImageReader::UnknownError
               ? Tr("The logo %1 is damaged.").arg(name)
               : Tr("The logo %1 is damaged: %2").arg(name, reader.errorString());
}

}  // namespace

QString LogoFileFilter()
{
    return Tr("Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.svg);;All files (*)");
}

bool LoadWindowLogo(const QString& path, TLogoImage& logo, QString& reason)
{
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        reason = Tr("The logo %1 does not exist.").arg(name);
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        reason = Tr("The logo %1 cannot be read.").arg(name);
        return false;
    }
    if (info.size() > kMaxLogoFileBytes) {
        reason = Tr("The logo %1 is larger than 64 MiB.").arg(name);
        return false;
    }
    QImageReader reader(path);
    // The content decides, never the name: a PNG called .jpg is still read.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    static const char* const kFormats[] = {"png", "jpeg", "jpg", "gif", "bmp", "svg", "svgz"};
    bool known = false;
    for (const char* f : kFormats) known = known || format == f;
    if (!known) {
        reason = Tr("The logo %1 is not a PNG, JPEG, GIF, BMP or SVG file.").arg(name);
        return false;
    }
    const bool drawing = format.startsWith("svg");
    QSize size = reader.size();
    if (drawing) {
        // A drawing has no pixels of its own: it is drawn at a fixed side,
        // its proportions kept.
        if (!size.isValid() || size.isEmpty()) size = QSize(kSvgLogoSide, kSvgLogoSide);
        size.scale(kSvgLogoSide, kSvgLogoSide, Qt::KeepAspectRatio);
        reader.setScaledSize(size.expandedTo(QSize(1, 1)));
    } else {
        if (!size.isValid()) {
            reason = Damaged(name, reader);
            return false;
        }
        const std::string refusal = LogoSizeRefusal(size.width(), size.height());
        if (!refusal.empty()) {
            reason = Tr("The logo %1 cannot be used: %2.").arg(name, QString::fromStdString(refusal));
            return false;
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        reason = Damaged(name, reader);
        return false;
    }
    // The header may have told another size than the pixels have.
    const std::string refusal = LogoSizeRefusal(image.width(), image.height());
    if (!refusal.empty()) {
        reason = Tr("The logo %1 cannot be used: %2.").arg(name, QString::fromStdString(refusal));
        return false;
    }
    image = image.convertToFormat(QImage::Format_RGBA8888);
    TLogoImage decoded;
    decoded.Width = image.width();
    decoded.Height = image.height();
    const std::size_t row = static_cast<std::size_t>(decoded.Width) * 4;
    decoded.Rgba.resize(row * static_cast<std::size_t>(decoded.Height));
    for (int y = 0; y < decoded.Height; ++y)
        std::memcpy(decoded.Rgba.data() + row * static_cast<std::size_t>(y), image.constScanLine(y), row);
    logo = std::move(decoded);
    return true;
}
