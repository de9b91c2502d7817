#include "app/Dialogs.h"

#include "app/ColorBox.h"
#include "app/ImageOutput.h"
#include "image/QtFont.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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
#include <QRegularExpression>
#include <QUrl>

namespace {

// The print size row below the file dialog's own rows: a module size in
// millimetres or a resolution, one number for the chosen kind.
class TPrintSizePanel final : public QWidget {
public:
    TPrintSizePanel(const TPrintSize& size, QWidget* parent)
        : QWidget(parent), FMm(size.ModuleMm > 0 ? size.ModuleMm : 0.5), FDpi(size.Dpi)
    {
        FKind = new QComboBox(this);
        FKind->setObjectName(QStringLiteral("cbPrintSize"));
        FKind->addItem(QApplication::translate("TDialogs", "Module size"));
        FKind->addItem(QApplication::translate("TDialogs", "Resolution"));
        FValue = new QDoubleSpinBox(this);
        FValue->setObjectName(QStringLiteral("edPrintSize"));
        auto* label = new QLabel(QApplication::translate("TDialogs", "&Print size:"), this);
        label->setBuddy(FKind);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        layout->addWidget(FKind);
        layout->addWidget(FValue);
        layout->addStretch();
        FKind->setCurrentIndex(size.ModuleMm > 0 ? 0 : 1);
        ShowKind();
        QObject::connect(FValue, &QDoubleSpinBox::valueChanged, this, [this](double value) {
            if (FKind->currentIndex() == 0) FMm = value;
            else FDpi = static_cast<int>(value);
        });
        QObject::connect(FKind, &QComboBox::currentIndexChanged, this, [this] { ShowKind(); });
    }

    TPrintSize Size() const { return TPrintSize{FKind->currentIndex() == 0 ? FMm : 0, FDpi}; }

private:
    void ShowKind()
    {
        const QSignalBlocker block(FValue);
        const bool mm = FKind->currentIndex() == 0;
        FValue->setDecimals(mm ? 2 : 0);
        FValue->setRange(mm ? kMinModuleMm : kMinDpi, mm ? kMaxModuleMm : kMaxDpi);
        FValue->setSuffix(mm ? QStringLiteral(" mm") : QStringLiteral(" dpi"));
        FValue->setValue(mm ? FMm : FDpi);
    }

    QComboBox* FKind;
    QDoubleSpinBox* FValue;
    double FMm;
    int FDpi;
};

// The extension of each filter's first pattern: "PNG Image (*.png)" gives "png".
QStringList FilterSuffixes(const QStringList& filters)
{
    QStringList suffixes;
    for (const QString& filter : filters) {
        const qsizetype star = filter.indexOf(QLatin1String("*."));
        QString suffix = star < 0 ? QString() : filter.mid(star + 2);
        const qsizetype end = suffix.indexOf(QRegularExpression(QStringLiteral("[ );]")));
        if (end >= 0) suffix.truncate(end);
        suffixes << suffix;
    }
    return suffixes;
}

// Before the dialog asks about replacing a file, a name typed without an
// extension takes that of the selected type, so the question (and the
// file written) concern the name the window will use.
class TSaveDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1) {
            const QStringList suffixes = FilterSuffixes(nameFilters());
            const int type = static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
            const QString named = WithFileTypeExtension(files.constFirst(), suffixes, type);
            if (named != files.constFirst()) selectFile(named);
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::optional<TSaveFileAnswer> TQtDialogs::GetSaveFileName(QWidget* parent, const TSaveFileRequest& request)
{
    TSaveDialog dialog(parent, request.Title);
    // The print size panel needs Qt's own dialog: a desktop's dialog takes
    // no extra widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.Filters);
    // No default suffix: Qt's would append the same extension whatever type
    // is selected; TSaveDialog appends the selected type's.
    if (!request.Filters.isEmpty()) {
        // The type that matches the proposed name, else the one asked for.
        int index = FileTypeOf(request.FileName, FilterSuffixes(request.Filters));
        if (index == 0)
            index = request.FilterIndex >= 1 && request.FilterIndex <= request.Filters.size() ? request.FilterIndex : 1;
        dialog.selectNameFilter(request.Filters.at(index - 1));
    }
    dialog.selectFile(request.FileName);
    auto* panel = new TPrintSizePanel(request.PrintSize, &dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const int filter = static_cast<int>(request.Filters.indexOf(dialog.selectedNameFilter()));
    return TSaveFileAnswer{dialog.selectedFiles().constFirst(), filter >= 0 ? filter + 1 : request.FilterIndex,
                           panel->Size()};
}

std::optional<QString> TQtDialogs::GetOpenFileName(QWidget* parent, const QString& title, const QString& filter)
{
    const QString name = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (name.isEmpty()) return std::nullopt;
    return name;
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
