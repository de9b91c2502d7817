#include "app/ImageOutput.h"
#include "app/SettingsFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

TImageFormat ImageFormatOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    return ImageFormatOf(std::string_view(name.constData(), static_cast<size_t>(name.size())));
}

TSaveResult SaveImage(const QImage& picture, const QString& path, QString* error)
{
    return SavePicture(picture, nullptr, path, TVectorOptions{}, error);
}

TSaveResult SavePicture(const QImage& picture, const TSymbolPicture* symbol, const QString& path,
                        const TVectorOptions& options, QString* error)
{
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    const TPixels pixels{rgb.constBits(), rgb.width(), rgb.height(), static_cast<std::ptrdiff_t>(rgb.bytesPerLine())};
    const QByteArray name = QFile::encodeName(path);
    std::string reason;
    const TSaveResult result = SavePictureAs(pixels, symbol, name.toStdString(),
                                             ImageFormatOf(std::string_view(name.constData(), name.size())), options,
                                             &reason);
    if (result == TSaveResult::Failed && error != nullptr) *error = QFile::decodeName(reason.c_str());
    return result;
}

// ---------------------------------------------------------------------------
// Clipboard and printer
// ---------------------------------------------------------------------------

bool CopyPictureToClipboard(const QImage& picture, const TSymbolPicture& symbol, const QString& text,
                            const TVectorOptions& options)
{
    if (picture.isNull() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    const TPixels pixels{rgb.constBits(), rgb.width(), rgb.height(), static_cast<std::ptrdiff_t>(rgb.bytesPerLine())};
    auto* data = new QMimeData;
    data->setImageData(picture);
    std::vector<std::uint8_t> bytes;
    if (EncodePicture(pixels, &symbol, TImageFormat::Png, options, bytes, nullptr))
        data->setData(QStringLiteral("image/png"),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (EncodePicture(pixels, &symbol, TImageFormat::Svg, options, bytes, nullptr))
        data->setData(QStringLiteral("image/svg+xml"),
                      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    data->setText(text);
    clipboard->clear();
    clipboard->setMimeData(data);
    return true;
}

namespace {

constexpr int kDefaultPixelsPerInch = 96;

int ScreenPixelsPerInch()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr) return kDefaultPixelsPerInch;
    return std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInch())));
}

}  // namespace

namespace {

// Paints the picture at the top-left corner of the device's printable area,
// each pixel a whole block of device dots.
void PaintGraphic(QPainter& painter, const QPaintDevice& device, const QImage& graphic, int pixelsPerInch)
{
    const int factorX = std::max(1, device.logicalDpiX() / pixelsPerInch);
    const int factorY = std::max(1, device.logicalDpiY() / pixelsPerInch);
    // Whole printer dots per pixel and no smoothing keep the modules sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, graphic.width() * factorX, graphic.height() * factorY), graphic);
}

}  // namespace

bool PrintGraphic(QPrinter& printer, const QImage& graphic, int pixelsPerInch, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error != nullptr) *error = reason;
        return false;
    };
    if (graphic.isNull()) return fail(QCoreApplication::translate("ImageOutput", "There is no picture to print"));
    if (pixelsPerInch < 1) pixelsPerInch = ScreenPixelsPerInch();

    printer.setDocName(ExeBaseName());
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The toolkit's PDF engine ignores failed writes: a full disk would
        // end in success and half a file. The document is made in memory
        // and written as a saved picture is: whole, or an error naming the
        // path and the reason, with the old file left as it was.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        const QString target = QDir::toNativeSeparators(printer.outputFileName());
        QPainter painter;
        if (!painter.begin(&pdf)) return fail(QCoreApplication::translate("ImageOutput", "Cannot make the PDF document for \"%1\"").arg(target));
        PaintGraphic(painter, pdf, graphic, pixelsPerInch);
        if (!painter.end()) return fail(QCoreApplication::translate("ImageOutput", "Cannot make the PDF document for \"%1\"").arg(target));
        const QByteArray& data = buffer.data();
        const std::vector<std::uint8_t> bytes(data.begin(), data.end());
        std::string reason;
        if (!WriteFileAtomically(QFile::encodeName(printer.outputFileName()).toStdString(), bytes, &reason))
            return fail(QCoreApplication::translate("ImageOutput", "Cannot write \"%1\": %2").arg(target, QFile::decodeName(reason.c_str())));
        return true;
    }

    const QString target = printer.outputFileName().isEmpty() ? printer.printerName()
                                                              : QDir::toNativeSeparators(printer.outputFileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(target.isEmpty() ? QCoreApplication::translate("ImageOutput", "No printer is installed")
                                     : QCoreApplication::translate("ImageOutput", "Cannot start printing on \"%1\"").arg(target));
    PaintGraphic(painter, printer, graphic, pixelsPerInch);
    if (!painter.end()) return fail(QCoreApplication::translate("ImageOutput", "Printing on \"%1\" failed").arg(target));
    return true;
}
