#include "app/Dialogs.h"

#include "app/ColorBox.h"
#include "image/QtFont.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

std::optional<TSaveFileAnswer> TQtDialogs::GetSaveFileName(QWidget* parent, const TSaveFileRequest& request)
{
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.Filters);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.Filters.isEmpty()) {
        const int index = request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size() ? request.FilterIndex : 1;
        dialog.selectNameFilter(request.Filters.at(index - 1));
    }
    dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const int filter = static_cast<int>(request.Filters.indexOf(dialog.selectedNameFilter()));
    return TSaveFileAnswer{dialog.selectedFiles().constFirst(), filter >= 0 ? filter + 1 : request.FilterIndex};
}

namespace {

// The font with its style named. Without a style name the font dialog
// selects the first style of the family, which for some families is an
// oblique one: accepting the dialog unchanged would then slant the text.
QFont WithStyleName(QFont font)
{
    QString best;
    for (const QString& style : QFontDatabase::styles(font.family())) {
        if (QFontDatabase::italic(font.family(), style) != font.italic()) continue;
        if (QFontDatabase::weight(font.family(), style) != font.weight()) continue;
        if (best.isEmpty() || style.size() < best.size()) best = style;  // "Book" rather than "Condensed"
    }
    if (!best.isEmpty()) font.setStyleName(best);
    return font;
}

}  // namespace

std::optional<TFontChoice> TQtDialogs::GetFont(QWidget* parent, const TFontChoice& initial)
{
    // The desktop's font chooser has no colour; it sits in a dialog of our
    // own with a colour box below it.
    QDialog dialog(parent);
    dialog.setWindowTitle(QApplication::translate("TDialogs", "Text Font"));
    auto* fonts = new QFontDialog(WithStyleName(initial.Font), &dialog);
    fonts->setOptions(QFontDialog::NoButtons);
    fonts->setWindowFlags(Qt::Widget);
    auto* colors = new TColorBox(&dialog);
    colors->SetDialogs(this);
    colors->SetSelected(FromQColor(initial.Color));
    auto* colorRow = new QFormLayout;
    colorRow->addRow(QApplication::translate("TDialogs", "Color :"), colors);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return TFontChoice{fonts->currentFont(), ToQColor(colors->Selected())};
}

std::optional<QColor> TQtDialogs::GetColor(QWidget* parent, const QColor& initial)
{
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid()) return std::nullopt;
    return color;
}

void TQtDialogs::MessageBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void TQtDialogs::ErrorBox(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, QApplication::translate("TDialogs", "Error"), text);
}

bool TQtDialogs::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool TQtDialogs::GetPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
