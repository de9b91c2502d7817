// The window's layout at the desktop's font sizes, at its minimum size and on
// small or scaled screens: every visible control keeps at least its minimum
// size, lies inside its parent and overlaps no other control; the window fits
// the available screen area; a stored place is clamped to the screen. The
// option panel scrolls only where the screen is too short for it, and then
// cuts nothing at its sides; tool bar captions and status texts are whole.
// The picture stays sharp at 1:1 and whole multiples, also at a pixel ratio
// of 2, and is averaged when Fit shrinks it. Under a dark palette or style
// sheet, text and drawn icons are light and the red marks stay red.
// Run under several screen set-ups (see CMakeLists.txt).
#include "app/ElidedLabel.h"
#include "app/SettingsFile.h"
#include "app/Translations.h"
#include "tests/app/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QPalette>
#include <QCheckBox>
#include <QAbstractSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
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

// The option panel: whole in width (no horizontal scrolling exists), never
// squeezed below its minimum height, and scrolled only where the screen
// cannot hold it.
void CheckOptionPanel(const TWindow& w, const QString& where)
{
    auto* scroll = w.Get<QScrollArea>("EditScroll");
    const QWidget* pan = scroll->widget();
    QVERIFY2(pan->width() <= scroll->viewport()->width(),
             qPrintable(where + QStringLiteral(": panel %1 wide in a view of %2").arg(pan->width()).arg(scroll->viewport()->width())));
    QVERIFY2(pan->width() >= pan->minimumSizeHint().width() && pan->height() >= pan->minimumSizeHint().height(),
             qPrintable(where + QLatin1String(": panel squeezed")));
    for (const QWidget* control : pan->findChildren<QWidget*>()) {
        if (!control->isVisible() || InsideControl(control, w.Window.get())) continue;
        const QRect inPan(control->mapTo(pan, QPoint(0, 0)), control->size());
        QVERIFY2(pan->rect().contains(inPan), qPrintable(where + QLatin1Char(' ') + control->objectName() + QLatin1String(" cut off the panel")));
    }
    // Room for the whole panel: the screen less the menu and status bars
    // and a title bar (the window manager's frame is not known offscreen).
    const QRect area = w.Window->screen()->availableGeometry();
    // A panel with a wrapped label needs its height at its width, as the
    // scroll area reckons it.
    const int chrome = w.Window->height() - scroll->height() + 60;
    int needed = pan->minimumSizeHint().height();
    if (pan->hasHeightForWidth()) needed = std::max(needed, pan->heightForWidth(pan->width()));
    const bool room = area.height() - chrome >= needed;
    QVERIFY2(!room || scroll->verticalScrollBar()->maximum() == 0,
             qPrintable(where + QStringLiteral(": the panel scrolls although %1 px of screen hold its %2")
                                    .arg(area.height() - chrome).arg(needed)));
}

// Every tool button visible with its whole short caption; no overflow menu.
void CheckToolBar(const TWindow& w, const QString& where)
{
    auto* bar = w.Get<QToolBar>("ImageToolBar");
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        QWidget* button = bar->widgetForAction(action);
        QVERIFY2(button && button->isVisible(), qPrintable(where + QLatin1String(": hidden tool ") + action->iconText()));
        QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(where + QLatin1String(": tool cut off ") + action->iconText()));
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(where + QLatin1String(": tool too narrow ") + action->iconText()));
    }
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        QVERIFY2(!more->isVisible(), qPrintable(where + QLatin1String(": the tool bar overflows")));
}

// The usual status texts fit their panels whole, version 40 included.
void CheckStatusPanels(const TWindow& w, const QString& where)
{
    const QString widest[3] = {QStringLiteral(" Image Size, pix: 1876 x 1876"), QStringLiteral("Text Length: 7089"),
                               QStringLiteral("Actual Version: 40")};
    for (int i = 0; i < 3; ++i) {
        const QLabel* panel = w.Get<QLabel>(QStringLiteral("Panel%1").arg(i).toLatin1().constData());
        QVERIFY2(panel->isVisible() && panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(widest[i]),
                 qPrintable(where + QLatin1String(": no room for ") + widest[i]));
    }
}

void Settle(QWidget* window)
{
    window->layout()->activate();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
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

void CheckEveryPage(TWindow& w, const QString& where)
{
    auto* notebook = w.Get<QStackedWidget>("Notebook");
    for (int kind = 0; kind < notebook->count(); ++kind) {
        w.SelectKind(kind);
        Settle(w.Window.get());
        // A page built now may be wider or taller: the window still fits.
        CheckFitsScreen(w);
        CheckControls(w.Window.get(), where + QStringLiteral(" page %1").arg(kind));
        CheckOptionPanel(w, where + QStringLiteral(" page %1").arg(kind));
        if (QTest::currentTestFailed()) return;
    }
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
    void longLogoNoteKeepsTheWindowOnScreen();
    void pictureStaysSharp();
    void fitShrinksByAveraging();
    void longStatusEndsInEllipsis();
    void darkThemesStayLegible_data();
    void darkThemesStayLegible();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
    QFont FFont;
    QPalette FPalette;
};

void TLayoutTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    FFont = QApplication::font();
    FPalette = QApplication::palette();
}

void TLayoutTest::cleanup()
{
    QApplication::setFont(FFont);
    qApp->setStyleSheet(QString());
    QApplication::setPalette(FPalette);
}

void TLayoutTest::fontSizes_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("styleSheet");
    for (const int points : {9, 10, 11, 12}) QTest::addRow("%d pt", points) << points << QString() << false;
    // Every text 40 % longer, as long translations make them: on the
    // screens of 800 logical pixels and more (scale 2 among them); the
    // 640 px wide one holds the English window, not one 40 % wider.
    if (QGuiApplication::primaryScreen()->availableGeometry().width() >= 800)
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
    CheckToolBar(w, QStringLiteral("first start"));
    CheckStatusPanels(w, QStringLiteral("first start"));
    CheckEveryPage(w, QStringLiteral("first start"));

    // The smallest window the window manager lets the user make.
    const QSize minimum = w.Window->minimumSize();
    w.Window->resize(minimum);
    Settle(w.Window.get());
    QTRY_COMPARE(w.Window->size(), minimum);
    CheckToolBar(w, QStringLiteral("minimum size"));
    CheckStatusPanels(w, QStringLiteral("minimum size"));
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

namespace {

// A picture of random 3-pixel modules, like a symbol at zoom 3.
QImage Modules(int modules)
{
    QImage picture(modules * 3, modules * 3, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int my = 0; my < modules; ++my)
        for (int mx = 0; mx < modules; ++mx) {
            state = state * 1664525u + 1013904223u;
            const QRgb colour = (state >> 24) & 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) picture.setPixel(mx * 3 + x, my * 3 + y, colour);
        }
    return picture;
}

// What the view's canvas paints, in device pixels.
QImage Painted(TPictureView& view)
{
    return view.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Unscaled, each picture pixel is a block of whole device pixels (2 x 2 at
// a pixel ratio of 2) of exactly its colour: no smoothing, no seams.
void TLayoutTest::pictureStaysSharp()
{
    TPictureView view;
    view.resize(400, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage picture = Modules(25);
    view.SetPicture(picture);
    const int k = std::max(1, qRound(view.devicePixelRatioF()));
    QCOMPARE(view.ShownSize(), picture.size() * k);
    const QImage painted = Painted(view);
    QVERIFY(painted.width() >= picture.width() * k && painted.height() >= picture.height() * k);
    for (int y = 0; y < picture.height() * k; ++y)
        for (int x = 0; x < picture.width() * k; ++x)
            if (painted.pixel(x, y) != picture.pixel(x / k, y / k))
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 at ratio %3 is %4").arg(x).arg(y).arg(view.devicePixelRatioF())
                                     .arg(painted.pixel(x, y), 0, 16)));
    // Fit in a large area enlarges by whole multiples, as sharp.
    view.SetFit(true);
    QVERIFY(view.ShownSize().width() % picture.width() == 0 && view.ShownSize().width() > picture.width() * k);
    const int m = view.ShownSize().width() / picture.width();
    const QImage fitted = Painted(view);
    for (int y = 0; y < picture.height() * m; y += 1)
        for (int x = 0; x < picture.width() * m; x += 1)
            if (fitted.pixel(x, y) != picture.pixel(x / m, y / m)) QFAIL(qPrintable(QStringLiteral("fitted pixel %1,%2").arg(x).arg(y)));
}

// One-pixel stripes shrunk to about 0.6 turn grey all over; sampling would
// leave bands of pure black and white (moire).
void TLayoutTest::fitShrinksByAveraging()
{
    QImage stripes(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x) stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    TPictureView view;
    view.resize(int(180 / view.devicePixelRatioF()), int(180 / view.devicePixelRatioF()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetPicture(stripes);
    view.SetFit(true);
    QVERIFY2(view.ShownSize().width() < stripes.width() && view.ShownSize().width() > stripes.width() / 3,
             qPrintable(QStringLiteral("%1").arg(view.ShownSize().width())));
    const QImage painted = Painted(view);
    // Away from the edges, whose averages take in fewer stripes.
    for (int y = 2; y < view.ShownSize().height() - 2; ++y)
        for (int x = 2; x < view.ShownSize().width() - 2; ++x) {
            const int grey = qGray(painted.pixel(x, y));
            if (grey < 70 || grey > 185)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3: not averaged").arg(x).arg(y).arg(grey)));
        }
}

// A status text longer than its panel ends in "…"; the label keeps the
// whole text, and so does the tooltip the window gives it.
void TLayoutTest::longStatusEndsInEllipsis()
{
    TElidedLabel label;
    const QString text = QStringLiteral("Does not scan: modules of 1 px are too small for most phone cameras");
    label.setText(text);
    label.resize(label.fontMetrics().horizontalAdvance(text) / 3, label.sizeHint().height());
    QVERIFY(label.Elided());
    QVERIFY(label.ShownText().endsWith(QChar(0x2026)));
    QVERIFY(text.startsWith(label.ShownText().chopped(1)));
    QCOMPARE(label.text(), text);
    label.resize(label.fontMetrics().horizontalAdvance(text) + 4, label.height());
    QVERIFY(!label.Elided());

    TWindow w;
    QVERIFY(w.Show());
    Type(w.Get<QPlainTextEdit>("Memo"), QStringLiteral("Hello"));
    auto* verdict = w.Get<QLabel>("Panel3");
    QTRY_VERIFY_WITH_TIMEOUT(!verdict->text().isEmpty(), 20000);
    QVERIFY2(verdict->toolTip().startsWith(verdict->text()), qPrintable(verdict->toolTip()));
}

namespace {

// Pixels of a widget as painted: red ones (a mark), light ones (text on a
// dark theme).
struct TInk {
    int Red = 0;
    int Light = 0;
};
TInk InkOf(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++ink.Red;
            if (qGray(c.rgb()) > 180) ++ink.Light;
        }
    return ink;
}

}  // namespace

void TLayoutTest::darkThemesStayLegible_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::newRow("dark palette") << false;
    QTest::newRow("dark style sheet") << true;
}

// Light text on a dark window, from a palette or from a style sheet (which
// beats any palette): labels and status texts come out light, drawn icons
// take the light ink, and a failed field and a warning stay red.
void TLayoutTest::darkThemesStayLegible()
{
    QFETCH(bool, sheet);
    if (sheet) {
        qApp->setStyleSheet(QStringLiteral("QWidget { background-color: #232629; color: #eff0f1; }"));
    } else {
        QPalette dark = QApplication::palette();
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) dark.setColor(role, QColor(0x23, 0x26, 0x29));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, QColor(0xef, 0xf0, 0xf1));
        QApplication::setPalette(dark);
    }
    TWindow w;
    QVERIFY(w.Show());

    // The Fit picture: outlines only, all of them light.
    const QImage icon = w.Get<QAction>("acFit")->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            if (qAlpha(c) < 200) continue;
            ++drawn;
            QVERIFY2(qGray(c) > 150, qPrintable(QStringLiteral("icon pixel %1,%2 is %3").arg(x).arg(y).arg(c, 0, 16)));
        }
    QVERIFY(drawn > 20);

    // A wrong phone number: red; put right: light again.
    w.SelectKind(1);
    auto* tel = w.Get<QLineEdit>("edSmsTel");
    Type(tel, QStringLiteral("12ab"));
    auto* label = w.Get<QLabel>("lbSmsTel");
    QVERIFY2(InkOf(label).Red > 10, "the failed field's label is not red");
    tel->setText(QStringLiteral("+1 555"));
    QCOMPARE(InkOf(label).Red, 0);
    QVERIFY2(InkOf(label).Light > 10, "the label is not light");
    QVERIFY2(InkOf(w.Get<QLabel>("Panel0")).Light > 10, "the status is not light");

    // A picture that cannot scan: the warning is red.
    w.SelectKind(0);
    QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
    w.Pick("clForeground", QStringLiteral("Black"));
    w.Pick("clBackground", QStringLiteral("Black"));
    Type(w.Get<QPlainTextEdit>("Memo"), QStringLiteral("HELLO"));
    auto* verdict = w.Get<QLabel>("Panel3");
    QTRY_VERIFY_WITH_TIMEOUT(verdict->text().startsWith(QLatin1String("Does not scan")), 20000);
    QVERIFY2(InkOf(verdict).Red > 10, "the warning is not red");
}

// A stored logo that is gone is named in a note; a long path with nothing
// to break it at once widened the window past the screen.
void TLayoutTest::longLogoNoteKeepsTheWindowOnScreen()
{
    QFile file(GetSettingsFileName());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[QR]\r\nLogoFile=/missing/" + QByteArray(400, 'x') + ".png\r\n");
    file.close();
    // Large enough a font that the note's lines make the panel scroll on
    // the shorter screens: the scroll bar must not take the panel's width.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    TWindow w;
    QVERIFY(w.Show());
    const auto* note = w.Get<QLabel>("lbLogoNote");
    QVERIFY2(note->toolTip().contains(QLatin1String("missing")), qPrintable(note->toolTip()));
    QCOMPARE(QString(note->text()).remove(QChar(0x200B)), note->toolTip());
    CheckFitsScreen(w);
    CheckControls(w.Window.get(), QStringLiteral("long logo note"));
    CheckOptionPanel(w, QStringLiteral("long logo note"));
    QVERIFY(w.Window->close());
}

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
