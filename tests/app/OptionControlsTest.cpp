// The option panel's controls reach the component: level, version, zoom,
// colours and the caption's text, position, alignment and font.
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

// Test fixture whose slots each build their own TWindow, so no window state carries from one test
// to the next; only FConfig lives in the fixture.
class TOptionControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void optionControlsSetComponent();
    void captionInputs();
    void monochromeAndColourBoxes();
    void customColour();
    void captionFont();

private:
    // init makes a new TSettingsFolder before every test function, and the assignment releases the
    // previous one, so no test reads settings written by another.
    std::unique_ptr<TSettingsFolder> FConfig;
};

void TOptionControlsTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    // If the folder cannot be made, the test stops here, before any window could read or write
    // settings.
    QVERIFY(FConfig->Dir.isValid());
}

void TOptionControlsTest::optionControlsSetComponent()
{
    TWindow w;
    QVERIFY(w.Show());
    // A symbol is drawn only once there is data, so some text is typed before any option is
    // changed.
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "zoom");

    // Pictures is emptied before each change, so the count afterwards holds only the redraws that
    // change caused; a count of exactly 1 proves one redraw, not zero and not two.
    w.Pictures.clear();
    // Radio item 4 gives zoom 5, one more than the index.
    ClickItem(w.Get<TRadioGroup>("Zoom"), 4);
    QCOMPARE(w.Code().Zoom(), 5);
    QCOMPARE(w.Pictures.count(), 1);
    // Version 1 is 21 modules plus 8 of quiet zone, 5 pixels each.
    QCOMPARE(w.Status(0), QStringLiteral(" Image Size, pix: 145 x 145"));

    w.Pictures.clear();
    // Item 3 sets level 3, and the decoder reads "H" from the drawn picture, which shows the level
    // reached the symbol and not only the property.
    ClickItem(w.Get<TRadioGroup>("rgECLevel"), 3);
    QCOMPARE(int(w.Code().ECLevel()), 3);
    QCOMPARE(w.Pictures.count(), 1);
    const std::optional<TDecoded> decoded = DecodeImage(w.Picture());
    QVERIFY(decoded);
    QCOMPARE(decoded->ECLevel, std::string("H"));

    w.Pictures.clear();
    // Setting the index from code must still redraw once; index 6 gives minimum version 7, so the
    // actual version becomes 7 even though "zoom" would fit a smaller one.
    w.Get<QComboBox>("cbMinVer")->setCurrentIndex(6);
    QCOMPARE(w.Code().MinVersion(), 7);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Status(2), QStringLiteral("Actual Version: 7"));
    CheckStatus(w);
    CheckDecodesTo(w, "zoom");
}

void TOptionControlsTest::captionInputs()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "x");
    // The height without a caption is the baseline for proving that the caption adds rows below
    // the symbol.
    const QSize plain = w.Picture().size();
    QTest::keyClicks(w.Get<QLineEdit>("edCaption"), "Hi");
    QCOMPARE(w.Code().BottomCaption(), std::string("Hi"));
    // A new bottom caption starts centred, which is alignment value 2.
    QCOMPARE(int(w.Code().BottomAlignment()), 2);  // "Center"
    QVERIFY(w.Code().TopCaption().empty());
    QVERIFY(w.Picture().height() > plain.height());

    // Position index 0 moves the text to the top caption. Pictures is cleared after this, so the
    // count below covers only the alignment click.
    w.Get<QComboBox>("cbCaptionPos")->setCurrentIndex(0);
    w.Pictures.clear();
    // Radio item 2 yields alignment value 1, "Right", while centre is value 2, so the radio order
    // and the alignment values do not match.
    ClickItem(w.Get<TRadioGroup>("rgCaptionAlign"), 2);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Code().TopCaption(), std::string("Hi"));
    QCOMPARE(int(w.Code().TopAlignment()), 1);  // "Right"
    // The caption lives in one place only: moving it to the top empties the bottom.
    QVERIFY(w.Code().BottomCaption().empty());
    CheckStatus(w);
}

void TOptionControlsTest::monochromeAndColourBoxes()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "colours");
    auto* mono = w.Get<QCheckBox>("chbMonochrome");
    auto* fore = w.Get<TColorBox>("clForeground");
    auto* back = w.Get<TColorBox>("clBackground");
    // The top-left module of the finder pattern, just inside the quiet zone.
    const int zoom = w.Code().Zoom();
    // Four modules of quiet zone times the zoom; at zoom 5 this is (20, 20), the first dark module
    // of the finder pattern.
    const QPoint dark(4 * zoom, 4 * zoom);

    const QImage before = w.Picture();
    w.Pictures.clear();
    // The box starts checked, so the first Space turns monochrome off.
    QTest::keyClick(mono, Qt::Key_Space);
    QVERIFY(!w.Code().Monochrome());
    QVERIFY(fore->isEnabled());
    QVERIFY(back->isEnabled());
    // Leaving monochrome alone does not redraw in new colours, because both boxes still hold black
    // and white.
    QCOMPARE(w.Picture(), before);  // unchanged until a colour is picked

    w.Pick("clForeground", QStringLiteral("Red"));
    w.Pick("clBackground", QStringLiteral("Yellow"));
    // TColor keeps red in the low byte: Red is 0x0000FF and Yellow 0x00FFFF, as the pixel checks
    // below confirm in RGB.
    QCOMPARE(w.Code().ForeColor(), TColor(0x0000FF));
    QCOMPARE(w.Code().BackColor(), TColor(0x00FFFF));
    QCOMPARE(w.Picture().pixelColor(dark), QColor(255, 0, 0));
    // (0, 0) lies in the quiet zone, so it shows the background colour.
    QCOMPARE(w.Picture().pixelColor(0, 0), QColor(255, 255, 0));
    CheckDecodesTo(w, "colours");

    QTest::keyClick(mono, Qt::Key_Space);
    // Checking monochrome again forces black on white, rewrites both boxes and disables them.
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

void TOptionControlsTest::customColour()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "custom");
    QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
    auto* fore = w.Get<TColorBox>("clForeground");

    // The queued reply is taken by the next colour dialog; with nothing queued the dialog counts
    // as cancelled.
    w.Dialogs->NextColor.push_back(QColor(0x12, 0x34, 0x56));
    w.Pick("clForeground", QStringLiteral("Custom..."));
    QCOMPARE(w.Dialogs->ColorRequests.size(), size_t(1));
    // The dialog opens on black, the colour left in the box after monochrome was turned off.
    QCOMPARE(w.Dialogs->ColorRequests.back(), QColor(0, 0, 0));  // starts from the current colour
    // QColor(0x12, 0x34, 0x56) becomes TColor 0x563412: the bytes are stored in reverse, red
    // lowest.
    QCOMPARE(fore->Selected(), TColor(0x563412));
    QCOMPARE(w.Code().ForeColor(), TColor(0x563412));
    // A colour without a name is shown as #RRGGBB text.
    QCOMPARE(fore->currentText(), QStringLiteral("#123456"));

    // Cancelling keeps the previous colour and changes nothing.
    w.Pictures.clear();
    // No reply is queued this time, so the dialog is cancelled.
    w.Pick("clForeground", QStringLiteral("Custom..."));
    QCOMPARE(fore->Selected(), TColor(0x563412));
    QCOMPARE(fore->currentText(), QStringLiteral("#123456"));
    // A cancelled choice causes no redraw at all.
    QCOMPARE(w.Pictures.count(), 0);

    // A known colour set from code selects its named item, an unknown one
    // joins the list once.
    fore->SetSelected(0x0000FF);
    QCOMPARE(fore->currentText(), QStringLiteral("Red"));
    const int items = fore->count();
    // The same unknown colour is set twice to show that the second call reuses the item added by
    // the first.
    fore->SetSelected(0x010203);
    fore->SetSelected(0x010203);
    QCOMPARE(fore->count(), items + 1);
    QCOMPARE(fore->Selected(), TColor(0x010203));
}

void TOptionControlsTest::captionFont()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QLineEdit>("edCaption"), "Caption");
    // The whole font is kept to compare after a cancelled dialog.
    const TFont before = w.Code().Font();

    // Cancelled: nothing changes.
    w.Pictures.clear();
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Dialogs->FontRequests.size(), size_t(1));
    // The dialog receives the pixel size as the negated Height: a Height of -20 is offered as 20
    // pixels, the same sign rule checked below.
    QCOMPARE(w.Dialogs->FontRequests.back().Font.pixelSize(), -before.Height);
    QCOMPARE(w.Pictures.count(), 0);
    QVERIFY(w.Code().Font() == before);

    // Chosen in red while monochrome: applied in black.
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(20);
    chosen.setBold(true);
    chosen.setItalic(true);
    // A red colour is chosen while monochrome is on, to show that monochrome overrides it.
    w.Dialogs->NextFont.push_back(TFontChoice{chosen, QColor(255, 0, 0)});
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Pictures.count(), 1);
    QCOMPARE(w.Code().Font().Name, std::string("DejaVu Serif"));
    QCOMPARE(w.Code().Font().Height, -20);
    QVERIFY(w.Code().Font().Bold);
    QVERIFY(w.Code().Font().Italic);
    // In monochrome the caption colour is forced to black whatever the dialog returned.
    QCOMPARE(w.Code().Font().Color, clBlack);
    CheckStatus(w);

    // In colour the caption takes the chosen colour, and the dialog offers
    // the current one next time.
    QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
    QVERIFY(!w.Code().Monochrome());
    w.Dialogs->NextFont.push_back(TFontChoice{chosen, QColor(255, 0, 0)});
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    // Out of monochrome the chosen red is kept.
    QCOMPARE(w.Code().Font().Color, clRed);
    // No reply is queued, so this dialog is cancelled; it exists only to see which colour the
    // dialog is offered.
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    QCOMPARE(w.Dialogs->FontRequests.back().Color, QColor(255, 0, 0));
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "abc");  // captions need data
    // The scan stops at the first strongly red pixel and accepts near-red values, not only exact
    // (255, 0, 0).
    bool redInk = false;
    const QImage picture = w.Picture();
    for (int y = 0; y < picture.height() && !redInk; ++y)
        for (int x = 0; x < picture.width() && !redInk; ++x) {
            const QColor c = picture.pixelColor(x, y);
            redInk = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    QVERIFY(redInk);
}

// QTEST_MAIN creates the application and runs each private slot in turn, calling init before every
// one.
QTEST_MAIN(TOptionControlsTest)
#include "OptionControlsTest.moc"
