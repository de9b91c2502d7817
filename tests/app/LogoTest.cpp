// The window's logo: chosen through the open dialog, read once, kept in the
// settings; what the budget does to the symbol is told beside it, and a
// logo the symbol cannot hold leaves nothing to save.
#include "app/SettingsFile.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/Decode.h"
#include "tests/support/TinyGif.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The same red the SVG logo fills with ("#c80000"), and well inside the bounds RedPixels counts as
// red.
const QColor kLogoColor(200, 0, 0);

// Pixels of the logo's red in the picture: the logo is drawn.
int RedPixels(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            // The thresholds, not equality with kLogoColor, let a red shifted by lossy encoding or
            // scaling still count; the comparison adds 0 or 1 per pixel.
            n += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // qFatal ends the whole run, so a fixture that could not be written in full never reaches the
    // checks that read it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A red square logo in `format` ("png", "jpeg", "gif", "bmp" or "svg").
QString WriteLogo(const QTemporaryDir& dir, const QString& name, const char* format)
{
    // An SVG logo is written as text; every other format is rendered from a 48 x 32 image filled
    // with kLogoColor.
    if (qstrcmp(format, "svg") == 0)
        return WriteBytes(dir, name,
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"32\">"
                          "<rect width=\"48\" height=\"32\" fill=\"#c80000\"/></svg>\n");
    QImage logo(48, 32, QImage::Format_RGB32);
    logo.fill(kLogoColor);
    // GIF bytes come from TinyGif, not from QImageWriter.
    if (qstrcmp(format, "gif") == 0) return WriteBytes(dir, name, TinyGif(logo));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer encodes into the in-memory buffer by format name; failure is fatal, so each row
    // really gets a file in its format.
    QImageWriter writer(&buffer, format);
    if (!writer.write(logo)) qFatal("cannot write a %s logo: %s", format, qPrintable(writer.errorString()));
    return WriteBytes(dir, name, bytes);
}

quint32 Crc32(const QByteArray& bytes)
{
    // The reflected CRC-32 that PNG chunks carry: start at all ones, shift out one bit at a time
    // with the reversed polynomial, invert at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

QByteArray Be32(quint32 v)
{
    QByteArray out;
    // Most significant byte first, e.g. 30000 gives 00 00 75 30.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
    return out;
}

QByteArray Le(quint32 v, int bytes)
{
    QByteArray out;
    // Least significant byte first, `bytes` of them, e.g. Le(54, 4) gives 36 00 00 00.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    return out;
}

QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    // Length counts the data only; the CRC covers type and data, so the chunk is well formed and
    // the PNG row's error can report the declared 30000 x 30000.
    return Be32(static_cast<quint32>(data.size())) + type + data + Be32(Crc32(type + data));
}

// Small files whose headers declare a 30000 x 30000 picture: decoded, each
// would take 3.6 GB.
QByteArray PngBomb()
{
    // Width and height, big-endian, are the 30000 x 30000 the error text must name.
    const QByteArray header = Be32(30000) + Be32(30000) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)) + PngChunk("IEND", {});
}

QByteArray BmpBomb()
{
    // The two Le(30000, 4) fields declare the width and height.
    return "BM" + Le(54, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(30000, 4) + Le(30000, 4) + Le(1, 2) + Le(24, 2) +
           Le(0, 4) + Le(0, 4) + Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4);
}

QByteArray GifBomb()
{
    // The row's expected text is empty, and QString::contains of an empty string is always true,
    // so any error naming the path passes.
    return "GIF89a" + Le(30000, 2) + Le(30000, 2) + QByteArray("\x80\x00\x00", 3) + QByteArray(6, '\0') + "," +
           Le(0, 2) + Le(0, 2) + Le(30000, 2) + Le(30000, 2) + QByteArray("\x00\x02\x02\x4C\x01\x00\x3B", 7);
}

// Chooses `path` through the Logo group's button.
void Choose(TWindow& w, const QString& path)
{
    // The answer is queued before the click, so the open dialog the button raises takes this path.
    w.Dialogs->NextOpenFile.push_back(path);
    w.Get<QPushButton>("btLogoFile")->click();
}

void SetText(TWindow& w, const QString& text)
{
    // setPlainText sets the text at once; only the tests that need keystrokes use Type or
    // keyClicks.
    w.Get<QPlainTextEdit>("Memo")->setPlainText(text);
}

}  // namespace

class TLogoTest : public QObject {
    Q_OBJECT
private slots:
    void ChosenLogoIsDrawnAndReadBack_data();
    void ChosenLogoIsDrawnAndReadBack();
    void UnusableFileChangesNothing_data();
    void UnusableFileChangesNothing();
    void PictureKeepsTheLogoWhenItsFileGoes();
    void RaisedLevelIsTold();
    void LogoTheSymbolCannotHoldLeavesNoOutput();
    void SettingsKeepPathAndSize();
    void MissingFileAtStartIsToldAndKept();
};

void TLogoTest::ChosenLogoIsDrawnAndReadBack_data()
{
    QTest::addColumn<QString>("format");
    for (const char* format : {"png", "jpeg", "gif", "bmp", "svg"}) QTest::newRow(format) << QString::fromLatin1(format);
}

void TLogoTest::ChosenLogoIsDrawnAndReadBack()
{
    QFETCH(QString, format);
    TSettingsFolder settings;
    QTemporaryDir dir;
    TWindow w;
    QVERIFY(w.Show());
    SetText(w, QStringLiteral("https://example.com/logo"));
    // The name says nothing: the content decides.
    Choose(w, WriteLogo(dir, QStringLiteral("logo.") + format + QStringLiteral(".img"), format.toLatin1().constData()));
    // The message is built only when an error exists, as front() on an empty list is not allowed.
    QVERIFY2(w.Dialogs->Errors.empty(), w.Dialogs->Errors.empty() ? "" : qPrintable(w.Dialogs->Errors.front()));
    QVERIFY(w.Code().HasLogo());
    // The first open request's filter must offer SVG files.
    QVERIFY(w.Dialogs->OpenRequests.at(0).contains(QLatin1String("*.svg")));
    QVERIFY(w.Get<QPushButton>("btLogoRemove")->isEnabled());
    QVERIFY2(RedPixels(w.Picture()) > 50, "the logo is not in the picture");
    CheckDecodesTo(w, "https://example.com/logo");
    QVERIFY(w.Get<QAction>("acSave")->isEnabled());
    if (format == QLatin1String("svg")) {
        // A drawn logo goes into a saved drawing as the picture it was drawn to.
        const QString saved = dir.filePath(QStringLiteral("saved.svg"));
        w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{saved, 1});
        w.Get<QAction>("acSave")->trigger();
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved drawing must embed the logo as a base64 PNG data URI rather than as SVG
        // markup.
        QVERIFY(file.readAll().contains("data:image/png;base64,iVBORw0KGgo"));
    }

    w.Get<QPushButton>("btLogoRemove")->click();
    QVERIFY(!w.Code().HasLogo());
    // After removal not one red pixel may remain, and the note is cleared.
    QCOMPARE(RedPixels(w.Picture()), 0);
    QCOMPARE(w.Get<QLabel>("lbLogoNote")->text(), QString());
}

void TLogoTest::UnusableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QTest::newRow("PNG bomb") << PngBomb() << "30000 x 30000";
    // Qt's reader refuses this header without telling its size.
    QTest::newRow("BMP bomb") << BmpBomb() << "damaged";
    // An empty expectation accepts any message that names the file.
    QTest::newRow("GIF bomb") << GifBomb() << "";
    QTest::newRow("text file") << QByteArray("not a picture\n") << "not a PNG, JPEG, GIF, BMP or SVG";
    // 20 bytes keep the 8-byte signature, the IHDR length and type and just the width, cutting the
    // header short.
    QTest::newRow("cut PNG") << PngBomb().left(20) << "";
    // No bytes means no file is written, so the chosen path does not exist.
    QTest::newRow("missing") << QByteArray() << "does not exist";
}

void TLogoTest::UnusableFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    TSettingsFolder settings;
    QTemporaryDir dir;
    TWindow w;
    QVERIFY(w.Show());
    SetText(w, QStringLiteral("logo kept"));
    Choose(w, WriteLogo(dir, QStringLiteral("good.png"), "png"));
    // The logo and picture from the good file are the baseline every bad choice must leave
    // untouched.
    const auto logo = w.Code().Logo();
    const QImage before = w.Picture();
    const QString bad = bytes.isEmpty() ? dir.filePath(QStringLiteral("none.png")) : WriteBytes(dir, QStringLiteral("bad.png"), bytes);
    // Emptied so that a count of 0 afterwards proves the bad file caused no redraw.
    w.Pictures.clear();
    Choose(w, bad);
    // Exactly one error dialog, naming the path in native form and the row's reason.
    QCOMPARE(w.Dialogs->Errors.size(), std::size_t{1});
    const QString error = w.Dialogs->Errors.front();
    QVERIFY2(error.contains(QDir::toNativeSeparators(bad)) && error.contains(says), qPrintable(error));
    QCOMPARE(w.Code().Logo(), logo);
    QCOMPARE(w.Pictures.count(), 0);
    QCOMPARE(w.Picture(), before);
    // The file label still names the good logo.
    QCOMPARE(w.Get<QLabel>("lbLogoFile")->text(), QStringLiteral("good.png"));
}

void TLogoTest::PictureKeepsTheLogoWhenItsFileGoes()
{
    TSettingsFolder settings;
    QTemporaryDir dir;
    TWindow w;
    QVERIFY(w.Show());
    const QString path = WriteLogo(dir, QStringLiteral("gone.png"), "png");
    Choose(w, path);
    // Removing the file after choosing shows that later redraws do not reread it.
    QVERIFY(QFile::remove(path));
    // Keystrokes and size changes draw from the pixels read when chosen.
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "typed after");
    // A size change redraws, and must still find the logo's pixels.
    w.Get<QSpinBox>("seLogoSize")->setValue(12);
    QCOMPARE(w.Code().LogoSize(), 12);
    QVERIFY(w.Code().HasLogo());
    QVERIFY(RedPixels(w.Picture()) > 20);
    CheckDecodesTo(w, "typed after");
    QVERIFY(w.Dialogs->Errors.empty());
}

void TLogoTest::RaisedLevelIsTold()
{
    TSettingsFolder settings;
    QTemporaryDir dir;
    TWindow w;
    QVERIFY(w.Show());
    SetText(w, QStringLiteral("level raised"));
    // The user's chosen level stays 0 while the drawn symbol uses 3, which the note calls H.
    QCOMPARE(w.Code().ECLevel(), 0);
    w.Get<QSpinBox>("seLogoSize")->setValue(30);
    Choose(w, WriteLogo(dir, QStringLiteral("big.png"), "png"));
    // 30 % of the side is 9 % of the modules: more than L corrects.
    QCOMPARE(w.Code().ActualLevel(), 3);
    QCOMPARE(w.Get<QLabel>("lbLogoNote")->text(), QStringLiteral("Level raised to H for the logo"));
    const std::optional<TDecoded> decoded = DecodeImage(w.Picture());
    QVERIFY(decoded);
    QCOMPARE(decoded->Bytes, std::string("level raised"));
    // The decoder may not report a level; only a reported one is compared.
    if (!decoded->ECLevel.empty()) QCOMPARE(decoded->ECLevel, std::string("H"));
    // The user's level stays chosen.
    QCOMPARE(w.Get<TRadioGroup>("rgECLevel")->ItemIndex(), 0);
}

void TLogoTest::LogoTheSymbolCannotHoldLeavesNoOutput()
{
    TSettingsFolder settings;
    QTemporaryDir dir;
    TWindow w;
    QVERIFY(w.Show());
    // Only level L holds 7000 digits, and L cannot spare 30 % of the side.
    SetText(w, QString(7000, QLatin1Char('7')));
    w.Get<QSpinBox>("seLogoSize")->setValue(30);
    Choose(w, WriteLogo(dir, QStringLiteral("big.png"), "png"));
    const QString note = w.Get<QLabel>("lbLogoNote")->text();
    QVERIFY2(note.contains(QLatin1String("does not fit")), qPrintable(note));
    // Status(1) reports that there is no picture, and saving, copying and printing are all
    // disabled.
    QVERIFY2(w.Status(1).startsWith(QLatin1String("No picture")), qPrintable(w.Status(1)));
    for (const char* action : {"acSave", "acCopy", "acPrint"}) QVERIFY2(!w.Get<QAction>(action)->isEnabled(), action);
    // Ctrl+S on the refused picture opens no save dialog.
    QVERIFY(w.Activate());
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.Dialogs->SaveRequests.empty());

    // Removing the logo makes the text fit again: saving returns, the note clears, and the symbol
    // decodes.
    w.Get<QPushButton>("btLogoRemove")->click();
    QVERIFY(w.Get<QAction>("acSave")->isEnabled());
    QCOMPARE(w.Get<QLabel>("lbLogoNote")->text(), QString());
    CheckDecodesTo(w, std::string(7000, '7'));
}

void TLogoTest::SettingsKeepPathAndSize()
{
    TSettingsFolder settings;
    QTemporaryDir dir;
    const QString path = WriteLogo(dir, QStringLiteral("kept.png"), "png");
    {
        // A file from before logos: none, at the default size.
        QFile file(GetSettingsFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[QR]\r\nZoom=4\r\n");
    }
    {
        TWindow w;
        QVERIFY(w.Show());
        QVERIFY(!w.Code().HasLogo());
        // No LogoSize key gives the default 20 while the stored Zoom is still read.
        QCOMPARE(w.Get<QSpinBox>("seLogoSize")->value(), 20);
        QCOMPARE(w.Code().Zoom(), 4);
        Choose(w, path);
        w.Get<QSpinBox>("seLogoSize")->setValue(24);
        // Closing the window writes the settings the next window starts from.
        w.Window->close();
    }
    TWindow w;
    QVERIFY(w.Show());
    SetText(w, QStringLiteral("round trip"));
    QVERIFY(w.Code().HasLogo());
    QCOMPARE(w.Code().LogoSize(), 24);
    QCOMPARE(w.Get<QSpinBox>("seLogoSize")->value(), 24);
    QCOMPARE(w.Get<QLabel>("lbLogoFile")->text(), QStringLiteral("kept.png"));
    QVERIFY(RedPixels(w.Picture()) > 20);
    CheckDecodesTo(w, "round trip");
    // Removed, it stays removed.
    w.Get<QPushButton>("btLogoRemove")->click();
    w.Window->close();
    TWindow again;
    QVERIFY(again.Show());
    QVERIFY(!again.Code().HasLogo());
    QCOMPARE(again.Get<QLabel>("lbLogoFile")->text(), QStringLiteral("No logo"));
}

void TLogoTest::MissingFileAtStartIsToldAndKept()
{
    TSettingsFolder settings;
    QTemporaryDir dir;
    // This path is never created, so the stored logo is missing at start.
    const QString path = dir.filePath(QStringLiteral("moved away.png"));
    {
        QFile file(GetSettingsFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The settings file stores the path as UTF-8 with CRLF endings.
        file.write("[QR]\r\nLogoFile=" + path.toUtf8() + "\r\nLogoSize=25\r\n");
    }
    TWindow w;
    QVERIFY(w.Show());
    SetText(w, QStringLiteral("no logo today"));
    // The label may carry zero-width break points; the tooltip is the plain text.
    const QString note = w.Get<QLabel>("lbLogoNote")->toolTip();
    QVERIFY2(note.contains(QLatin1String("missing")) && note.contains(QDir::toNativeSeparators(path)), qPrintable(note));
    QCOMPARE(w.Get<QLabel>("lbLogoFile")->text(), QStringLiteral("moved away.png"));
    QCOMPARE(w.Get<QSpinBox>("seLogoSize")->value(), 25);
    QVERIFY(!w.Code().HasLogo());
    // A missing logo at start is told in the note, not in an error dialog, and the symbol is drawn
    // without it.
    QVERIFY(w.Dialogs->Errors.empty());
    CheckDecodesTo(w, "no logo today");
    QVERIFY(w.Get<QAction>("acSave")->isEnabled());
    // On close the stored path and size must be written back unchanged, though the file is still
    // missing.
    w.Window->close();
    QFile file(GetSettingsFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("LogoFile=" + path.toUtf8() + "\r\n") && written.contains("LogoSize=25\r\n"),
             written.constData());
}

// Each test class builds its own executable, whose main runs every private slot, feeding each
// _data slot's rows to its test.
QTEST_MAIN(TLogoTest)
#include "LogoTest.moc"
