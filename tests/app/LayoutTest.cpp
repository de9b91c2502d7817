// The window's layout at the desktop's font sizes, at its minimum size and on
// small or scaled screens: every visible control keeps at least its minimum
// size, lies inside its parent and overlaps no other control; the window fits
// the available screen area; a stored place is clamped to the screen.
// Run under several screen set-ups (see CMakeLists.txt).
#include "app/SettingsFile.h"
#include "app/Translations.h"
#include "tests/app/WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

namespace {

bool IsControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || dynamic_cast<const TPictureView*>(w);
}

// Parts of a control (a combo box's or date picker's edit, a memo's viewport), the status
// texts (cut short by design, told in full by their tool tips) and the
// tool bar's own buttons are not controls of the form.
bool InsideControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QStatusBar*>(p) || qobject_cast<const QToolBar*>(p) || dynamic_cast<const TPictureView*>(p))
            return true;
    return false;
}

// The minimum the layout has to give: the explicit one where set, else the
// hint (none for an Ignored direction).
QSize Needed(const QWidget* w)
{
    const QSize hint = w->minimumSizeHint();
    const int width = w->minimumWidth() > 0 ? w->minimumWidth()
                      : w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored ? 0 : hint.width();
    const int height = w->minimumHeight() > 0 ? w->minimumHeight()
                       : w->sizePolicy().verticalPolicy() == QSizePolicy::Ignored ? 0 : hint.height();
    return {width, height};
}

// Scrolled content is not clipped: the scroll area shows the rest.
bool InScrollViewport(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(p->parentWidget())->viewport() == p;
}

void CheckControls(QWidget* window, const QString& where)
{
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisible() && IsControl(w) && !InsideControl(w, window)) controls << w;
    QVERIFY(controls.size() > 20);
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls.at(i);
        const QString name = where + QLatin1Char(' ') + a->metaObject()->className() + QLatin1Char(' ') +
                             (a->objectName().isEmpty() ? a->property("text").toString() : a->objectName());
        const QSize needed = Needed(a);
        QVERIFY2(a->width() >= needed.width() && a->height() >= needed.height(),
                 qPrintable(name + QStringLiteral(": %1x%2 < %3x%4").arg(a->width()).arg(a->height())
                                        .arg(needed.width()).arg(needed.height())));
        if (!InScrollViewport(a))
            QVERIFY2(a->parentWidget()->rect().contains(a->geometry()), qPrintable(name + QLatin1String(" is cut off")));
        const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* b = controls.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
            QVERIFY2(!ra.intersects(rb), qPrintable(name + QLatin1String(" overlaps ") + b->metaObject()->className() +
                                                    QLatin1Char(' ') + b->objectName() + b->property("text").toString()));
        }
    }
}

void Settle(QWidget* window)
{
    window->layout()->activate();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void CheckEveryPage(TWindow& w, const QString& where)
{
    auto* notebook = w.Get<QStackedWidget>("Notebook");
    for (int kind = 0; kind < notebook->count(); ++kind) {
        w.SelectKind(kind);
        Settle(w.Window.get());
        CheckControls(w.Window.get(), where + QStringLiteral(" page %1").arg(kind));
        if (QTest::currentTestFailed()) return;
    }
}

void CheckFitsScreen(const TWindow& w)
{
    const QRect area = w.Window->screen()->availableGeometry();
    QVERIFY2(area.contains(w.Window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 outside the screen's %5x%6")
                            .arg(w.Window->frameGeometry().x()).arg(w.Window->frameGeometry().y())
                            .arg(w.Window->frameGeometry().width()).arg(w.Window->frameGeometry().height())
                            .arg(area.width()).arg(area.height())));
}

}  // namespace

class TLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fontSizes_data();
    void fontSizes();
    void storedPlaceIsClamped_data();
    void storedPlaceIsClamped();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
    QFont FFont;
};

void TLayoutTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    FFont = QApplication::font();
}

void TLayoutTest::cleanup()
{
    QApplication::setFont(FFont);
    qApp->setStyleSheet({});
}

void TLayoutTest::fontSizes_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("styleSheet");
    for (const int points : {9, 10, 11, 12}) QTest::addRow("%d pt", points) << points << QString() << false;
    // Every text 40 % longer, as long translations make them.
    for (const int points : {10, 11})
        QTest::addRow("%d pt pseudo", points) << points << QStringLiteral("pseudo") << false;
    // A style sheet restyles every control while the window is being built.
    QTest::addRow("10 pt by style sheet") << 10 << QString() << true;
}

void TLayoutTest::fontSizes()
{
    QFETCH(int, points);
    QFETCH(QString, language);
    QFETCH(bool, styleSheet);
    TTranslations translations;
    QCOMPARE(translations.Install({language, {}, {}, {}}), language);
    // The desktop's UI font, as a desktop setting hands it to the program.
    if (styleSheet)
        qApp->setStyleSheet(QStringLiteral("* { font-family: 'DejaVu Sans'; font-size: %1pt; }").arg(points));
    else
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    TWindow w;
    QVERIFY(w.Show());
    CheckFitsScreen(w);
    CheckEveryPage(w, QStringLiteral("first start"));

    // The smallest window the window manager lets the user make.
    const QSize minimum = w.Window->minimumSize();
    w.Window->resize(minimum);
    Settle(w.Window.get());
    QTRY_COMPARE(w.Window->size(), minimum);
    CheckEveryPage(w, QStringLiteral("minimum size"));
}

void TLayoutTest::storedPlaceIsClamped_data()
{
    QTest::addColumn<QByteArray>("view");
    QTest::newRow("larger than any screen") << QByteArray("Left=0\r\nTop=0\r\nWidth=5000\r\nHeight=4000\r\n");
    QTest::newRow("largest integers")
        << QByteArray("Left=2147483647\r\nTop=2147483647\r\nWidth=2147483647\r\nHeight=2147483647\r\n");
    QTest::newRow("smallest integers")
        << QByteArray("Left=-2147483648\r\nTop=-2147483648\r\nWidth=-2147483648\r\nHeight=-2147483648\r\n");
    QTest::newRow("far right, tiny") << QByteArray("Left=30000\r\nTop=-500\r\nWidth=10\r\nHeight=10\r\n");
}

void TLayoutTest::storedPlaceIsClamped()
{
    QFETCH(QByteArray, view);
    QFile file(GetSettingsFileName());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[View]\r\n" + view);
    file.close();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        TWindow w;
        QVERIFY(w.Show());
        CheckFitsScreen(w);
        QVERIFY(w.Window->width() >= w.Window->minimumWidth());
        QVERIFY(w.Window->height() >= w.Window->minimumHeight());
        CheckControls(w.Window.get(), QStringLiteral("restored"));
        QVERIFY(w.Window->close());
    }
    // Nothing out of range goes back into the file.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const auto value = [&](const char* key) {
        const QString line = text.section(QLatin1String(key) + QLatin1Char('='), 1).section(QLatin1Char('\r'), 0, 0);
        return line.toInt();
    };
    QVERIFY2(value("Left") >= area.left() && value("Left") + value("Width") <= area.left() + area.width(), qPrintable(text));
    QVERIFY2(value("Top") >= area.top() && value("Top") + value("Height") <= area.top() + area.height(), qPrintable(text));
    QVERIFY(value("Width") > 0 && value("Height") > 0);
}

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
