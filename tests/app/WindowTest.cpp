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
    void scanPanel_data();
    void scanPanel();
    void scanResultOfAnOlderPictureIsDropped();
    void optionControlsSetComponent();
    void captionInputs();
    void monochromeAndColourBoxes();
    void customColour();
    void captionFont();
    void urlButtons_data();
    void urlButtons();
    void fieldChecksMarkLabels_data();
    void fieldChecksMarkLabels();
    void requiredFieldsWaitForAnEditOrAnOutput();
    void urlStandardRebuilds();
    void tooLongMarksPictureStale_data();
    void tooLongMarksPictureStale();
    void freshStartOverflow();
    void pasteOfMegabytes();
    void keepsWindowOnScreen();
    void shownPictureSize_data();
    void shownPictureSize();
    void fitView();
    void controlsDoNotOverlap();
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

void TWindowTest::optionControlsSetComponent()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "zoom");

    w.Pictures.clear();
    ClickItem(w.Get<TRadioGroup>("Zoom"), 4);
    QCOMPARE(w.Code().Zoom(), 5);
    QCOMPARE(w.Pictures.count(), 1);
    // Version 1 is 21 modules plus 8 of quiet zone, 5 pixels each.
    QCOMPARE(w.Status(0), QStringLiteral(" Image Size, pix: 145 x 145"));

    w.Pictures.clear();
    ClickItem(w.Get<TRadioGroup>("rgECLevel"), 3);
    QCOMPARE(int(w.Code().ECLevel()), 3);
    QCOMPARE(w.Pictures.count(), 1);
    const std::optional<TDecoded> decoded = DecodeImage(w.Picture());
    QVERIFY(decoded);
    QCOMPARE(decoded->ECLevel, std::string("H"));

    w.Pictures.clear();
    w.Get<QComboBox>("cbMinVer")->setCurrentIndex(6);
    QCOMPARE(w.Code().MinVersion(), 7);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Status(2), QStringLiteral("Actual Version: 7"));
    CheckStatus(w);
    CheckDecodesTo(w, "zoom");
}

void TWindowTest::captionInputs()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "x");
    const QSize plain = w.Picture().size();
    QTest::keyClicks(w.Get<QLineEdit>("edCaption"), "Hi");
    QCOMPARE(w.Code().BottomCaption(), std::string("Hi"));
    QCOMPARE(int(w.Code().BottomAlignment()), 2);  // "Center"
    QVERIFY(w.Code().TopCaption().empty());
    QVERIFY(w.Picture().height() > plain.height());

    w.Get<QComboBox>("cbCaptionPos")->setCurrentIndex(0);
    w.Pictures.clear();
    ClickItem(w.Get<TRadioGroup>("rgCaptionAlign"), 2);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Code().TopCaption(), std::string("Hi"));
    QCOMPARE(int(w.Code().TopAlignment()), 1);  // "Right"
    QVERIFY(w.Code().BottomCaption().empty());
    CheckStatus(w);
}

void TWindowTest::monochromeAndColourBoxes()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "colours");
    auto* mono = w.Get<QCheckBox>("chbMonochrome");
    auto* fore = w.Get<TColorBox>("clForeground");
    auto* back = w.Get<TColorBox>("clBackground");
    // The top-left module of the finder pattern, just inside the quiet zone.
    const int zoom = w.Code().Zoom();
    const QPoint dark(4 * zoom, 4 * zoom);

    const QImage before = w.Picture();
    w.Pictures.clear();
    QTest::keyClick(mono, Qt::Key_Space);
    QVERIFY(!w.Code().Monochrome());
    QVERIFY(fore->isEnabled());
    QVERIFY(back->isEnabled());
    QCOMPARE(w.Picture(), before);  // unchanged until a colour is picked

    w.Pick("clForeground", QStringLiteral("Red"));
    w.Pick("clBackground", QStringLiteral("Yellow"));
    QCOMPARE(w.Code().ForeColor(), TColor(0x0000FF));
    QCOMPARE(w.Code().BackColor(), TColor(0x00FFFF));
    QCOMPARE(w.Picture().pixelColor(dark), QColor(255, 0, 0));
    QCOMPARE(w.Picture().pixelColor(0, 0), QColor(255, 255, 0));
    CheckDecodesTo(w, "colours");

    QTest::keyClick(mono, Qt::Key_Space);
    QVERIFY(w.Code().Monochrome());
    QCOMPARE(w.Code().ForeColor(), clBlack);
    QCOMPARE(w.Code().BackColor(), clWhite);
    QCOMPARE(fore->currentText(), QStringLiteral("Black"));
    QCOMPARE(back->currentText(), QStringLiteral("White"));
    QVERIFY(!fore->isEnabled());
    QVERIFY(!back->isEnabled());
    QCOMPARE(w.Picture().pixelColor(dark), QColor(0, 0, 0));
    QCOMPARE(w.Picture().pixelColor(0, 0), QColor(255, 255, 255));

    // Unchecking again keeps the boxes' black and white: no colour returns.
    QTest::keyClick(mono, Qt::Key_Space);
    QCOMPARE(fore->Selected(), clBlack);
    QCOMPARE(w.Code().ForeColor(), clBlack);
}

void TWindowTest::customColour()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "custom");
    QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
    auto* fore = w.Get<TColorBox>("clForeground");

    w.Dialogs->NextColor.push_back(QColor(0x12, 0x34, 0x56));
    w.Pick("clForeground", QStringLiteral("Custom..."));
    QCOMPARE(w.Dialogs->ColorRequests.size(), size_t(1));
    QCOMPARE(w.Dialogs->ColorRequests.back(), QColor(0, 0, 0));  // starts from the current colour
    QCOMPARE(fore->Selected(), TColor(0x563412));
    QCOMPARE(w.Code().ForeColor(), TColor(0x563412));
    QCOMPARE(fore->currentText(), QStringLiteral("#123456"));

    // Cancelling keeps the previous colour and changes nothing.
    w.Pictures.clear();
    w.Pick("clForeground", QStringLiteral("Custom..."));
    QCOMPARE(fore->Selected(), TColor(0x563412));
    QCOMPARE(fore->currentText(), QStringLiteral("#123456"));
    QCOMPARE(w.Pictures.count(), 0);

    // A known colour set from code selects its named item, an unknown one
    // joins the list once.
    fore->SetSelected(0x0000FF);
    QCOMPARE(fore->currentText(), QStringLiteral("Red"));
    const int items = fore->count();
    fore->SetSelected(0x010203);
    fore->SetSelected(0x010203);
    QCOMPARE(fore->count(), items + 1);
    QCOMPARE(fore->Selected(), TColor(0x010203));
}

void TWindowTest::captionFont()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QLineEdit>("edCaption"), "Caption");
    const TFont before = w.Code().Font();

    // Cancelled: nothing changes.
    w.Pictures.clear();
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Dialogs->FontRequests.size(), size_t(1));
    QCOMPARE(w.Dialogs->FontRequests.back().Font.pixelSize(), -before.Height);
    QCOMPARE(w.Pictures.count(), 0);
    QVERIFY(w.Code().Font() == before);

    // Chosen in red while monochrome: applied in black.
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(20);
    chosen.setBold(true);
    chosen.setItalic(true);
    w.Dialogs->NextFont.push_back(TFontChoice{chosen, QColor(255, 0, 0)});
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Code().Font().Name, std::string("DejaVu Serif"));
    QCOMPARE(w.Code().Font().Height, -20);
    QVERIFY(w.Code().Font().Bold);
    QVERIFY(w.Code().Font().Italic);
    QCOMPARE(w.Code().Font().Color, clBlack);
    CheckStatus(w);

    // In colour the caption takes the chosen colour, and the dialog offers
    // the current one next time.
    QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
    QVERIFY(!w.Code().Monochrome());
    w.Dialogs->NextFont.push_back(TFontChoice{chosen, QColor(255, 0, 0)});
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Code().Font().Color, clRed);
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Dialogs->FontRequests.back().Color, QColor(255, 0, 0));
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "abc");  // captions need data
    bool redInk = false;
    const QImage picture = w.Picture();
    for (int y = 0; y < picture.height() && !redInk; ++y)
        for (int x = 0; x < picture.width() && !redInk; ++x) {
            const QColor c = picture.pixelColor(x, y);
            redInk = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    QVERIFY(redInk);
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

void TWindowTest::fieldChecksMarkLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("input");   // objectName=text
    QTest::addColumn<QStringList>("red");     // labels marked invalid
    QTest::addColumn<QStringList>("normal");  // checked labels marked valid
    QTest::addColumn<QString>("payload");
    QTest::newRow("geo without latitude")
        << 6 << QStringList{"edLongitude=13,40"} << QStringList{"lbLatitude"}
        << QStringList{"lbLongitude", "lbAltitude"} << "";
    QTest::newRow("geo with bad altitude")
        << 6 << QStringList{"edLatitude=52.5", "edLongitude=13.4", "edAltitude=1,000.5"} << QStringList{"lbAltitude"}
        << QStringList{"lbLatitude", "lbLongitude"} << "";
    QTest::newRow("geo complete")
        << 6 << QStringList{"edLatitude=52,52", "edLongitude=13,40"} << QStringList{}
        << QStringList{"lbLatitude", "lbLongitude", "lbAltitude"} << "GEO:52.52,13.40";
    QTest::newRow("contact without name, bad mail")
        << 4 << QStringList{"edMeCompany=Acme", "edMeEmail=ann@", "edMePhone=+49 30"}
        << QStringList{"lbMeName", "lbMeEmail"} << QStringList{"lbMePhone"} << "";
    QTest::newRow("contact name only")
        << 4 << QStringList{"edMeName=Ann"} << QStringList{} << QStringList{"lbMeName", "lbMeEmail", "lbMePhone"}
        << "MECARD:N:Ann;;";
    QTest::newRow("sms with letters in number")
        << 1 << QStringList{"edSmsTel=12a", "mSmsText=Hi"} << QStringList{"lbSmsTel"} << QStringList{} << "";
    QTest::newRow("email without point") << 3 << QStringList{"edEMail=ann@example"} << QStringList{"lbEmail"}
                                         << QStringList{} << "";
    QTest::newRow("url empty") << 5 << QStringList{} << QStringList{"lbURL"} << QStringList{} << "";
    QTest::newRow("wifi without name")
        << 7 << QStringList{"edWiFiPassword=secret"} << QStringList{"lbWiFiSSID"} << QStringList{} << "";
}

void TWindowTest::fieldChecksMarkLabels()
{
    QFETCH(int, kind);
    QFETCH(QStringList, input);
    QFETCH(QStringList, red);
    QFETCH(QStringList, normal);
    QFETCH(QString, payload);
    TWindow w;
    QVERIFY(w.Show());
    const QColor normalColor = w.TextColor("lbMinVer");
    QVERIFY(normalColor != kRed);
    w.SelectKind(kind);
    for (const QString& entry : input) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
        QWidget* field = w.Get<QWidget>(name.toLatin1().constData());
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(text);
        else
            qobject_cast<QPlainTextEdit*>(field)->setPlainText(text);
    }
    // Fields left untouched turn red once an output is tried (Ctrl+S).
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    for (const QString& label : red) QCOMPARE(w.TextColor(label.toLatin1().constData()), kRed);
    for (const QString& label : normal) QCOMPARE(w.TextColor(label.toLatin1().constData()), normalColor);
    QCOMPARE(QString::fromStdString(w.Code().Data()), payload);
    QCOMPARE(w.Status(0), QStringLiteral(" Image Size, pix: %1 x %2").arg(w.Picture().width()).arg(w.Picture().height()));
    // A failed check names its fields, not only by colour.
    QStringList names;
    for (const QString& label : red) {
        const QLabel* shown = w.Get<QLabel>(label.toLatin1().constData());
        QString caption = shown->text();
        caption = caption.remove(QLatin1Char('&')).remove(QLatin1Char('*')).remove(QLatin1Char(':')).trimmed();
        // With the reason where the check gives one; the label's tooltip tells it too.
        names << (shown->toolTip().isEmpty() ? caption : QStringLiteral("%1 (%2)").arg(caption, shown->toolTip()));
    }
    if (names.isEmpty())
        CheckStatus(w);
    else
        QCOMPARE(w.Status(1), (names.size() == 1 ? QStringLiteral("Check the field: %1") : QStringLiteral("Check the fields: %1"))
                                  .arg(names.join(QLatin1String(", "))));
    if (!red.isEmpty()) {
        for (const char* action : {"acSave", "acCopy", "acPrint"}) QVERIFY2(!w.Get<QAction>(action)->isEnabled(), action);
    }
}

// A form just opened is not wrong yet: a failed check shows (red label, the
// reason as the tooltip of label and field, and in the status) only for a
// field that has been edited, or for all once an output was tried by its
// shortcut or a click on its disabled button. Another kind starts afresh.
void TWindowTest::requiredFieldsWaitForAnEditOrAnOutput()
{
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(1);  // SMS
    QVERIFY(w.TextColor("lbSmsTel") != kRed);
    QVERIFY(!w.Status(1).startsWith(QLatin1String("Check the field")));
    Type(w.Get<QPlainTextEdit>("mSmsText"), QStringLiteral("Hi"));
    QVERIFY(w.TextColor("lbSmsTel") != kRed);
    QVERIFY(w.Code().Data().empty());

    auto* tel = w.Get<QLineEdit>("edSmsTel");
    Type(tel, QStringLiteral("x"));
    QCOMPARE(w.TextColor("lbSmsTel"), kRed);
    const QString why = w.Get<QLabel>("lbSmsTel")->toolTip();
    QVERIFY(!why.isEmpty());
    QVERIFY2(tel->toolTip().contains(why), qPrintable(tel->toolTip()));
    QCOMPARE(w.Status(1), QStringLiteral("Check the field: Phone number (%1)").arg(why));
    QTest::keyClick(tel, Qt::Key_Backspace);  // emptied: still edited, now missing
    QCOMPARE(w.TextColor("lbSmsTel"), kRed);
    QCOMPARE(w.Status(1), QStringLiteral("Check the field: Phone number (required)"));
    Type(tel, QStringLiteral("+1 555"));
    QVERIFY(w.TextColor("lbSmsTel") != kRed);
    QVERIFY(tel->toolTip().isEmpty());

    // Geo location untouched, then Ctrl+S on the disabled Save.
    w.SelectKind(6);
    QVERIFY(w.TextColor("lbLatitude") != kRed);
    QTest::keyClick(w.Get<QLineEdit>("edAltitude"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.TextColor("lbLatitude"), kRed);
    QCOMPARE(w.TextColor("lbLongitude"), kRed);
    QVERIFY(w.TextColor("lbAltitude") != kRed);
    QCOMPARE(w.Status(1), QStringLiteral("Check the fields: Latitude (required), Longitude (required)"));
    QVERIFY(w.Dialogs->SaveRequests.empty());

    // Wi-Fi untouched, then a click on the disabled Print button.
    w.SelectKind(7);
    QVERIFY(w.TextColor("lbWiFiSSID") != kRed);
    QWidget* printButton = w.Get<QWidget>("ToolButton3");
    QVERIFY(!printButton->isEnabled());
    QTest::mouseClick(printButton, Qt::LeftButton);
    QCOMPARE(w.TextColor("lbWiFiSSID"), kRed);
    QVERIFY(w.Dialogs->PrintRequests.empty());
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

// The fourth panel: the colour advice at once, the readers' verdict once the
// worker has checked the shown picture; red unless it scans with good colours.
void TWindowTest::scanPanel_data()
{
    QTest::addColumn<QString>("fore");  // colour names, "" keeps monochrome
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("red");
    const QString light = QStringLiteral("Light modules on dark: many phone cameras cannot read this");
    QTest::newRow("black on white") << "" << "" << "" << "Scans" << false;
    // A picture that does not scan says what to change.
    QTest::newRow("black on black") << "Black" << "Black" << "Low contrast (1.0 : 1)"
                                    << "Does not scan: contrast 1.0 : 1: lighter background" << true;
    QTest::newRow("yellow on white") << "Yellow" << "White" << "Low contrast (1.0 : 1)"
                                     << "Does not scan: contrast 1.0 : 1: darker foreground" << true;
    QTest::newRow("white on black") << "White" << "Black" << light
                                    << "Does not scan: light modules on dark: swap the colours" << true;
}

void TWindowTest::scanPanel()
{
    QFETCH(QString, fore);
    QFETCH(QString, back);
    QFETCH(QString, advice);
    QFETCH(QString, panel);
    QFETCH(bool, red);
    TWindow w;
    QVERIFY(w.Show());
    if (!fore.isEmpty()) {
        QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
        w.Pick("clForeground", fore);
        w.Pick("clBackground", back);
    }
    // Colour advice needs no reader: it is there before any text.
    QCOMPARE(w.Status(3), advice);
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "HELLO WORLD");
    QTRY_COMPARE(w.Status(3), panel);
    QCOMPARE(w.TextColor("Panel3") == kRed, red);
    QVERIFY(!w.Get<QLabel>("Panel3")->toolTip().isEmpty());
}

// Driven by hand: a result that comes back after a newer picture has been
// shown is dropped; pictures typed in quick succession are checked once, the
// newest; a waiting picture is replaced by a newer one.
void TWindowTest::scanResultOfAnOlderPictureIsDropped()
{
    TWindow w;
    w.Window->ReplaceScanWorker(std::make_unique<TScanWorker>(false));
    TScanWorker& worker = w.Window->ScanWorker();
    QVERIFY(w.Show());
    auto* memo = w.Get<QPlainTextEdit>("Memo");
    memo->setFocus();
    QTest::keyClicks(memo, "a");
    // Takes the job once it is there; the macro asks more than once.
    const auto take = [&worker](std::optional<TScanJob>& job) {
        if (!job) job = worker.TakeJob();
        return job.has_value();
    };
    std::optional<TScanJob> first;
    QTRY_VERIFY(take(first));
    QCOMPARE(first->Payload, std::string("a"));

    // Two more pictures while the first is being checked.
    QTest::keyClicks(memo, "bc");
    const TScanResult late = TScanWorker::Run(*first);
    QCOMPARE(late.Verdict, TScanVerdict::Scans);
    worker.Deliver(first->Id, late);
    QCOMPARE(w.Status(3), QString());  // still checking the shown picture

    std::optional<TScanJob> newest;
    QTRY_VERIFY(take(newest));
    QCOMPARE(newest->Payload, std::string("abc"));
    worker.Deliver(newest->Id, TScanWorker::Run(*newest));
    QCOMPARE(w.Status(3), QStringLiteral("Scans"));

    // An emptied text has nothing to check; a late verdict does not return.
    memo->clear();
    QCOMPARE(w.Status(3), QString());
    worker.Deliver(newest->Id, late);
    QCOMPARE(w.Status(3), QString());
    QVERIFY(!worker.TakeJob());

    const QImage picture = w.Picture();
    worker.Submit(picture, "older");
    worker.Submit(picture, "newer");
    QCOMPARE(worker.TakeJob()->Payload, std::string("newer"));
    QVERIFY(!worker.TakeJob());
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

void TWindowTest::keepsWindowOnScreen()
{
    TWindow w;
    w.Window->move(5000, 4000);
    QVERIFY(w.Show());
    const QRect area = w.Window->screen()->availableGeometry();
    QTRY_VERIFY(area.contains(w.Window->frameGeometry()));
}

void TWindowTest::shownPictureSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("1:1") << QSize(87, 87) << QSize(422, 415) << false << 1.0 << QSize(87, 87);
    QTest::newRow("1:1 larger than the area") << QSize(555, 555) << QSize(422, 415) << false << 1.0 << QSize(555, 555);
    QTest::newRow("1:1 at scale 2") << QSize(87, 87) << QSize(844, 830) << false << 2.0 << QSize(174, 174);
    QTest::newRow("1:1 at scale 1.5: whole device pixels") << QSize(87, 87) << QSize(633, 622) << false << 1.5
                                                             << QSize(174, 174);
    QTest::newRow("fit: largest whole multiple") << QSize(87, 87) << QSize(422, 415) << true << 1.0 << QSize(348, 348);
    QTest::newRow("fit: the shorter side decides") << QSize(87, 110) << QSize(400, 300) << true << 1.0
                                                   << QSize(174, 220);
    QTest::newRow("fit: exactly twice") << QSize(100, 50) << QSize(200, 100) << true << 1.0 << QSize(200, 100);
    QTest::newRow("fit: down to the area") << QSize(555, 555) << QSize(422, 415) << true << 1.0 << QSize(415, 415);
    QTest::newRow("fit: down, proportions kept") << QSize(200, 100) << QSize(99, 1000) << true << 1.0 << QSize(99, 49);
    QTest::newRow("fit: no picture") << QSize() << QSize(422, 415) << true << 1.0 << QSize(0, 0);
}

void TWindowTest::shownPictureSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(bool, fit);
    QFETCH(double, ratio);
    QFETCH(QSize, shown);
    QCOMPARE(ShownPictureSize(picture, area, fit, ratio), shown);
}

void TWindowTest::fitView()
{
    {
        TWindow w;
        QVERIFY(w.Show());
        w.Window->resize(w.Window->minimumSize() + QSize(200, 100));
        QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "fit");
        auto* view = w.Get<TPictureView>("BarImage");
        const QSize real = w.Picture().size();
        QCOMPARE(view->ShownSize(), real);  // centred, not stretched, by default

        w.Get<QAction>("mi_Fit")->trigger();
        QVERIFY(w.Get<QAction>("acFit")->isChecked());
        QVERIFY(view->Fit());
        const QSize area = view->viewport()->size();
        const int k = std::min(area.width() / real.width(), area.height() / real.height());
        QVERIFY(k >= 2);
        QCOMPARE(view->ShownSize(), real * k);
        // Only the view is scaled: the picture handed on keeps its size.
        QCOMPARE(w.Picture().size(), real);

        // Scaled without smoothing: the shown pixels are the picture's own
        // two colours.
        const QImage shot = view->viewport()->grab().toImage();
        // Centred; an odd margin splits as Qt rounds it, one pixel either way.
        const QRect picture = view->widget()->geometry();
        QCOMPARE(picture.size(), real * k);
        QVERIFY(std::abs(picture.left() - (area.width() - picture.width()) / 2) <= 1);
        QVERIFY(std::abs(picture.top() - (area.height() - picture.height()) / 2) <= 1);
        for (int y = picture.top(); y <= picture.bottom(); y += 3)
            for (int x = picture.left(); x <= picture.right(); x += 3) {
                const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(c == 0 || c == 0xFFFFFF, qPrintable(QString::number(c, 16)));
            }
        const int corner = 4 * w.Code().Zoom() * k;  // the finder pattern's corner, inside the quiet zone
        QCOMPARE(shot.pixel(picture.topLeft() + QPoint(corner, corner)) & 0xFFFFFF, 0u);
        QCOMPARE(shot.pixel(picture.topLeft() + QPoint(corner - 1, corner - 1)) & 0xFFFFFF, 0xFFFFFFu);

        // A window shrunk below the picture's size shows it whole, smaller.
        w.Get<QPlainTextEdit>("Memo")->setPlainText(QString(2000, QLatin1Char('x')));
        QVERIFY(view->ShownSize().width() <= view->viewport()->width());
        QVERIFY(view->ShownSize().height() <= view->viewport()->height());
        QVERIFY(view->ShownSize().width() < w.Picture().width());
        QVERIFY(w.Window->close());
    }
    // Remembered in the settings file.
    QFile file(GetSettingsFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\r\nFit=1\r\n"));
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Get<QAction>("acFit")->isChecked());
    QVERIFY(w.Get<TPictureView>("BarImage")->Fit());
}

void TWindowTest::controlsDoNotOverlap()
{
    TWindow w;
    QVERIFY(w.Show());
    auto* notebook = w.Get<QStackedWidget>("Notebook");
    std::vector<QWidget*> containers{w.Get<QWidget>("PropPan"), w.Get<QWidget>("gbColor"), w.Get<QWidget>("MenuPan")};
    for (int kind = 0; kind < notebook->count(); ++kind) containers.push_back(notebook->widget(kind));
    for (int kind = 0; kind < notebook->count(); ++kind) {
        w.SelectKind(kind);
        for (QWidget* container : containers) {
            if (!container->isVisible()) continue;
            const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (int i = 0; i < children.size(); ++i) {
                const QWidget* a = children.at(i);
                if (!a->isVisible()) continue;
                // Nothing is cut off at the initial window size.
                QVERIFY2(container->rect().contains(a->geometry()), qPrintable(a->objectName()));
                for (int j = i + 1; j < children.size(); ++j) {
                    const QWidget* b = children.at(j);
                    QVERIFY2(!b->isVisible() || !a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + QLatin1String(" / ") + b->objectName()));
                }
            }
        }
    }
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
