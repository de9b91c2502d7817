// ovistrel-show-window [--font PT] [--dark-palette] [--dark-sheet] [--kind N]
// [--text TEXT] [--invalid]: the real window under a chosen desktop font and
// theme, for screenshots (screenshots.sh). The scale comes from
// QT_SCALE_FACTOR as on a desktop.
#include "app/QRDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTimer>

namespace {

// Setting a colour without a colour group sets it in every group, so only the loop at the end
// makes the Disabled group differ, greying the three text roles; every other role looks the same
// whether a widget is enabled or not.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe0, 0xe0, 0xe0), disabled(0x80, 0x80, 0x80);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, disabled);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// Applied to the whole application under --dark-sheet; it is independent of --dark-palette, so the
// two flags can be tried alone or together.
const char* const kDarkSheet =
    "QWidget { background-color: #232629; color: #eff0f1; }"
    "QLineEdit, QPlainTextEdit, QComboBox, QDateTimeEdit { background-color: #1b1e20; border: 1px solid #5d6166; padding: 2px; }"
    "QPushButton, QToolButton { background-color: #31363b; border: 1px solid #5d6166; padding: 3px 6px; }"
    "QGroupBox { border: 1px solid #5d6166; margin-top: 1.2em; padding-top: 4px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; }"
    "QMenuBar::item:selected, QMenu::item:selected { background-color: #3daee9; }";

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    // Gives the argument after the first occurrence of an option, or an empty string when the
    // option is missing or is the last argument: for {prog, --font} the index 1 has no index 2
    // after it.
    const auto value = [&](const char* option) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    if (const QString points = value("--font"); !points.isEmpty())
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points.toInt()));
    if (args.contains(QLatin1String("--dark-palette"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    if (args.contains(QLatin1String("--dark-sheet"))) application.setStyleSheet(QLatin1String(kDarkSheet));
    TQRDialog window;
    window.show();
    // A missing or non-numeric --kind gives 0, the first entry of the kind menu.
    const int kind = value("--kind").toInt();
    const QString text = value("--text");
    const bool invalid = args.contains(QLatin1String("--invalid"));
    // Runs once the event loop has started, after the window is shown. Capturing by reference
    // holds because main stays inside exec until the loop ends. A widget not found by its object
    // name is skipped.
    QTimer::singleShot(0, &window, [&] {
        if (auto* kinds = window.findChild<QComboBox*>(QStringLiteral("KindMenu"))) kinds->setCurrentIndex(kind);
        if (auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo")); memo && !text.isEmpty())
            memo->setPlainText(text);
        // A phone number with letters: its label turns red.
        if (auto* phone = window.findChild<QLineEdit*>(QStringLiteral("edSmsTel")); phone && invalid)
            phone->setText(QStringLiteral("12ab"));
    });
    return QApplication::exec();
}
