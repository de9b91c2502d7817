// Drives the real main window by objectName: keystrokes and clicks in, the
// component's state, the status texts and the decoded picture out. Dialogs
// answer through TTestDialogs; each test gets its own settings folder.
#include "app/ColorBox.h"
#include "app/QRDialog.h"
#include "app/RadioGroup.h"
#include "app/ScanWorker.h"
#include "component/QRCode.h"
#include "tests/app/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QMap>
#include <QMenuBar>
#include <QFile>
#include "app/SettingsFile.h"

#include <memory>

class TWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartDefaults();
    void startupBatchBlocksOptionHandlers();
    void typingRebuildsOnce_data();
    void typingRebuildsOnce();
    void lineBreaks();
    void pagesAreBuiltWhenFirstChosen();
    void declareUtf8MenuItem();
    void urlButtons_data();
    void urlButtons();
    void urlStandardRebuilds();
    void tooLongMarksPictureStale_data();
    void tooLongMarksPictureStale();
    void freshStartOverflow();
    void pasteOfMegabytes();
    void aboutAndHomePage();
    void tabEntersGroupsOnSelectedItem();
    void mnemonicsAndShortcuts();
    void exitCloses();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
};

void TWindowTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    QVERIFY(FConfig->Dir.isValid());
}

void TWindowTest::firstStartDefaults()
{
    TWindow w;
    QVERIFY(w.Show());
    const TRadioGroup* zoom = w.Get<TRadioGroup>("Zoom");
    QCOMPARE(zoom->Button(zoom->ItemIndex())->text(), QStringLiteral("3"));
    const TRadioGroup* level = w.Get<TRadioGroup>("rgECLevel");
    QCOMPARE(level->Button(level->ItemIndex())->text(), QStringLiteral("L - 7%"));
    QCOMPARE(w.Get<QComboBox>("cbMinVer")->currentText(), QStringLiteral("1"));
    QCOMPARE(w.Get<QComboBox>("cbMinVer")->count(), 40);
    QVERIFY(w.Get<QCheckBox>("chbMonochrome")->isChecked());
    QVERIFY(!w.Get<TColorBox>("clForeground")->isEnabled());
    QVERIFY(!w.Get<TColorBox>("clBackground")->isEnabled());
    QCOMPARE(w.Get<TColorBox>("clBackground")->Selected(), clWhite);
    QCOMPARE(w.Get<TColorBox>("clBackground")->currentText(), QStringLiteral("White"));
    QCOMPARE(w.Get<QComboBox>("cbCaptionPos")->currentText(), QStringLiteral("Down Text"));
    const TRadioGroup* align = w.Get<TRadioGroup>("rgCaptionAlign");
    QCOMPARE(align->Button(align->ItemIndex())->text(), QStringLiteral("Center"));
    QCOMPARE(w.Get<QComboBox>("KindMenu")->currentText(), QStringLiteral("Text"));
    QCOMPARE(w.Get<QComboBox>("KindMenu")->count(), kKindCount);
    QCOMPARE(w.Get<QStackedWidget>("Notebook")->currentIndex(), 0);
    QVERIFY(w.Get<QPlainTextEdit>("Memo")->toPlainText().isEmpty());
    QCOMPARE(w.Window->windowTitle(), QStringLiteral("Ovistrel - Karnwell Software"));
    for (const char* action : {"acSave", "acCopy", "acPrint"}) QVERIFY(!w.Get<QAction>(action)->isEnabled());

    // The component matches the controls, and the start-up batch ends in
    // exactly two pictures: the blank one of EndUpdate and the first rebuild.
    QCOMPARE(w.Code().Zoom(), 3);
    QCOMPARE(int(w.Code().ECLevel()), 0);
    QCOMPARE(w.Code().MinVersion(), 1);
    QVERIFY(w.Code().Monochrome());
    QCOMPARE(w.Pictures.count(), 2);
    QVERIFY(w.Code().Data().empty());
    QCOMPARE(w.Status(1), QStringLiteral("Text Length: 0"));
    CheckStatus(w);

    QApplication::setActiveWindow(w.Window.get());
    QTRY_COMPARE(QApplication::focusWidget(), w.Get<QWidget>("Memo"));
}

void TWindowTest::startupBatchBlocksOptionHandlers()
{
    TWindow w;
    // Before the window is shown the component's batch is open: clicks and
    // field edits must not reach it.
    w.Get<TRadioGroup>("Zoom")->Button(6)->click();
    w.Get<TRadioGroup>("rgECLevel")->Button(3)->click();
    w.Get<QComboBox>("cbMinVer")->setCurrentIndex(9);
    QTest::keyClicks(w.Get<QLineEdit>("edCaption"), "abc");
    QCOMPARE(w.Pictures.count(), 0);
    QVERIFY(w.Code().BottomCaption().empty());

    QVERIFY(w.Show());
    QCOMPARE(w.Code().Zoom(), 3);
    QCOMPARE(int(w.Code().ECLevel()), 0);
    QCOMPARE(w.Code().MinVersion(), 1);
    // The first rebuild reads the inputs as they are by then.
    QCOMPARE(w.Code().BottomCaption(), std::string("abc"));
    QCOMPARE(w.Pictures.count(), 2);
}

void TWindowTest::typingRebuildsOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("payload");
    QTest::newRow("text") << 0 << "Memo" << "Hello, world" << "Hello, world";
    QTest::newRow("text, non-Latin") << 0 << "Memo" << QStringLiteral("Grüße €") << QStringLiteral("Grüße €");
    QTest::newRow("sms number") << 1 << "edSmsTel" << "+1 (555) 010-99" << "SMS:+155501099:";
    QTest::newRow("sms message without number") << 1 << "mSmsText" << "Hi" << "";
    QTest::newRow("phone") << 2 << "edPhone" << "0049 30 1234" << "TEL:0049301234";
    QTest::newRow("email") << 3 << "edEMail" << "ann@example.org" << "MAILTO:ann@example.org";
    QTest::newRow("contact name") << 4 << "edMeName" << "Ann" << "MECARD:N:Ann;;";
    QTest::newRow("url") << 5 << "edURL" << "https://example.org/a" << "https://example.org/a";
    QTest::newRow("wifi") << 7 << "edWiFiSSID" << "Home" << "WIFI:S:Home;T:WEP;;";
    QTest::newRow("caption") << 0 << "edCaption" << "Label" << "";
}

void TWindowTest::typingRebuildsOnce()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, payload);
    TWindow w;
    QVERIFY(w.Show());
    w.Pictures.clear();
    const bool otherKind = kind != w.Get<QComboBox>("KindMenu")->currentIndex();
    w.SelectKind(kind);
    QCOMPARE(w.Pictures.count(), otherKind ? 1 : 0);  // a kind change is one rebuild too
    QCOMPARE(w.Get<QStackedWidget>("Notebook")->currentIndex(), kind);

    w.Pictures.clear();
    QWidget* edit = w.Get<QWidget>(field.toLatin1().constData());
    edit->setFocus();
    Type(edit, typed);
    // One keystroke, one rebuild, one picture.
    QCOMPARE(w.Pictures.count(), typed.size());
    QCOMPARE(QString::fromStdString(w.Code().Data()), payload);
    CheckStatus(w);
    if (!payload.isEmpty()) CheckDecodesTo(w, payload.toStdString());
}

void TWindowTest::lineBreaks()
{
    TWindow w;
    QVERIFY(w.Show());
    // Memo lines reach the payload joined by CR LF.
    w.Get<QPlainTextEdit>("Memo")->setPlainText(QStringLiteral("one\ntwo"));
    QCOMPARE(w.Code().Data(), std::string("one\r\ntwo"));
    CheckDecodesTo(w, "one\r\ntwo");

    // Enter adds no line to the SMS message; a pasted break stays as CR LF.
    w.SelectKind(1);
    QTest::keyClicks(w.Get<QLineEdit>("edSmsTel"), "+1 555");
    auto* message = w.Get<QPlainTextEdit>("mSmsText");
    message->setFocus();
    QTest::keyClicks(message, "Hi");
    QTest::keyClick(message, Qt::Key_Return);
    QTest::keyClick(message, Qt::Key_Enter);
    QTest::keyClicks(message, "!");
    QCOMPARE(message->toPlainText(), QStringLiteral("Hi!"));
    message->insertPlainText(QStringLiteral("\nthere \n"));
    QCOMPARE(w.Code().Data(), std::string("SMS:+1555:Hi!\r\nthere"));
}

// Only the page shown at start has controls; another is built once, when
// first chosen, and keeps its fields when the user comes back to it.
void TWindowTest::pagesAreBuiltWhenFirstChosen()
{
    TWindow w;
    QVERIFY(w.Show());
    auto* notebook = w.Get<QStackedWidget>("Notebook");
    QCOMPARE(notebook->count(), kKindCount);
    for (int kind = 1; kind < notebook->count(); ++kind)
        QVERIFY2(notebook->widget(kind)->children().isEmpty(), qPrintable(QString::number(kind)));

    w.SelectKind(5);
    QTest::keyClicks(w.Get<QLineEdit>("edURL"), "example.org");
    w.SelectKind(0);
    QVERIFY(w.Code().Data().empty());
    w.SelectKind(5);
    QCOMPARE(w.Window->findChildren<QLineEdit*>(QStringLiteral("edURL")).size(), 1);
    QCOMPARE(w.Code().Data(), std::string("example.org"));
    // A field of the new page rebuilds once per keystroke, as on the first page.
    w.Pictures.clear();
    QTest::keyClicks(w.Get<QLineEdit>("edURL"), "/a");
    QCOMPARE(w.Pictures.count(), 2);
    CheckDecodesTo(w, "example.org/a");
}

void TWindowTest::urlButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("www after scheme") << "btWWW" << "http://example.org" << "http://www.example.org";
    QTest::newRow("www lower case after upper scheme") << "btWWW" << "HTTP://Example.org" << "HTTP://www.Example.org";
    QTest::newRow("www after backslash separator") << "btWWW" << "file:\\\\host" << "file:\\\\www.host";
    QTest::newRow("www at the first separator") << "btWWW" << "a://b://c" << "a://www.b://c";
    QTest::newRow("www in front") << "btWWW" << "example.org" << "www.example.org";
    QTest::newRow("www on empty") << "btWWW" << "" << "www.";
    QTest::newRow("www already first, any case") << "btWWW" << "WwW.example.org" << "WwW.example.org";
    QTest::newRow("www after slash") << "btWWW" << "http://WWW.example.org" << "http://WWW.example.org";
    QTest::newRow("www after backslash") << "btWWW" << "x\\www.y" << "x\\www.y";
    QTest::newRow("www after non-ASCII") << "btWWW" << QStringLiteral("ü://host") << QStringLiteral("ü://www.host");
    QTest::newRow("com appended") << "btCom" << "Example" << "Example.com";
    QTest::newRow("com on empty") << "btCom" << "" << ".com";
    QTest::newRow("com on short text") << "btCom" << "com" << "com.com";
    QTest::newRow("com after other domain") << "btCom" << "example.org" << "example.org.com";
    QTest::newRow("com already last, any case") << "btCom" << "example.CoM" << "example.CoM";
    QTest::newRow("com before slash") << "btCom" << "example.COM/path" << "example.COM/path";
    QTest::newRow("com before backslash") << "btCom" << "example.com\\x" << "example.com\\x";
}

void TWindowTest::urlButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(5);
    auto* url = w.Get<QLineEdit>("edURL");
    url->setText(before);
    QTest::mouseClick(w.Get<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(url->text(), after);
    // The edit's change event rebuilt the payload ("As Is").
    QCOMPARE(QString::fromStdString(w.Code().Data()), after);
}

// Typed accents read back as typed in zbar, which guesses another code page
// for undeclared bytes; the menu item switches the declaration off and on,
// each time with one new picture.
void TWindowTest::declareUtf8MenuItem()
{
    TWindow w;
    QVERIFY(w.Show());
    auto* item = w.Get<QAction>("mi_DeclareUtf8");
    QVERIFY(item->isCheckable());
    QVERIFY(item->isChecked());
    auto* memo = w.Get<QPlainTextEdit>("Memo");
    memo->setFocus();
    Type(memo, QStringLiteral("caf\u00E9"));
    const std::vector<std::string> typed{"caf\xC3\xA9"};
    QCOMPARE(ReadTextsZbar(w.Picture()), typed);
    const QImage declared = w.Picture();

    w.Pictures.clear();
    item->trigger();
    QCOMPARE(w.Pictures.count(), 1);
    QVERIFY(!w.Code().DeclareUtf8());
    QVERIFY(w.Picture() != declared);
    CheckDecodesTo(w, "caf\xC3\xA9");  // the same bytes, undeclared

    item->trigger();
    QCOMPARE(w.Pictures.count(), 2);
    QVERIFY(w.Code().DeclareUtf8());
    QCOMPARE(w.Picture(), declared);
}

void TWindowTest::urlStandardRebuilds()
{
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(5);
    QTest::keyClicks(w.Get<QLineEdit>("edURL"), "example.org");
    auto* standard = w.Get<TRadioGroup>("URLStandard");

    // Each pick rebuilds at once, with no other field touched.
    w.Pictures.clear();
    ClickItem(standard, 2);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Code().Data(), std::string("MEBKM:URL:https\\://example.org;;"));
    CheckDecodesTo(w, w.Code().Data());
    ClickItem(standard, 1);
    QCOMPARE(w.Code().Data(), std::string("MEBKM:URL:http\\://example.org;;"));
    ClickItem(standard, 0);
    QCOMPARE(w.Code().Data(), std::string("example.org"));
    CheckDecodesTo(w, "example.org");
    QCOMPARE(w.Pictures.count(), 3);
}

void TWindowTest::tooLongMarksPictureStale_data()
{
    QTest::addColumn<QString>("fits");     // the text shown before
    QTest::addColumn<QString>("typed");    // one more character that does not fit
    QTest::addColumn<int>("level");        // picked afterwards, -1 none
    QTest::addColumn<QString>("status");
    const QString digits(7089, QLatin1Char('7'));
    QTest::newRow("one digit too many") << digits << "1" << -1
                                        << "Too long: 7090 digits; at most 7089 fit at level L";
    QTest::newRow("level H for 7089 digits") << digits << "" << 3
                                             << "Too long: 7089 digits; at most 3057 fit at level H";
    QTest::newRow("alphanumeric") << QString(4296, QLatin1Char('A')) << "B" << -1
                                  << "Too long: 4297 characters; at most 4296 fit at level L";
    QTest::newRow("bytes") << QString(2953, QLatin1Char('a')) << "b" << -1
                           << "Too long: 2954 bytes; at most 2953 fit at level L";
    // UTF-8 bytes, not characters: 1476 two-byte letters. Their UTF-8
    // declaration takes 12 bits, one byte less than undeclared bytes.
    QTest::newRow("utf-8 bytes") << QString(1476, QChar(0xE4)) << "b" << -1
                                 << "Too long: 2953 bytes; at most 2952 fit at level L";
}

void TWindowTest::tooLongMarksPictureStale()
{
    QFETCH(QString, fits);
    QFETCH(QString, typed);
    QFETCH(int, level);
    QFETCH(QString, status);
    TWindow w;
    QVERIFY(w.Show());
    auto* memo = w.Get<QPlainTextEdit>("Memo");
    memo->setPlainText(fits);
    QVERIFY(w.Code().Completed());
    const QImage shown = w.Picture();
    const auto* view = w.Get<TPictureView>("BarImage");
    QVERIFY(!view->Stale());
    QVERIFY(w.Get<QAction>("acSave")->isEnabled());

    memo->moveCursor(QTextCursor::End);
    memo->setFocus();
    Type(memo, typed);
    if (level >= 0) ClickItem(w.Get<TRadioGroup>("rgECLevel"), level);
    // The last good picture stays, greyed; the status bar says why; nothing
    // can hand the old symbol on.
    QCOMPARE(w.Picture(), shown);
    QVERIFY(view->Stale());
    QCOMPARE(w.Status(0), QStringLiteral(" Image Size, pix: %1 x %2").arg(shown.width()).arg(shown.height()));
    QCOMPARE(w.Status(1), status);
    QCOMPARE(w.Status(2), QStringLiteral("Actual Version: -"));
    for (const char* action : {"acSave", "acCopy", "acPrint", "mi_Save", "mi_Copy", "mi_Print"})
        QVERIFY2(!w.Get<QAction>(action)->isEnabled(), action);
    QVERIFY(w.Activate());
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.Dialogs->SaveRequests.empty());

    // Back within the limit: a fresh picture and the actions return.
    if (level >= 0)
        ClickItem(w.Get<TRadioGroup>("rgECLevel"), 0);
    else
        QTest::keyClick(memo, Qt::Key_Backspace);
    QVERIFY(!view->Stale());
    QVERIFY(w.Get<QAction>("acSave")->isEnabled());
    QVERIFY(w.Get<QAction>("acCopy")->isEnabled());
    CheckStatus(w);
}

void TWindowTest::freshStartOverflow()
{
    TWindow w;
    QVERIFY(w.Show());
    w.Get<QPlainTextEdit>("Memo")->setPlainText(QString(7090, QLatin1Char('1')));
    QVERIFY(w.Get<TPictureView>("BarImage")->Stale());
    QCOMPARE(w.Status(1), QStringLiteral("Too long: 7090 digits; at most 7089 fit at level L"));
    for (const char* action : {"acSave", "acCopy", "acPrint"}) QVERIFY2(!w.Get<QAction>(action)->isEnabled(), action);
    // Copy does not put the blank start-up picture on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    w.Get<QAction>("acCopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // The length text counts characters, not UTF-8 bytes or UTF-16 units.
    w.Get<QPlainTextEdit>("Memo")->setPlainText(QStringLiteral("ä€\U0001F600"));
    QCOMPARE(w.Status(1), QStringLiteral("Text Length: 3"));
    QVERIFY(!w.Get<TPictureView>("BarImage")->Stale());
}

// Megabytes pasted into the memo make one regeneration that stops at the
// size limit: the last picture stays, greyed, the status bar gives the
// length, the readers are not started on anything, and the next keystroke
// is again one regeneration.
void TWindowTest::pasteOfMegabytes()
{
    TWindow w;
    QVERIFY(w.Show());
    auto* memo = w.Get<QPlainTextEdit>("Memo");
    memo->setFocus();
    QTest::keyClicks(memo, "before");
    const QImage shown = w.Picture();
    QVERIFY(w.Code().Completed());

    QString text;
    const QString line = QString(79, QLatin1Char('7')) + QLatin1Char('\n');
    while (text.size() < (4 << 20)) text += line;
    QGuiApplication::clipboard()->setText(text);
    memo->selectAll();
    w.Pictures.clear();
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.Pictures.count(), 1);
    const qsizetype bytes = text.size() + text.count(QLatin1Char('\n'));  // lines end in CR LF
    QCOMPARE(w.Code().Data().size(), size_t(bytes));
    QVERIFY(!w.Code().Completed());
    QVERIFY(w.Get<TPictureView>("BarImage")->Stale());
    QCOMPARE(w.Picture(), shown);
    QCOMPARE(w.Status(1), QStringLiteral("Too long: %1 bytes; at most 2953 fit at level L").arg(bytes));
    QVERIFY(!w.Get<QLabel>("Panel3")->toolTip().contains(QLatin1String("checking")));

    QTest::keyClick(memo, Qt::Key_7);
    QCOMPARE(w.Pictures.count(), 2);
    QCOMPARE(w.Status(1), QStringLiteral("Too long: %1 bytes; at most 2953 fit at level L").arg(bytes + 1));

    memo->selectAll();
    QTest::keyClicks(memo, "after");
    QVERIFY(w.Code().Completed());
    CheckStatus(w);
}

void TWindowTest::aboutAndHomePage()
{
    TWindow w;
    QVERIFY(w.Show());
    w.Get<QAction>("mi_About")->trigger();
    QCOMPARE(w.Dialogs->Messages.size(), size_t(1));
    const QStringList lines = w.Dialogs->Messages.back().Text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("Ovistrel - Karnwell Software"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("Version: ")));
    QVERIFY(lines.at(1).size() > 9);

    // A browser that cannot be started: one error box, the cursor restored,
    // the window still usable.
    w.Dialogs->OpenUrlResult = false;
    w.Get<QAction>("mi_HomePage")->trigger();
    QCOMPARE(w.Dialogs->OpenedUrls.size(), size_t(1));
    QVERIFY(w.Dialogs->OpenedUrls.back().isValid());
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY(!QGuiApplication::overrideCursor());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "ok");
    QCOMPARE(w.Code().Data(), std::string("ok"));

    w.Dialogs->OpenUrlResult = true;
    w.Get<QAction>("mi_HomePage")->trigger();
    QCOMPARE(w.Dialogs->OpenedUrls.size(), size_t(2));
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY(!QGuiApplication::overrideCursor());
}

namespace {

// The radio group a widget is an item of, or null.
const TRadioGroup* GroupOf(const QWidget* w)
{
    return w && qobject_cast<const QRadioButton*>(w) ? qobject_cast<const TRadioGroup*>(w->parentWidget()) : nullptr;
}

}  // namespace

void TWindowTest::tabEntersGroupsOnSelectedItem()
{
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Activate());
    auto* zoom = w.Get<TRadioGroup>("Zoom");
    auto* align = w.Get<TRadioGroup>("rgCaptionAlign");
    auto* picture = w.Get<TPictureView>("BarImage");
    ClickItem(zoom, 6);
    QCOMPARE(w.Code().Zoom(), 7);
    w.Get<QPlainTextEdit>("Memo")->setFocus();

    // One round of Tab through the window: each group is entered once, on
    // its selected item; the picture area is passed by.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QMap<const TRadioGroup*, int> visits;
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(focus != picture && !picture->isAncestorOf(focus), "the picture area took the focus");
            if (const TRadioGroup* group = GroupOf(focus)) {
                ++visits[group];
                QVERIFY2(static_cast<QRadioButton*>(focus)->isChecked(),
                         qPrintable(group->objectName() + QLatin1String(": ") + static_cast<QRadioButton*>(focus)->text()));
            }
            if (focus == w.Get<QWidget>("Memo")) break;
        }
        QCOMPARE(visits.value(zoom), 1);
        QCOMPARE(visits.value(align), 1);
        QCOMPARE(visits.value(w.Get<TRadioGroup>("rgECLevel")), 1);
    }

    // Inside a group the arrow keys choose.
    zoom->Button(6)->setFocus();
    QTest::keyClick(zoom->Button(6), Qt::Key_Down);
    QCOMPARE(w.Code().Zoom(), 8);
    QCOMPARE(QApplication::focusWidget(), zoom->Button(7));
}

void TWindowTest::mnemonicsAndShortcuts()
{
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Activate());
    auto* notebook = w.Get<QStackedWidget>("Notebook");
    for (int kind = 0; kind < notebook->count(); ++kind) {
        w.SelectKind(kind);
        // Letters in use where this page is shown: the menus and every
        // visible label with a buddy, each with a letter of its own.
        QMap<QChar, QString> letters;
        for (QAction* menu : w.Window->menuBar()->actions()) {
            const QString text = menu->text();
            QVERIFY2(text.contains(QLatin1Char('&')), qPrintable(text));
            letters.insert(text.at(text.indexOf(QLatin1Char('&')) + 1).toLower(), text);
        }
        for (QLabel* label : w.Window->findChildren<QLabel*>()) {
            if (!label->buddy() || !label->isVisible()) continue;
            const QString text = label->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(label->objectName() + QLatin1String(" has no mnemonic")));
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter),
                     qPrintable(QStringLiteral("page %1: %2 and %3 share %4").arg(kind).arg(letters.value(letter), text, letter)));
            letters.insert(letter, text);
        }
    }
    // Alt and the letter go to the field.
    w.SelectKind(4);
    QTest::keyClick(w.Window.get(), Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w.Get<QWidget>("edMeName"));

    // F1 is About; Ctrl+Q closes the window the usual way, settings written.
    QTest::keyClick(w.Window.get(), Qt::Key_F1);
    QCOMPARE(w.Dialogs->Messages.size(), size_t(1));
    QVERIFY(!QFile::exists(GetSettingsFileName()));
    QTest::keyClick(w.Window.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.Window->isVisible());
    QVERIFY(QFile::exists(GetSettingsFileName()));
}

void TWindowTest::exitCloses()
{
    TWindow w;
    QVERIFY(w.Show());
    w.Get<QAction>("mi_Exit")->trigger();
    QVERIFY(!w.Window->isVisible());
}

QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"
