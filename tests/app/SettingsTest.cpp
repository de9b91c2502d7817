// The settings file seen from the window: what a first run writes, what a
// hand-edited or damaged file does to the next start, and what survives.
#include "app/ColorBox.h"
#include "app/RadioGroup.h"
#include "app/SettingsFile.h"
#include "image/QtRaster.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/Decode.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <sys/stat.h>

namespace {

// Replaces the whole settings file with the given bytes before a window is made, so each data row
// starts from exactly that text; the size comparison confirms every byte reached the file.
void WriteSettings(const QByteArray& text)
{
    QFile file(GetSettingsFileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

// Gives an empty array when the path cannot be opened (absent, a folder, or unreadable), so
// callers' contains() checks then fail instead of throwing.
QByteArray ReadSettings()
{
    QFile file(GetSettingsFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One option as both the control and the component see it; they must agree.
int Probe(TWindow& w, const QString& what)
{
    // Each branch returns the option as the control shows it, and most also demand that the code
    // component holds the same value; a mismatch returns -100, which is outside every expected
    // value, so the caller's comparison fails. Zoom and MinVersion add 1 because their controls
    // are zero-based while the values start at 1: item index 2 gives zoom 3.
    if (what == QLatin1String("Zoom")) {
        const int shown = w.Get<TRadioGroup>("Zoom")->ItemIndex() + 1;
        return shown == w.Code().Zoom() ? shown : -100;
    }
    if (what == QLatin1String("ECLevel")) {
        const int shown = w.Get<TRadioGroup>("rgECLevel")->ItemIndex();
        return shown == w.Code().ECLevel() ? shown : -100;
    }
    if (what == QLatin1String("MinVersion")) {
        const int shown = w.Get<QComboBox>("cbMinVer")->currentIndex() + 1;
        return shown == w.Code().MinVersion() ? shown : -100;
    }
    if (what == QLatin1String("ModuleStyle")) {
        const int shown = w.Get<QComboBox>("cbModuleStyle")->currentIndex();
        return shown == static_cast<int>(w.Code().ModuleStyle()) ? shown : -100;
    }
    if (what == QLatin1String("FinderStyle")) {
        const int shown = w.Get<QComboBox>("cbFinderStyle")->currentIndex();
        return shown == static_cast<int>(w.Code().FinderStyle()) ? shown : -100;
    }
    // Caption position and alignment are compared with the control only; the component is not
    // consulted here.
    if (what == QLatin1String("CaptionPos")) return w.Get<QComboBox>("cbCaptionPos")->currentIndex();
    if (what == QLatin1String("CaptionAlign")) return w.Get<TRadioGroup>("rgCaptionAlign")->ItemIndex();
    // The kind menu and the stacked pages must point at the same page, or the probe fails.
    if (what == QLatin1String("ActivePage")) {
        const int shown = w.Get<QComboBox>("KindMenu")->currentIndex();
        return shown == w.Get<QStackedWidget>("Notebook")->currentIndex() ? shown : -100;
    }
    if (what == QLatin1String("Standard")) {
        // Shown on the URL page; the kind shown before comes back.
        const int kind = w.Get<QComboBox>("KindMenu")->currentIndex();
        // Kind 5 is the URL page; choosing it builds that page if needed, and the original kind is
        // selected again so later probes see the window as it was.
        w.SelectKind(5);
        const int standard = w.Get<TRadioGroup>("URLStandard")->ItemIndex();
        w.SelectKind(kind);
        return standard;
    }
    if (what == QLatin1String("DeclareUTF8")) {
        const bool shown = w.Get<QAction>("mi_DeclareUtf8")->isChecked();
        return shown == w.Code().DeclareUtf8() ? shown : -100;
    }
    // Opening the save dialog reveals the remembered file type and print size through the request
    // the dialog stub records. ModuleMM is scaled to hundredths and rounded, so 0.35 mm becomes 35
    // and fits the int result.
    if (what == QLatin1String("FilterIndex") || what == QLatin1String("ModuleMM") || what == QLatin1String("DPI")) {
        // The file type and print size the save dialog is opened with.
        w.Get<QPlainTextEdit>("Memo")->setPlainText(QStringLiteral("x"));
        w.SelectKind(0);
        w.Get<QAction>("acSave")->trigger();
        // No recorded request means the save action did not reach the dialog; -100 makes the
        // comparison fail.
        if (w.Dialogs->SaveRequests.empty()) return -100;
        const TSaveFileRequest& request = w.Dialogs->SaveRequests.back();
        if (what == QLatin1String("ModuleMM")) return qRound(request.PrintSize.ModuleMm * 100);  // hundredths
        return what == QLatin1String("DPI") ? request.PrintSize.Dpi : request.FilterIndex;
    }
    // A misspelt probe name in a data row aborts the run rather than comparing against an
    // arbitrary value.
    qFatal("unknown probe");
}

// The values a run shows with no usable settings; they agree with the file a first start writes
// (Zoom=3, ECLevel=0, MinVersion=1, CaptionPos=1, CaptionAlign=1, ActivePage=0, Standard=0,
// DeclareUTF8=1, Monochrome=1).
void CheckDefaults(TWindow& w)
{
    for (const auto& [what, value] : {std::pair{"Zoom", 3}, {"ECLevel", 0}, {"MinVersion", 1}, {"CaptionPos", 1},
                                      {"CaptionAlign", 1}, {"ActivePage", 0}, {"Standard", 0}, {"DeclareUTF8", 1}})
        QCOMPARE(Probe(w, QLatin1String(what)), value);
    // Monochrome is checked on both the box and the component, since Probe has no branch for it.
    QVERIFY(w.Get<QCheckBox>("chbMonochrome")->isChecked());
    QVERIFY(w.Code().Monochrome());
}

}  // namespace

// Each private slot is a test that QtTest runs in order; the _data slots supply rows to the slot
// of the same name, and init runs before each test.
class TSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartWritesAllKeys();
    void optionsSurviveARestart();
    void values_data();
    void values();
    void colours_data();
    void colours();
    void fontKeys_data();
    void fontKeys();
    void styleNoteBelowZoom3();
    void maximizedCloseKeepsFile();
    void unknownKeysSurvive();
    void pageNeverShownKeepsItsSettings();
    void damagedFiles_data();
    void damagedFiles();
    void unwritableFile();
    void fontSizeOutOfRange_data();
    void fontSizeOutOfRange();
    void tooLargeFileIsLeftAlone();
    void nonRegularFileIsLeftAlone_data();
    void nonRegularFileIsLeftAlone();
    void settingsFolderCannotBeMade_data();
    void settingsFolderCannotBeMade();

private:
    // A fresh settings folder per test, created in init, so no test sees a file left by another.
    std::unique_ptr<TSettingsFolder> FConfig;
};

void TSettingsTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    // Without a valid temporary folder every later path would be meaningless, so the test stops
    // here.
    QVERIFY(FConfig->Dir.isValid());
}

void TSettingsTest::firstStartWritesAllKeys()
{
    // The test relies on starting with no file at all, so the window writes every key from its
    // defaults.
    QVERIFY(!QFile::exists(GetSettingsFileName()));
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Window->close());
    // The place inside the frame.
    const QPoint place = w.Window->geometry().topLeft();
    const QSize size = w.Window->size();
    const QString font = QString::fromStdString(w.Code().Font().Name);
    // Lines end in CR LF, sections follow a fixed order and each ends with a blank line; the
    // comparison is exact, so any added, missing or reordered key fails it. FontSize=-11 is a
    // negative pixel height, the form the font tests also accept.
    const QString expected = QStringLiteral(
        "[View]\r\nTop=%1\r\nLeft=%2\r\nWidth=%3\r\nHeight=%4\r\nFit=0\r\nModuleMM=0\r\nDPI=96\r\n\r\n"
        "[SaveDialog]\r\nFilterIndex=1\r\n\r\n"
        "[QR]\r\nZoom=3\r\nECLevel=0\r\nMinVersion=1\r\nModuleStyle=square\r\nFinderStyle=square\r\nLogoFile=\r\nLogoSize=20\r\nMonochrome=1\r\nTransparent=0\r\nForeColor=0\r\nBackColor=16777215\r\n"
        "FontName=%5\r\nFontCharset=0\r\nFontColor=0\r\nFontSize=-11\r\nFontBold=0\r\nFontItalic=0\r\n"
        "FontUnderline=0\r\nFontStrikeOut=0\r\nCaptionPos=1\r\nCaptionAlign=1\r\nActivePage=0\r\nDeclareUTF8=1\r\n\r\n"
        "[URL]\r\nStandard=0\r\n\r\n"
        "[Contact]\r\nFormat=0\r\n\r\n[WiFi]\r\nHidden=0\r\n\r\n[Event]\r\nAllDay=0\r\nHasEnd=0\r\n\r\n"
        "[Payment]\r\nRemittance=0\r\n\r\n")
                                 .arg(place.y())
                                 .arg(place.x())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(font);
    QCOMPARE(QString::fromUtf8(ReadSettings()), expected);
}

void TSettingsTest::optionsSurviveARestart()
{
    QSize size;  // a little above the layout's minimum at the test's font
    {
        TWindow w;
        QVERIFY(w.Show());
        // The option panel is as tall as the tallest page built so far, and
        // the window with it: the URL page, chosen below, is built first.
        w.SelectKind(5);
        w.SelectKind(0);
        // The extra 31 by 17 pixels keep the requested size above the minimum, so the resize is
        // not clamped and the same size can be compared after the restart.
        size = w.Window->minimumSize() + QSize(31, 17);
        w.Window->move(40, 30);
        w.Window->resize(size);
        // Item 4 means zoom 5; combo index 3 means minimum version 4.
        ClickItem(w.Get<TRadioGroup>("Zoom"), 4);
        ClickItem(w.Get<TRadioGroup>("rgECLevel"), 2);
        w.Get<QComboBox>("cbMinVer")->setCurrentIndex(3);
        w.Get<QComboBox>("cbModuleStyle")->setCurrentIndex(2);
        w.Get<QComboBox>("cbFinderStyle")->setCurrentIndex(1);
        // Space toggles the box; monochrome starts on, so this turns it off and lets the colour
        // boxes be used.
        QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
        QTest::keyClick(w.Get<QCheckBox>("chbTransparent"), Qt::Key_Space);
        w.Pick("clForeground", QStringLiteral("Navy"));
        w.Pick("clBackground", QStringLiteral("Cream"));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(17);
        font.setUnderline(true);
        // The dialog stub hands back this queued answer when the caption font button is pressed; a
        // 17-pixel font is stored as height -17.
        w.Dialogs->NextFont.push_back(TFontChoice{font, QColor(Qt::black)});
        QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
        w.Get<QComboBox>("cbCaptionPos")->setCurrentIndex(0);
        ClickItem(w.Get<TRadioGroup>("rgCaptionAlign"), 2);
        w.Get<QPlainTextEdit>("Memo")->setPlainText(QStringLiteral("x"));
        // The queued save answer sets file type 3 and a print size of 0.35 mm at 300 dpi; the
        // second run's save dialog must be offered the same print size.
        w.Dialogs->NextSaveFile.push_back(
            TSaveFileAnswer{FConfig->Dir.filePath(QStringLiteral("a.svg")), 3, TPrintSize{0.35, 300}});
        w.Get<QAction>("acSave")->trigger();
        // The URL page is the last kind chosen, so ActivePage is saved as 5.
        w.SelectKind(5);
        ClickItem(w.Get<TRadioGroup>("URLStandard"), 2);
        // The declaration starts on, so one trigger turns it off and it comes back as 0.
        w.Get<QAction>("mi_DeclareUtf8")->trigger();
        QVERIFY(w.Window->close());
    }
    TWindow w;
    QVERIFY(w.Show());
    // Geometry is restored through the frame corner, so pos() after the restart equals the point
    // given to move().
    QCOMPARE(w.Window->pos(), QPoint(40, 30));  // moved by its frame corner, as a user drags it
    QCOMPARE(w.Window->size(), size);
    for (const auto& [what, value] : {std::pair{"Zoom", 5}, {"ECLevel", 2}, {"MinVersion", 4}, {"ModuleStyle", 2}, {"FinderStyle", 1}, {"CaptionPos", 0},
                                      {"CaptionAlign", 2}, {"ActivePage", 5}, {"Standard", 2}, {"DeclareUTF8", 0}})
        QVERIFY2(Probe(w, QLatin1String(what)) == value, what);
    QVERIFY(!w.Get<QCheckBox>("chbMonochrome")->isChecked());
    QVERIFY(w.Get<QCheckBox>("chbTransparent")->isChecked());
    QVERIFY(w.Get<TColorBox>("clForeground")->isEnabled());
    // Colours store red in the low byte and blue at bits 16 to 23, so 0x800000 is blue 0x80 with
    // no red or green, and 0xF0FBFF is red FF, green FB, blue F0.
    QCOMPARE(w.Code().ForeColor(), TColor(0x800000));
    QCOMPARE(w.Code().BackColor(), TColor(0xF0FBFF));
    QCOMPARE(w.Get<TColorBox>("clBackground")->currentText(), QStringLiteral("Cream"));
    QCOMPARE(w.Code().Font().Name, std::string("DejaVu Serif"));
    QCOMPARE(w.Code().Font().Height, -17);
    QVERIFY(w.Code().Font().Underline);
    QVERIFY(!w.Code().Font().Bold);
    // The restored Standard reaches the first payload of the restored kind.
    QTest::keyClicks(w.Get<QLineEdit>("edURL"), "http://example.org");
    // With Standard 2 restored, the typed http scheme comes out as https in the payload, with the
    // colon escaped.
    QCOMPARE(w.Code().Data(), std::string("MEBKM:URL:https\\://example.org;;"));
    w.Get<QAction>("acSave")->trigger();
    QCOMPARE(w.Dialogs->SaveRequests.size(), size_t(1));
    QCOMPARE(w.Dialogs->SaveRequests.back().PrintSize, (TPrintSize{0.35, 300}));
}

void TSettingsTest::values_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("expected");
    // Out-of-range or unreadable values fall back to the default (zoom 3); a hexadecimal 0x5 is
    // accepted as 5.
    QTest::newRow("zoom 0 ignored") << QByteArray("[QR]\r\nZoom=0\r\n") << "Zoom" << 3;
    QTest::newRow("zoom -3 ignored") << QByteArray("[QR]\r\nZoom=-3\r\n") << "Zoom" << 3;
    QTest::newRow("zoom 11 ignored") << QByteArray("[QR]\r\nZoom=11\r\n") << "Zoom" << 3;
    QTest::newRow("zoom hexadecimal") << QByteArray("[QR]\r\nZoom=0x5\r\n") << "Zoom" << 5;
    QTest::newRow("zoom not a number") << QByteArray("[QR]\r\nZoom=five\r\n") << "Zoom" << 3;
    // Section and key names match in any letter case, and bare LF line ends are read as well.
    QTest::newRow("names in other case") << QByteArray("[qr]\nzoom=7\n") << "Zoom" << 7;
    QTest::newRow("level Q") << QByteArray("[QR]\r\nECLevel=2\r\n") << "ECLevel" << 2;
    // 259 must be rejected as a whole, not reduced to its low byte (259 − 256 = 3), which would
    // give the fourth level.
    QTest::newRow("level 259 ignored, not wrapped to H") << QByteArray("[QR]\r\nECLevel=259\r\n") << "ECLevel" << 0;
    QTest::newRow("level -1 ignored") << QByteArray("[QR]\r\nECLevel=-1\r\n") << "ECLevel" << 0;
    QTest::newRow("min version 12") << QByteArray("[QR]\r\nMinVersion=12\r\n") << "MinVersion" << 12;
    // Minimum versions run from 1 to 40; 41 falls back to 1.
    QTest::newRow("min version 41 ignored") << QByteArray("[QR]\r\nMinVersion=41\r\n") << "MinVersion" << 1;
    // Module styles are stored as names, index 0 square, 1 rounded, 2 dots; a number such as 2 is
    // not accepted in their place.
    QTest::newRow("module style dots") << QByteArray("[QR]\r\nModuleStyle=dots\r\n") << "ModuleStyle" << 2;
    QTest::newRow("module style rounded") << QByteArray("[QR]\r\nModuleStyle=rounded\r\n") << "ModuleStyle" << 1;
    QTest::newRow("module style unknown ignored") << QByteArray("[QR]\r\nModuleStyle=stars\r\n") << "ModuleStyle" << 0;
    QTest::newRow("module style number ignored") << QByteArray("[QR]\r\nModuleStyle=2\r\n") << "ModuleStyle" << 0;
    QTest::newRow("finder rounded") << QByteArray("[QR]\r\nFinderStyle=rounded\r\n") << "FinderStyle" << 1;
    // A leading space and a capital letter are tolerated; dots is a module style only, so as a
    // finder style it falls back to square.
    QTest::newRow("finder name in other case") << QByteArray("[QR]\r\nFinderStyle= Rounded\r\n") << "FinderStyle" << 1;
    QTest::newRow("finder dots ignored") << QByteArray("[QR]\r\nFinderStyle=dots\r\n") << "FinderStyle" << 0;
    QTest::newRow("caption above") << QByteArray("[QR]\r\nCaptionPos=0\r\n") << "CaptionPos" << 0;
    QTest::newRow("caption pos 2 ignored") << QByteArray("[QR]\r\nCaptionPos=2\r\n") << "CaptionPos" << 1;
    QTest::newRow("caption pos -1 ignored") << QByteArray("[QR]\r\nCaptionPos=-1\r\n") << "CaptionPos" << 1;
    QTest::newRow("caption left") << QByteArray("[QR]\r\nCaptionAlign=0\r\n") << "CaptionAlign" << 0;
    // Alignment and standard treat the two ends differently: a negative value falls back to the
    // default, while a value past the last item selects the last item (9 becomes 2).
    QTest::newRow("caption align -2 ignored") << QByteArray("[QR]\r\nCaptionAlign=-2\r\n") << "CaptionAlign" << 1;
    QTest::newRow("caption align 9 is the last") << QByteArray("[QR]\r\nCaptionAlign=9\r\n") << "CaptionAlign" << 2;
    QTest::newRow("page geo") << QByteArray("[QR]\r\nActivePage=6\r\n") << "ActivePage" << 6;
    QTest::newRow("page 10 ignored") << QByteArray("[QR]\r\nActivePage=10\r\n") << "ActivePage" << 0;
    QTest::newRow("standard 0") << QByteArray("[URL]\r\nStandard=0\r\n") << "Standard" << 0;
    QTest::newRow("standard HTTP") << QByteArray("[URL]\r\nStandard=1\r\n") << "Standard" << 1;
    QTest::newRow("standard 9 is the last") << QByteArray("[URL]\r\nStandard=9\r\n") << "Standard" << 2;
    QTest::newRow("UTF-8 declaration off") << QByteArray("[QR]\r\nDeclareUTF8=0\r\n") << "DeclareUTF8" << 0;
    QTest::newRow("file without the key declares") << QByteArray("[QR]\r\nZoom=4\r\n") << "DeclareUTF8" << 1;
    QTest::newRow("file type PNG") << QByteArray("[SaveDialog]\r\nFilterIndex=3\r\n") << "FilterIndex" << 3;
    // A print size outside the accepted range, NaN, or written with a decimal comma leaves the
    // module size at 0; 0.35 reads back as 35 hundredths.
    QTest::newRow("module 0.35 mm") << QByteArray("[View]\r\nModuleMM=0.35\r\n") << "ModuleMM" << 35;
    QTest::newRow("module 0.001 mm ignored") << QByteArray("[View]\r\nModuleMM=0.001\r\n") << "ModuleMM" << 0;
    QTest::newRow("module 2000 mm ignored") << QByteArray("[View]\r\nModuleMM=2000\r\n") << "ModuleMM" << 0;
    QTest::newRow("module -1 mm ignored") << QByteArray("[View]\r\nModuleMM=-1\r\n") << "ModuleMM" << 0;
    QTest::newRow("module nan ignored") << QByteArray("[View]\r\nModuleMM=nan\r\n") << "ModuleMM" << 0;
    QTest::newRow("module in a comma locale ignored") << QByteArray("[View]\r\nModuleMM=0,5\r\n") << "ModuleMM" << 0;
    QTest::newRow("dpi 300") << QByteArray("[View]\r\nDPI=300\r\n") << "DPI" << 300;
    // DPI 0 and 100001 both fall back to 96, as does a file with no [View] section.
    QTest::newRow("dpi 0 ignored") << QByteArray("[View]\r\nDPI=0\r\n") << "DPI" << 96;
    QTest::newRow("dpi 100001 ignored") << QByteArray("[View]\r\nDPI=100001\r\n") << "DPI" << 96;
    QTest::newRow("file without the keys: 96 dpi") << QByteArray("[QR]\r\nZoom=4\r\n") << "DPI" << 96;
    // A negative file type falls back to the first entry.
    QTest::newRow("file type -2 ignored") << QByteArray("[SaveDialog]\r\nFilterIndex=-2\r\n") << "FilterIndex" << 1;
}

void TSettingsTest::values()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, what);
    QFETCH(int, expected);
    WriteSettings(file);
    TWindow w;
    QVERIFY(w.Show());
    QCOMPARE(Probe(w, what), expected);
}

void TSettingsTest::colours_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("monochrome");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("back");
    // ForeColor 255 is red in the low byte; BackColor 65535 sets red and green, which is yellow.
    QTest::newRow("red on yellow") << QByteArray("[QR]\r\nMonochrome=0\r\nForeColor=255\r\nBackColor=65535\r\n") << false
                                   << QColor(255, 0, 0) << QColor(255, 255, 0);
    // With monochrome on, stored colours are read but black on white is used.
    QTest::newRow("monochrome ignores colours")
        << QByteArray("[QR]\r\nMonochrome=1\r\nForeColor=255\r\nBackColor=65535\r\n") << true << QColor(0, 0, 0)
        << QColor(255, 255, 255);
    QTest::newRow("coloured without colours") << QByteArray("[QR]\r\nMonochrome=0\r\n") << false << QColor(0, 0, 0)
                                              << QColor(255, 255, 255);
    // A value that is no named colour is still used: 1193046 is 0x123456, giving red 0x56, green
    // 0x34, blue 0x12.
    QTest::newRow("colour not in the list")
        << QByteArray("[QR]\r\nMonochrome=0\r\nForeColor=1193046\r\n") << false << QColor(0x56, 0x34, 0x12)
        << QColor(255, 255, 255);
    // Values with a high byte (written by hand, or by another program) count
    // by their low 24 bits alone: -1 is white, not the black a box shows.
    QTest::newRow("high bytes dropped")
        << QByteArray("[QR]\r\nMonochrome=0\r\nForeColor=-16777216\r\nBackColor=-1\r\n") << false
        << QColor(0, 0, 0) << QColor(255, 255, 255);
    // -16776961 is 0xFF0000FF, whose low 24 bits 0x0000FF are red; -256 is 0xFFFFFF00, whose low
    // 24 bits 0xFFFF00 set green and blue, which is cyan.
    QTest::newRow("red with a high byte")
        << QByteArray("[QR]\r\nMonochrome=0\r\nForeColor=-16776961\r\nBackColor=-256\r\n") << false
        << QColor(255, 0, 0) << QColor(0, 255, 255);
}

void TSettingsTest::colours()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, monochrome);
    QFETCH(QColor, fore);
    QFETCH(QColor, back);
    WriteSettings(file);
    TWindow w;
    QVERIFY(w.Show());
    QCOMPARE(w.Get<QCheckBox>("chbMonochrome")->isChecked(), monochrome);
    QCOMPARE(w.Code().Monochrome(), monochrome);
    // Both colour boxes are usable only when monochrome is off.
    QCOMPARE(w.Get<TColorBox>("clForeground")->isEnabled(), !monochrome);
    QCOMPARE(w.Get<TColorBox>("clBackground")->isEnabled(), !monochrome);
    // Typing text makes a picture to inspect; with the caption below by default, the code is at
    // the top-left.
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "colour");
    // The picture is taken to begin with a margin four modules wide, each Zoom pixels, so (quiet,
    // quiet) is the corner pixel of the first finder pattern, which is drawn in the foreground,
    // and (0, 0) lies in the margin, drawn in the background.
    const int quiet = 4 * w.Code().Zoom();
    QCOMPARE(w.Picture().pixelColor(quiet, quiet), fore);
    QCOMPARE(w.Picture().pixelColor(0, 0), back);
    CheckDecodesTo(w, "colour");
    // The boxes show what is drawn, and that is what the file gets back.
    QCOMPARE(w.Get<TColorBox>("clForeground")->Selected(), w.Code().ForeColor());
    QCOMPARE(w.Get<TColorBox>("clBackground")->Selected(), w.Code().BackColor());
    QVERIFY(w.Window->close());
    const QByteArray saved = ReadSettings();
    // Rebuilds the stored form, red | green << 8 | blue << 16, so red is written as 255; for the
    // high-byte rows this expects the low 24 bits only, so -1 is written back as 16777215.
    const auto value = [](const QColor& c) { return QByteArray::number(c.red() | c.green() << 8 | c.blue() << 16); };
    QVERIFY2(saved.contains("\r\nForeColor=" + value(fore) + "\r\n"), saved.constData());
    QVERIFY2(saved.contains("\r\nBackColor=" + value(back) + "\r\n"), saved.constData());
}

void TSettingsTest::fontKeys_data()
{
    QTest::addColumn<bool>("monochrome");
    QTest::addColumn<int>("chosenColor");  // the caption colour after the font dialog
    // Only the colour after the dialog differs between rows; the loaded colour is red in both.
    QTest::newRow("monochrome: chosen font in black") << true << int(clBlack);
    QTest::newRow("coloured: chosen font keeps red") << false << int(clRed);
}

void TSettingsTest::fontKeys()
{
    QFETCH(bool, monochrome);
    QFETCH(int, chosenColor);
    // FontColor=255 is red, and FontSize=-20 is a height of 20 pixels stored as negative.
    WriteSettings(QByteArray("[QR]\r\nMonochrome=") + (monochrome ? "1" : "0") +
                  "\r\nFontName=DejaVu Serif\r\nFontCharset=1\r\nFontColor=255\r\nFontSize=-20\r\nFontBold=1\r\n"
                  "FontItalic=0\r\nFontUnderline=1\r\n");
    TWindow w;
    QVERIFY(w.Show());
    const TFont& font = w.Code().Font();
    QCOMPARE(font.Name, std::string("DejaVu Serif"));
    QCOMPARE(font.Charset, 1);
    // The stored caption colour is kept on load even when monochrome is on.
    QCOMPARE(font.Color, clRed);
    QCOMPARE(font.Height, -20);
    QVERIFY(font.Bold);
    QVERIFY(!font.Italic);
    QVERIFY(font.Underline);
    QVERIFY(!font.StrikeOut);

    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPixelSize(14);
    // The dialog offers the loaded font in its colour; the user keeps the colour.
    w.Dialogs->NextFont.push_back(TFontChoice{chosen, QColor(255, 0, 0)});
    QTest::mouseClick(w.Get<QPushButton>("btCaptionFont"), Qt::LeftButton);
    // The dialog is offered the loaded font and its colour, not a default.
    QCOMPARE(w.Dialogs->FontRequests.back().Font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(w.Dialogs->FontRequests.back().Color, QColor(255, 0, 0));
    QCOMPARE(w.Code().Font().Name, std::string("DejaVu Sans"));
    QCOMPARE(w.Code().Font().Height, -14);
    // The chosen 14-pixel font becomes height -14; in monochrome the colour returned by the dialog
    // is replaced by black, otherwise it is kept.
    QCOMPARE(w.Code().Font().Color, TColor(chosenColor));
}

void TSettingsTest::maximizedCloseKeepsFile()
{
    // Only Left and Top are given in [View], and an [Other] section holds a key the window does
    // not know.
    WriteSettings("[View]\r\nLeft=20\r\nTop=10\r\n[QR]\r\nZoom=7\r\n[Other]\r\nKeep=me\r\n");
    {
        TWindow w;
        QVERIFY(w.Show());
        QCOMPARE(w.Code().Zoom(), 7);
        ClickItem(w.Get<TRadioGroup>("Zoom"), 1);
        QCOMPARE(w.Code().Zoom(), 2);
        // The zoom was changed to 2 before maximizing; the checks below show that a close while
        // maximized writes nothing, so the file still holds Zoom=7, gains no Width or ECLevel, and
        // keeps [Other].
        w.Window->showMaximized();
        QTRY_VERIFY(w.Window->isMaximized());
        QVERIFY(w.Window->close());
    }
    const QByteArray text = ReadSettings();
    QVERIFY(text.contains("Zoom=7\r\n"));
    QVERIFY(text.contains("[Other]\r\nKeep=me\r\n"));
    QVERIFY(!text.contains("Width="));
    QVERIFY(!text.contains("ECLevel="));

    TWindow w;
    QVERIFY(w.Show());
    QCOMPARE(w.Code().Zoom(), 7);
    // Left=20 and Top=10 from the untouched file place the window at x 20, y 10.
    QCOMPARE(w.Window->geometry().topLeft(), QPoint(20, 10));
}

void TSettingsTest::unknownKeysSurvive()
{
    // A comment line, a key the window does not know and an unknown section are all in the file
    // before the window reads it.
    WriteSettings("; written by hand\r\n[QR]\r\nCustom=1\r\nZoom=4\r\n\r\n[Other]\r\nFoo=bar\r\n");
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Window->close());
    const QByteArray text = ReadSettings();
    // A known key keeps its place, new keys follow the section's own.
    QVERIFY2(text.contains("[QR]\r\nCustom=1\r\nZoom=4\r\nECLevel=0\r\n"), text.constData());
    QVERIFY2(text.contains("[Other]\r\nFoo=bar\r\n"), text.constData());
    // Sections missing from the file are added when it is written.
    QVERIFY(text.contains("[URL]\r\nStandard=0\r\n"));
}

// The URL page is built only when first chosen; a run that never shows it
// writes its standard back as it was read, and the next run still uses it.
void TSettingsTest::pageNeverShownKeepsItsSettings()
{
    WriteSettings("[QR]\r\nActivePage=0\r\n\r\n[URL]\r\nStandard=1\r\n");
    {
        TWindow w;
        QVERIFY(w.Show());
        // The URL page's controls do not exist, so its standard has never been read into a
        // control.
        QVERIFY(!w.Window->findChild<QWidget*>(QStringLiteral("URLStandard")));
        QVERIFY(w.Window->close());
    }
    QVERIFY2(ReadSettings().contains("[URL]\r\nStandard=1\r\n"), ReadSettings().constData());
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(5);
    QCOMPARE(w.Get<TRadioGroup>("URLStandard")->ItemIndex(), 1);
    QTest::keyClicks(w.Get<QLineEdit>("edURL"), "http://example.org");
    // Standard 1 keeps the typed http scheme, unlike Standard 2 in optionsSurviveARestart.
    QCOMPARE(w.Code().Data(), std::string("MEBKM:URL:http\\://example.org;;"));
}

void TSettingsTest::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QByteArray binary;
    // 4096 bytes from a fixed arithmetic sequence, so every run tests the same content.
    for (int i = 0; i < 4096; ++i) binary.append(char((i * 37 + 11) & 0xFF));
    QTest::newRow("binary") << binary;
    // Keys before any section, broken section lines, keys without values.
    const char garbage[] = "Zoom=7\r\n[QR\r\nZoom\r\n[]\r\n=\r\n[QR]\r\nZoom=\r\nECLevel=2x\r\n\x00\x01=7\r\n";
    // The array holds NUL bytes, so its length is taken from sizeof; building it from the pointer
    // alone would stop at the first NUL.
    QTest::newRow("garbage lines") << QByteArray(garbage, sizeof garbage - 1);
    // Digits without end: no integer, however much of it is read.
    QTest::newRow("huge value") << QByteArray("[QR]\r\nZoom=") + QByteArray(3 * 1024 * 1024, '7');
}

void TSettingsTest::damagedFiles()
{
    QFETCH(QByteArray, file);
    WriteSettings(file);
    TWindow w;
    QVERIFY(w.Show());
    // Whatever the damage, the window starts with defaults, still encodes and decodes, and writes
    // a readable file whose [QR] section starts with Zoom=3.
    CheckDefaults(w);
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "still fine");
    CheckDecodesTo(w, "still fine");
    QVERIFY(w.Window->close());
    QVERIFY(ReadSettings().contains("[QR]\r\nZoom=3\r\n"));
}

void TSettingsTest::unwritableFile()
{
    // A folder where the file should be: it can be neither read nor written.
    QVERIFY(QDir().mkpath(GetSettingsFileName()));
    TWindow w;
    QVERIFY(w.Show());
    CheckDefaults(w);
    QVERIFY(w.Window->close());
    QVERIFY(!w.Window->isVisible());
    // Exactly one error is shown, on closing, naming the path with the platform's separators; the
    // window closes regardless.
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY(w.Dialogs->Errors.back().contains(QDir::toNativeSeparators(GetSettingsFileName())));
}

void TSettingsTest::fontSizeOutOfRange_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<int>("expected");  // the caption font's height afterwards
    // A negative size is a pixel height; a positive one is a cell height. Values beyond the
    // accepted range, including both ends of int, keep the default -11.
    QTest::newRow("-20 pixels taken") << QByteArray("-20") << -20;
    QTest::newRow("cell of 30 pixels taken") << QByteArray("30") << 30;
    QTest::newRow("INT_MIN ignored (no overflow)") << QByteArray("-2147483648") << -11;
    QTest::newRow("INT_MAX ignored") << QByteArray("2147483647") << -11;
    QTest::newRow("-30000 ignored (no empty picture)") << QByteArray("-30000") << -11;
    QTest::newRow("30000 ignored") << QByteArray("30000") << -11;
}

void TSettingsTest::fontSizeOutOfRange()
{
    QFETCH(QByteArray, size);
    QFETCH(int, expected);
    WriteSettings("[QR]\r\nFontSize=" + size + "\r\n");
    TWindow w;
    QVERIFY(w.Show());
    QCOMPARE(w.Code().Font().Height, expected);
    // With a caption set, the picture must still decode and be taller than wide, so an accepted
    // size can never leave the caption band empty.
    w.Get<QLineEdit>("edCaption")->setText(QStringLiteral("Caption"));
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "font size");
    CheckDecodesTo(w, "font size");
    QVERIFY(w.Picture().height() > w.Picture().width());  // the caption band is there
    QVERIFY(w.Get<QAction>("acSave")->isEnabled());
}

// A file past the read limit would lose its tail if it were written back:
// the window starts with defaults, says so once, and leaves the file alone.
void TSettingsTest::tooLargeFileIsLeftAlone()
{
    {
        QFile file(GetSettingsFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[QR]\r\nZoom=7\r\n");
        // A short valid head is followed by zeros up to 100 MiB (100 << 20 = 104857600 bytes); its
        // Zoom=7 must not be applied.
        QVERIFY(file.resize(std::int64_t{100} << 20));
    }
    const QDateTime modified = QFileInfo(GetSettingsFileName()).lastModified();
    TWindow w;
    QVERIFY(w.Show());
    CheckDefaults(w);
    // The message appears at start, names the path and says the file is larger than the limit.
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY(w.Dialogs->Errors.back().contains(QDir::toNativeSeparators(GetSettingsFileName())));
    QVERIFY(w.Dialogs->Errors.back().contains(QStringLiteral("larger than")));
    ClickItem(w.Get<TRadioGroup>("Zoom"), 4);
    QVERIFY(w.Window->close());
    // Closing after a change adds no second message, and neither the size nor the modification
    // time of the file changes.
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    const QFileInfo after(GetSettingsFileName());
    QCOMPARE(after.size(), std::int64_t{100} << 20);
    QCOMPARE(after.lastModified(), modified);
}

// A FIFO used to block the window for ever, waiting for a writer; a device
// may never end. Either is treated as a too-large file: defaults, one
// message, and the thing at the path stays what it was.
void TSettingsTest::nonRegularFileIsLeftAlone_data()
{
    // Each row puts something other than a regular file at the settings path.
    QTest::addColumn<bool>("fifo");  // else a link to an endless device
    QTest::newRow("FIFO") << true;
    QTest::newRow("link to /dev/zero") << false;
}

void TSettingsTest::nonRegularFileIsLeftAlone()
{
    QFETCH(bool, fifo);
    const QString path = GetSettingsFileName();
    // The FIFO is readable and writable only by its owner; the link points at a device that never
    // ends.
    if (fifo) QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    TWindow w;
    QVERIFY(w.Show());
    CheckDefaults(w);
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY(w.Dialogs->Errors.back().contains(QDir::toNativeSeparators(path)));
    QVERIFY(w.Dialogs->Errors.back().contains(QStringLiteral("not a regular file")));
    ClickItem(w.Get<TRadioGroup>("Zoom"), 4);
    QVERIFY(w.Window->close());
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    const QFileInfo after(path);
    // The link stays a link and the FIFO stays a FIFO; neither is replaced by a regular file on
    // close.
    QCOMPARE(after.isSymLink(), !fifo);
    QVERIFY(!after.isFile());
}

void TSettingsTest::settingsFolderCannotBeMade_data()
{
    // Both rows remove the settings folder and put a plain file where a folder is needed.
    QTest::addColumn<bool>("parentIsAFile");  // else the settings folder itself is a file
    QTest::newRow("settings folder is a file") << false;
    QTest::newRow("a file where its parent should be") << true;
}

// Nothing to read gives the defaults; closing says why the file could not be
// written, naming it, and the window still closes.
void TSettingsTest::settingsFolderCannotBeMade()
{
    QFETCH(bool, parentIsAFile);
    const QString folder = QFileInfo(GetSettingsFileName()).absolutePath();
    QVERIFY(QDir(folder).removeRecursively());
    // In the parent case the plain file is sub, and XDG_CONFIG_HOME is pointed at a folder below
    // it before the window is made.
    const QString inTheWay = parentIsAFile ? FConfig->Dir.path() + QStringLiteral("/sub") : folder;
    if (parentIsAFile) qputenv("XDG_CONFIG_HOME", (inTheWay + QStringLiteral("/config")).toLocal8Bit());
    {
        // The file in the way holds known text, so the test can check that nothing overwrote or
        // removed it.
        QFile file(inTheWay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    TWindow w;
    QVERIFY(w.Show());
    CheckDefaults(w);
    QVERIFY(w.Window->close());
    QVERIFY(!w.Window->isVisible());
    // One error on closing, naming the settings path (read again, after the environment change)
    // and mentioning a directory in any case; the window closes anyway.
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY2(w.Dialogs->Errors.back().contains(QDir::toNativeSeparators(GetSettingsFileName())),
             qPrintable(w.Dialogs->Errors.back()));
    QVERIFY2(w.Dialogs->Errors.back().contains(QStringLiteral("directory"), Qt::CaseInsensitive),
             qPrintable(w.Dialogs->Errors.back()));
    QFile left(inTheWay);
    QVERIFY(left.open(QIODevice::ReadOnly));
    QCOMPARE(left.readAll(), QByteArray("not a folder"));
}

// A style chosen at zoom 1 or 2 is drawn square, and the window says so
// until the zoom is 3 or more; the picture reads back either way.
void TSettingsTest::styleNoteBelowZoom3()
{
    // Zoom 2 with non-square styles: the styles are kept but not used for drawing at this zoom.
    WriteSettings("[QR]\r\nZoom=2\r\nModuleStyle=dots\r\nFinderStyle=rounded\r\n");
    TWindow w;
    QVERIFY(w.Show());
    w.Get<QPlainTextEdit>("Memo")->setPlainText(QStringLiteral("styled"));
    const QLabel* note = w.Get<QLabel>("lbStyleNote");
    // QTRY_VERIFY polls, as the note and picture are updated after the text change.
    QTRY_VERIFY(note->text().contains(QStringLiteral("zoom 3")));
    QCOMPARE(w.Code().Picture().Style, TModuleStyle::Square);
    // Item 2 is zoom 3, where the stored styles are drawn and the note is cleared.
    ClickItem(w.Get<TRadioGroup>("Zoom"), 2);
    QTRY_VERIFY(note->text().isEmpty());
    QCOMPARE(w.Code().Picture().Style, TModuleStyle::Dots);
    QCOMPARE(w.Code().Picture().Finder, TFinderStyle::Rounded);
    // Two independent readers must both decode the styled picture.
    QCOMPARE(ReadTextsZxing(w.Picture()), std::vector<std::string>{"styled"});
    QCOMPARE(ReadTextsZbar(w.Picture()), std::vector<std::string>{"styled"});
    // With both styles back to square, dropping to zoom 1 must not bring the note back; this is
    // checked at once, without waiting.
    w.Get<QComboBox>("cbModuleStyle")->setCurrentIndex(0);
    w.Get<QComboBox>("cbFinderStyle")->setCurrentIndex(0);
    ClickItem(w.Get<TRadioGroup>("Zoom"), 0);
    QVERIFY(note->text().isEmpty());
}

// Generates main, creating the application object before running every test slot of TSettingsTest.
QTEST_MAIN(TSettingsTest)
#include "SettingsTest.moc"

