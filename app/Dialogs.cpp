#include "app/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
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

std::optional<QFont> TQtDialogs::GetFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok) return std::nullopt;
    return font;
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
