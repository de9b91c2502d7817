/*
 * Turns pictures into files, clipboard data and printed pages, and serves the save dialog's file
 * types. Saving converts the image to RGB888 and hands its pixels, with an optional vector symbol,
 * to SavePictureAs in the format read from the path. FileTypeOf and WithFileTypeExtension match
 * names against a 1-based list of suffixes. PrintGraphic scales the symbol in whole blocks of
 * device dots onto a printer, or into a PDF kept in memory and written in one step. RenewedPrinter
 * makes a fresh printer that carries another printer's choices.
 */
#include "app/ImageOutput.h"
#include "app/SettingsFile.h"
#include "image/QtRaster.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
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
    // The path is turned into the file system's byte encoding, so the byte-based overload reads
    // its extension.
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
    // The pixel view points into rgb's buffer, so rgb must outlive the call below; an image
    // already in RGB888 is used as it stands.
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    const TPixels pixels{rgb.constBits(), rgb.width(), rgb.height(), static_cast<std::ptrdiff_t>(rgb.bytesPerLine())};
    const QByteArray name = QFile::encodeName(path);
    std::string reason;
    const TSaveResult result = SavePictureAs(pixels, symbol, name.toStdString(),
                                             ImageFormatOf(std::string_view(name.constData(), name.size())), options,
                                             &reason);
    // The reason is passed on only for Failed; other results leave *error untouched, and a null
    // error is allowed.
    if (result == TSaveResult::Failed && error != nullptr) *error = QFile::decodeName(reason.c_str());
    return result;
}

// ---------------------------------------------------------------------------
// Save dialog
// ---------------------------------------------------------------------------

QStringList FileTypeSuffixes()
{
    QStringList suffixes;
    for (const TImageFormatInfo& format : ImageFormats()) suffixes << QLatin1String(format.Suffix);
    return suffixes;
}

namespace {

// The extension after the name's last point, without folders; empty for none.
QString SuffixOf(const QString& name)
{
    // Only the part after the last '/' counts: "dir.v2/name" has no extension, and "a.tar.gz"
    // gives "gz".
    const QString file = name.section(QLatin1Char('/'), -1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot + 1);
}

}  // namespace

// Returns the 1-based position of the name's extension among the suffixes, compared without case,
// or 0 when the name has none or none matches: "A.PNG" against {"png", "svg"} gives 1.
int FileTypeOf(const QString& name, const QStringList& suffixes)
{
    const QString suffix = SuffixOf(name);
    if (suffix.isEmpty()) return 0;
    for (qsizetype i = 0; i < suffixes.size(); ++i)
        if (suffix.compare(suffixes[i], Qt::CaseInsensitive) == 0) return static_cast<int>(i) + 1;
    return 0;
}

QString WithFileTypeExtension(const QString& name, const QStringList& suffixes, int fileType)
{
    if (suffixes.isEmpty() || FileTypeOf(name, suffixes) != 0) return name;
    // Picture formats the user may well type on purpose: appending to them
    // would write a PNG named "a.jpg.png"; the caller says what it writes.
    static const QStringList kForeignPictures{
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("jpe"),  QStringLiteral("jfif"),
        QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("webp"), QStringLiteral("ico"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("avif"), QStringLiteral("jxl"),
        QStringLiteral("jp2"),  QStringLiteral("ppm"),  QStringLiteral("pgm"),  QStringLiteral("pbm"),
        QStringLiteral("xpm"),  QStringLiteral("xbm"),  QStringLiteral("tga"),  QStringLiteral("psd"),
        QStringLiteral("xcf"),  QStringLiteral("emf"),  QStringLiteral("wmf"),  QStringLiteral("ps")};
    if (kForeignPictures.contains(SuffixOf(name), Qt::CaseInsensitive)) return name;
    // A name that is only a folder gets no extension: the writer reports it.
    if (name.isEmpty() || name.endsWith(QLatin1Char('/'))) return name;
    // An out-of-range type falls back to the first: with {"png", "svg"}, "code" and type 2 becomes
    // "code.svg", while type 0 or 3 gives "code.png". Any other extension, as in "a.txt", is kept
    // and the type's extension is added after it.
    const int type = fileType >= 1 && fileType <= suffixes.size() ? fileType : 1;
    return name + QLatin1Char('.') + suffixes[type - 1];
}

// ---------------------------------------------------------------------------
// Clipboard and printer
// ---------------------------------------------------------------------------

bool CopyPictureToClipboard(const QImage& picture, const TSymbolPicture& symbol, const QString& text,
                            const TVectorOptions& options)
{
    // Without a QGuiApplication, as in a console run, there is no clipboard and nothing is copied.
    if (picture.isNull() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    const TPixels pixels{rgb.constBits(), rgb.width(), rgb.height(), static_cast<std::ptrdiff_t>(rgb.bytesPerLine())};
    // The clipboard takes ownership of the mime data once it is set; the early returns above
    // allocate nothing.
    auto* data = new QMimeData;
    // Besides the image, the PNG and SVG encodings of the symbol are offered, each only when its
    // encoding succeeds, and the text goes along as plain text.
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
    // Without a GUI application or a primary screen, 96 is used; otherwise the screen's logical
    // dots per inch, rounded and at least 1.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr) return kDefaultPixelsPerInch;
    return std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInch())));
}

}  // namespace

namespace {

// Margins of at least kMinPrintMarginMm: a PDF "printer" has no unprintable
// border and would put the picture at the paper's very corner.
void KeepMargins(QPrinter& printer)
{
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    // Each side is raised to the minimum on its own; the layout is written only when some side
    // changed.
    const QMarginsF kept(std::max(margins.left(), kMinPrintMarginMm), std::max(margins.top(), kMinPrintMarginMm),
                         std::max(margins.right(), kMinPrintMarginMm), std::max(margins.bottom(), kMinPrintMarginMm));
    if (kept != margins) printer.setPageMargins(kept, QPageLayout::Millimeter);
}

// Draws the picture at the painter's origin, the top-left corner of the
// page's printable area inside its margins, each pixel a whole block of
// device dots where the room allows.
void PaintGraphic(QPainter& painter, const QPaintDevice& device, const QRect& room, const TSymbolPicture& picture,
                  int pixelsPerInch)
{
    // Integer division gives whole device dots per picture pixel: a 600 dpi printer at 96 pixels
    // per inch gives 6, and a device below 96 dpi gives 1.
    double factorX = std::max(1, device.logicalDpiX() / pixelsPerInch);
    double factorY = std::max(1, device.logicalDpiY() / pixelsPerInch);
    // Too large for the room: whole blocks that fit, else any size that does.
    while ((picture.Width * factorX > room.width() || picture.Height * factorY > room.height()) && factorX > 1 &&
           factorY > 1) {
        // Both factors shrink together until the picture fits or either factor reaches 1: 500
        // pixels at factor 6 need 3000 dots, and in a 2600-dot room the factor falls to 5, which
        // needs 2500.
        factorX -= 1;
        factorY -= 1;
    }
    // fit stays 1 unless the picture still overflows when the loop stops; it then shrinks both
    // axes by the same ratio, so the picture keeps its shape.
    const double fit = std::min({1.0, room.width() / (picture.Width * factorX), room.height() / (picture.Height * factorY)});
    painter.scale(factorX * fit, factorY * fit);
    TVectorOptions options;
    options.Transparent = false;
    // Painted opaque, whatever options the caller uses elsewhere.
    PaintPicture(painter, picture, options);
}

}  // namespace

bool PrintGraphic(QPrinter& printer, const TSymbolPicture& picture, int pixelsPerInch, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error != nullptr) *error = reason;
        return false;
    };
    // An empty picture fails before the printer is touched; a pixelsPerInch below 1 means the
    // screen's value.
    if (picture.Width <= 0 || picture.Height <= 0) return fail(QCoreApplication::translate("ImageOutput", "There is no picture to print"));
    if (pixelsPerInch < 1) pixelsPerInch = ScreenPixelsPerInch();

    printer.setDocName(ExeBaseName());
    // Not full page: the painter's origin is the top-left corner of the printable area, and the
    // room passed below is that area in device pixels.
    printer.setFullPage(false);
    KeepMargins(printer);
    // Only a PDF printer with a file name takes the in-memory path; any other printer is painted
    // on directly further down.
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
        PaintGraphic(painter, pdf, pdf.pageLayout().paintRectPixels(pdf.resolution()), picture, pixelsPerInch);
        if (!painter.end()) return fail(QCoreApplication::translate("ImageOutput", "Cannot make the PDF document for \"%1\"").arg(target));
        const QByteArray& data = buffer.data();
        // The buffer's bytes are copied into the vector that WriteFileAtomically takes, and the
        // file name is passed in the file system's encoding.
        const std::vector<std::uint8_t> bytes(data.begin(), data.end());
        std::string reason;
        if (!WriteFileAtomically(QFile::encodeName(printer.outputFileName()).toStdString(), bytes, &reason))
            return fail(QCoreApplication::translate("ImageOutput", "Cannot write \"%1\": %2").arg(target, QFile::decodeName(reason.c_str())));
        return true;
    }

    // Messages name the output file when there is one, else the printer; an empty name at a failed
    // begin is reported as no printer installed.
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName()
                                                              : QDir::toNativeSeparators(printer.outputFileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(target.isEmpty() ? QCoreApplication::translate("ImageOutput", "No printer is installed")
                                     : QCoreApplication::translate("ImageOutput", "Cannot start printing on \"%1\"").arg(target));
    PaintGraphic(painter, printer, printer.pageLayout().paintRectPixels(printer.resolution()), picture, pixelsPerInch);
    if (!painter.end()) return fail(QCoreApplication::translate("ImageOutput", "Printing on \"%1\" failed").arg(target));
    return true;
}

std::unique_ptr<QPrinter> RenewedPrinter(const QPrinter& printer)
{
    // The new high-resolution printer writes a PDF to the same file when the old one had a file
    // name, else uses the same named printer, else the default one. It then takes over the
    // resolution, page layout, copy count, collation, colour mode and duplex.
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer.outputFileName().isEmpty()) {
        fresh->setOutputFormat(QPrinter::PdfFormat);
        fresh->setOutputFileName(printer.outputFileName());
    } else if (!printer.printerName().isEmpty()) {
        fresh->setPrinterName(printer.printerName());
    }
    fresh->setResolution(printer.resolution());
    fresh->setPageLayout(printer.pageLayout());
    fresh->setCopyCount(printer.copyCount());
    fresh->setCollateCopies(printer.collateCopies());
    fresh->setColorMode(printer.colorMode());
    fresh->setDuplex(printer.duplex());
    return fresh;
}
