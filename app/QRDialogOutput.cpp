// Handlers of TQRDialog that take the picture out: save, copy, print, drag,
// fit, and the Help menu.
#include "app/QRDialog.h"

#include "app/ImageOutput.h"
#include "app/PictureDrag.h"
#include "app/PictureView.h"
#include "component/QRCode.h"

#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QPrinter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>

namespace {

const char* const kHomePage = "https://www.karnwell.example/";
const char* const kCopyright = "Copyright (C) 2024 Karnwell Software";

// "BMP (.bmp), GIF (.gif), PNG (.png)"
QString WritableFormats()
{
    QStringList names;
    for (const TImageFormatInfo& format : ImageFormats())
        names << QStringLiteral("%1 (.%2)").arg(QLatin1String(format.Name), QLatin1String(format.Suffix));
    return names.join(QLatin1String(", "));
}

}  // namespace

// --- Picture output ---------------------------------------------------------------

bool TQRDialog::HasPicture() const
{
    return !BarImage->Picture().isNull();
}

QImage TQRDialog::Picture() const
{
    return BarImage->Picture();
}

void TQRDialog::UpdateActions()
{
    acSaveUpdate();
    acCopyUpdate();
    acPrintUpdate();
}

// A picture that no longer matches the form is never handed on.
void TQRDialog::acSaveUpdate()
{
    acSave->setEnabled(FQRCode->HasData() && HasPicture() && !PictureStale());
}

void TQRDialog::acCopyUpdate()
{
    acCopy->setEnabled(FQRCode->HasData() && HasPicture() && !PictureStale());
}

void TQRDialog::acPrintUpdate()
{
    // Offered with every picture: asking for the printers would load the
    // print system into every start; printing itself finds them.
    acPrint->setEnabled(FQRCode->HasData() && HasPicture() && !PictureStale());
}

void TQRDialog::acSaveExecute()
{
    if (!HasPicture() || PictureStale()) return;
    const QStringList suffixes = FileTypeSuffixes();
    // The proposed name carries the extension of the type the dialog opens
    // on, so name and type agree from the start.
    const int fileType = FFilterIndex >= 1 && FFilterIndex <= suffixes.size() ? FFilterIndex : 1;
    TSaveFileRequest request;
    request.Title = QString(acSave->text()).remove(QLatin1Char('&'));
    request.FileName = QString::fromStdString(SuggestFileName(Notebook->currentIndex(), ReadFields())) +
                       QLatin1Char('.') + suffixes[fileType - 1];
    for (const TImageFormatInfo& format : ImageFormats()) request.Filters << tr(format.Filter);
    request.FilterIndex = fileType;
    request.DefaultSuffix = suffixes[fileType - 1];
    request.PrintSize = FPrintSize;
    const std::optional<TSaveFileAnswer> answer = FDialogs->GetSaveFileName(this, request);
    if (!answer) return;
    FFilterIndex = answer->FilterIndex;
    if (answer->PrintSize) FPrintSize = *answer->PrintSize;
    // A name typed without an extension takes the selected type's; the
    // extension then chooses the writer. One no type writes saves nothing,
    // but says so rather than leave the user looking for a file.
    const QString fileName = WithFileTypeExtension(answer->FileName, suffixes, answer->FilterIndex);
    QString error;
    switch (SavePicture(Picture(), &FPictureGeometry, fileName, OutputOptions(), &error)) {
    case TSaveResult::Written:
        if (OutputOptions().Transparent && ImageFormatOf(fileName) == TImageFormat::Bmp)
            statusBar()->showMessage(tr("Saved with its background: BMP files have no transparency"), 10000);
        break;
    case TSaveResult::Failed: FDialogs->ErrorBox(this, error); break;
    case TSaveResult::UnknownExtension:
        FDialogs->ErrorBox(this, tr("Nothing was saved: %1 does not end in the extension of a format this program "
                                    "writes.\nWritable formats: %2.")
                                     .arg(QDir::toNativeSeparators(fileName), WritableFormats()));
        break;
    }
}

TVectorOptions TQRDialog::OutputOptions() const
{
    TVectorOptions options;
    options.PixelMm = PrintedPixelMm(FPrintSize, FQRCode->Zoom());
    options.Transparent = chbTransparent->isChecked();
    return options;
}

void TQRDialog::acCopyExecute()
{
    if (HasPicture() && !PictureStale())
        CopyPictureToClipboard(Picture(), FPictureGeometry, QString::fromStdString(FQRCode->Data()), OutputOptions());
}

void TQRDialog::acPrintExecute()
{
    if (!HasPicture() || PictureStale()) return;
    // The dialog first: printer, copies, or a PDF file. Its choice is kept
    // for the next print of this run.
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!FDialogs->GetPrinter(this, *FPrinter)) return;
    QString error;
    // The shown picture as a drawing: sharp modules at any printer resolution.
    const bool printed = PrintGraphic(*FPrinter, FPictureGeometry, logicalDpiX(), &error);
    // A job that could not start leaves the printer unchangeable: the next
    // dialog gets a fresh one with the same choices.
    if (FPrinter->printerState() != QPrinter::Idle) FPrinter = RenewedPrinter(*FPrinter);
    if (!printed) FDialogs->ErrorBox(this, error);
}

void TQRDialog::StartPictureDrag()
{
    // Only a picture that may be saved may be dragged.
    if (!FQRCode->HasData() || !HasPicture() || PictureStale()) return;
    QString error;
    QMimeData* data = PictureDragData(
        Picture(), QString::fromStdString(SuggestFileName(Notebook->currentIndex(), ReadFields())), DragFolder(), &error);
    if (!data) {
        statusBar()->showMessage(error, 10000);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QImage picture = Picture();
    constexpr int kThumbnail = 96;
    drag->setPixmap(QPixmap::fromImage(picture.width() > kThumbnail || picture.height() > kThumbnail
                                           ? picture.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation)
                                           : picture));
    drag->exec(Qt::CopyAction);
}

void TQRDialog::acFitExecute()
{
    // Only the shown picture is scaled; Picture() stays the real one.
    BarImage->SetFit(acFit->isChecked());
}

// --- Menu ---------------------------------------------------------------------------

void TQRDialog::mi_ExitClick()
{
    close();
}

void TQRDialog::mi_AboutClick()
{
    const QStringList lines{windowTitle(), tr("Version: %1").arg(QStringLiteral(OVISTREL_VERSION)),
                            QString::fromUtf8(kCopyright), QString::fromUtf8(kHomePage)};
    FDialogs->MessageBox(this, tr("About"), lines.join(QLatin1Char('\n')));
}

void TQRDialog::mi_HomePageClick()
{
    OpenURL(QString::fromUtf8(kHomePage));
}

void TQRDialog::OpenURL(const QString& address)
{
    bool opened = false;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        opened = FDialogs->OpenUrl(QUrl(address));
    }
    if (!opened) FDialogs->ErrorBox(this, tr("The web browser could not be started for %1.").arg(address));
}
