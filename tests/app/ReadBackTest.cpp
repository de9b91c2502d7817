// Reading a received code back into the window: a picture opened, pasted or
// dropped fills the page of its kind, tells what could not be loaded, and
// one undo gives the form back. Pictures are drawn by our own encoder.
#include "app/QRDialog.h"
#include "component/QRCode.h"
#include "image/QtRaster.h"
#include "tests/app/WindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <memory>

// Registers TContentFields with Qt's type system, so opensEveryKind_data can use it as a data
// column and opensEveryKind can fetch it.
Q_DECLARE_METATYPE(TContentFields)

namespace {

// A symbol of `text` as a picture, `zoom` pixels per module.
QImage Symbol(const std::string& text, int level = 0, int zoom = 4)
{
    // Uses UTF-8 and declares it, so rows such as "Grüße" or an emoji round-trip as text. copy()
    // returns an independent QImage, so the result does not depend on the temporary bitmap it was
    // made from.
    TQRCode code;
    code.CodePage = TCodePage::ForName("UTF-8");
    code.SetDeclareUtf8(true);
    code.SetECLevel(static_cast<std::uint8_t>(level));
    code.SetZoom(zoom);
    code.SetData(text);
    return RasterImage(code.RenderBitmap()).copy();
}

int VersionOf(const std::string& text, int level)
{
    // Uses the same code page, declaration and level as Symbol, so the version it reports is the
    // one a picture from Symbol has; zoom does not change the version.
    TQRCode code;
    code.CodePage = TCodePage::ForName("UTF-8");
    code.SetDeclareUtf8(true);
    code.SetECLevel(static_cast<std::uint8_t>(level));
    code.SetData(text);
    // The render is what makes ActualVersion known, so the call is made even though its result is
    // dropped.
    code.RenderBitmap();
    return code.ActualVersion();
}

QByteArray FileBytes(const QString& path)
{
    // Returns an empty array if the file cannot be opened. Tests compare the bytes before and
    // after a read to prove that reading never writes to the picture.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Fixture for reading pictures back into the window; init and cleanup give every test function a
// new settings folder, window and signal spy, while Files lasts for the whole run and same-named
// files are overwritten.
class TReadBackTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensEveryKind_data();
    void opensEveryKind();
    void partsWithoutAFieldAreNamed();
    void unheldChoicesAreTold_data();
    void unheldChoicesAreTold();
    void noCode_data();
    void noCode();
    void undoRestoresTheForm();
    void ctrlZInATextFieldUndoesTyping();
    void pastesImageData();
    void pasteShortcutLeavesTextFieldsAlone();
    void dropsFileAndImageData();
    void largestOfSeveralCodes();
    void commandLinePicture_data();
    void commandLinePicture();

private:
    // Opens the file through File > Open Picture and waits for its read.
    void Open(const QString& path);
    // Saves into Files, where QImage::save picks the format from the suffix. A failed save ends
    // the whole run with qFatal rather than failing one test.
    QString Write(const QImage& image, const QString& name);
    // The status bar is where each read reports its level, version, parts not loaded and the
    // number of codes.
    QString Message() const { return W->Window->statusBar()->currentMessage(); }
    // Waits until exactly one more PictureRead than `before` has arrived.
    void WaitRead(int before);

    std::unique_ptr<TSettingsFolder> Settings;
    std::unique_ptr<TWindow> W;
    // Counts PictureRead emissions. Reads finish later than the call that starts them, so tests
    // wait on this count instead of checking at once.
    std::unique_ptr<QSignalSpy> Reads;
    QTemporaryDir Files;
};

void TReadBackTest::init()
{
    Settings = std::make_unique<TSettingsFolder>();
    W = std::make_unique<TWindow>();
    // The spy is made before the window is shown, so no read signal can be missed.
    Reads = std::make_unique<QSignalSpy>(W->Window.get(), &TQRDialog::PictureRead);
    QVERIFY(W->Show());
}

void TReadBackTest::cleanup()
{
    // The spy is released before the window whose signal it watches.
    Reads.reset();
    W.reset();
}

QString TReadBackTest::Write(const QImage& image, const QString& name)
{
    const QString path = Files.filePath(name);
    if (!image.save(path)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TReadBackTest::WaitRead(int before)
{
    // Polls the event loop for up to 20 seconds. If the count skips past before + 1, the
    // comparison fails after the timeout.
    QTRY_COMPARE_WITH_TIMEOUT(Reads->size(), before + 1, 20000);
}

void TReadBackTest::Open(const QString& path)
{
    // The count is taken before triggering, so a read that finishes quickly is still counted.
    const int before = static_cast<int>(Reads->size());
    // The queued path answers the next file dialog that the action opens.
    W->Dialogs->NextOpenFile.push_back(path);
    W->Get<QAction>("acOpenPicture")->trigger();
    WaitRead(before);
}

// Every kind we write comes back into its own page: the form then makes the
// very payload the picture held, and the level and version read are told.
void TReadBackTest::opensEveryKind_data()
{
    // kind is the KindMenu index, and level 0 to 3 indexes "LMQH" in the status check.
    QTest::addColumn<int>("kind");
    QTest::addColumn<TContentFields>("fields");
    QTest::addColumn<QString>("control");  // one field, looked at by name
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("level");
    // The memo is written with CRLF and expected back with LF only, as the editor shows it.
    QTest::newRow("text") << 0 << TContentFields{.Memo = "Grüße\r\n日本語"} << "Memo" << QStringLiteral("Grüße\n日本語") << 1;
    QTest::newRow("sms") << 1 << TContentFields{.SmsTel = "+15551234567", .SmsText = "Meet at 6"} << "edSmsTel"
                         << "+15551234567" << 0;
    QTest::newRow("phone") << 2 << TContentFields{.Phone = "+4930123456"} << "edPhone" << "+4930123456" << 2;
    QTest::newRow("email") << 3 << TContentFields{.EMail = "anna@example.org"} << "edEMail" << "anna@example.org" << 3;
    // The contact, wifi and event rows hold semicolons, commas, colons or backslashes, so escaping
    // and unescaping must round-trip.
    QTest::newRow("contact") << 4
                             << TContentFields{.MeName = "Doe;Jane", .MeCompany = "Acme, Inc.", .MePhone = "+15550100",
                                               .MeEmail = "jane@example.org", .MeAddr = "1 Main St",
                                               .MeWebsite = "https://example.org", .MeMemo = "Note: hi"}
                             << "edMeCompany" << "Acme, Inc." << 1;
    QTest::newRow("url") << 5 << TContentFields{.URL = "https://example.org/a?b=c"} << "edURL"
                         << "https://example.org/a?b=c" << 0;
    QTest::newRow("geo") << 6 << TContentFields{.Latitude = "52.52", .Longitude = "-13.405", .Altitude = "34"}
                         << "edLongitude" << "-13.405" << 0;
    QTest::newRow("wifi") << 7 << TContentFields{.WiFiSSID = "Cafe;Guest", .WiFiPassword = "se:cr\\et", .WiFiNetType = 1}
                          << "edWiFiSSID" << "Cafe;Guest" << 2;
    QTest::newRow("event") << 8
                           << TContentFields{.EvSummary = "Party; at home, 🎄", .EvStart = "2026-12-24T18:00",
                                             .EvEnd = "2026-12-24T23:30", .EvLocation = "Köln",
                                             .EvDescription = "Bring\r\nfood"}
                           << "edEvSummary" << "Party; at home, 🎄" << 0;
    // Start and end without a time make an all-day event.
    QTest::newRow("all-day event") << 8 << TContentFields{.EvSummary = "Holiday", .EvStart = "2026-12-25", .EvEnd = "2026-12-26"}
                                   << "edEvSummary" << "Holiday" << 2;
    QTest::newRow("payment") << 9
                             << TContentFields{.PayName = "Café Müller", .PayIban = "DE89370400440532013000",
                                               .PayBic = "COBADEFFXXX", .PayAmount = "12.50", .PayPurpose = "GDDS",
                                               .PayReference = "RF18539007547034", .PayInfo = "Danke"}
                             << "edPayIban" << "DE89370400440532013000" << 1;
    // Free remittance text in place of a reference; the check looks at the remittance field.
    QTest::newRow("payment with text") << 9
                                       << TContentFields{.PayName = "N", .PayIban = "DE89370400440532013000",
                                                         .PayRemittance = "Invoice 42"}
                                       << "edPayRemittance" << "Invoice 42" << 1;
}

void TReadBackTest::opensEveryKind()
{
    QFETCH(int, kind);
    QFETCH(TContentFields, fields);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(int, level);
    // Composed with the same decimal separator the form uses, so the reloaded form makes the very
    // same payload bytes compared below.
    const TPayload payload = ComposePayload(static_cast<TContentKind>(kind), fields, LocaleDecimalSeparator());
    QVERIFY(payload.Valid);
    const QString path = Write(Symbol(payload.Data, level), QStringLiteral("code.png"));
    const QByteArray bytes = FileBytes(path);

    Open(path);
    // The first error is shown only when there is one; reading front() of an empty list would be
    // undefined.
    QVERIFY2(W->Dialogs->Errors.empty(), qPrintable(W->Dialogs->Errors.empty() ? QString() : W->Dialogs->Errors.front()));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), kind);
    // Get takes a char pointer, so the control name is converted to Latin-1.
    QWidget* field = W->Get<QWidget>(control.toLatin1().constData());
    // Every row names a line edit except the text row, whose Memo is a plain text edit.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        QCOMPARE(edit->text(), value);
    else
        QCOMPARE(qobject_cast<QPlainTextEdit*>(field)->toPlainText(), value);
    // Code().Data() is what the filled form composes; matching the original payload proves the
    // whole round trip.
    QCOMPARE(QByteArray::fromStdString(W->Code().Data()), QByteArray::fromStdString(payload.Data));
    // For level 2 the letter is "LMQH"[2], 'Q', and the version comes from VersionOf with the same
    // text and level.
    QVERIFY2(Message().contains(QStringLiteral("level %1, version %2")
                                    .arg(QLatin1Char("LMQH"[level]))
                                    .arg(VersionOf(payload.Data, level))),
             qPrintable(Message()));
    QVERIFY2(!Message().contains(QLatin1String("not loaded")), qPrintable(Message()));
    // The picture file must be unchanged by the read.
    QCOMPARE(FileBytes(path), bytes);
}

// A vCard title and a mail subject have no place in our pages: the status
// names them, and Load as Text puts the whole text on the Text page.
void TReadBackTest::partsWithoutAFieldAreNamed()
{
    // TITLE has no field on the contact page, while N and TEL have.
    const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nTITLE:Engineer\r\nTEL:+15550100\r\nEND:VCARD\r\n";
    Open(Write(Symbol(card), QStringLiteral("card.png")));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 4);
    QCOMPARE(W->Get<QLineEdit>("edMePhone")->text(), QStringLiteral("+15550100"));
    // The status names the part that was left out.
    QVERIFY2(Message().contains(QLatin1String("not loaded: TITLE")), qPrintable(Message()));

    auto* asText = W->Get<QAction>("acLoadAsText");
    // Load as Text is offered after a load that left something out.
    QVERIFY(asText->isEnabled());
    asText->trigger();
    // The whole card goes to the Text page, and the action is disabled once used.
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 0);
    QCOMPARE(W->Get<QPlainTextEdit>("Memo")->toPlainText(), QString::fromStdString(card).replace("\r\n", "\n"));
    QVERIFY(!asText->isEnabled());
}

// Choices load into their controls; what a control cannot hold is told,
// never dropped quietly.
void TReadBackTest::unheldChoicesAreTold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("told");     // in the status; empty: nothing was left out
    QTest::addColumn<QStringList>("held");  // objectName=value of the controls that must hold the choice
    // T:SAE selects network type 3 and H:true checks the hidden box.
    QTest::newRow("wpa3 hidden") << "WIFI:S:Lab;T:SAE;P:secret;H:true;;" << 7 << QString()
                                 << QStringList{"cbWiFiNetType=3", "chbWiFiHidden=1"};
    // VERSION:3.0 selects contact format 1.
    QTest::newRow("vcard") << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nEND:VCARD\r\n" << 4 << QString()
                           << QStringList{"cbContactFormat=1"};
    // A start with a time and no DTEND leaves both the all-day and the end boxes unchecked.
    QTest::newRow("event") << "BEGIN:VEVENT\r\nSUMMARY:Party\r\nDTSTART:20261224T180000\r\nEND:VEVENT\r\n" << 8
                           << QString() << QStringList{"chbEvAllDay=0", "chbEvEnd=0"};
    // VALUE=DATE marks the start as a date only, so the event loads as all-day.
    QTest::newRow("all-day event") << "BEGIN:VEVENT\r\nSUMMARY:Party\r\nDTSTART;VALUE=DATE:20261224\r\nEND:VEVENT\r\n"
                                   << 8 << QString() << QStringList{"chbEvAllDay=1"};
    // The start has 30 seconds; the status must name the exact start, so the seconds are told
    // rather than lost.
    QTest::newRow("event in seconds") << "BEGIN:VEVENT\r\nSUMMARY:P\r\nDTSTART:20261224T180030\r\nEND:VEVENT\r\n" << 8
                                      << "the exact start 2026-12-24T18:00:30" << QStringList{};
    // The text after the amount and two empty lines is expected to select remittance mode 1.
    QTest::newRow("payment text") << "BCD\n002\n1\nSCT\n\nN\nDE89370400440532013000\nEUR1.00\n\n\nThanks" << 9
                                  << QString() << QStringList{"cbPayRemittance=1"};
}

void TReadBackTest::unheldChoicesAreTold()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, told);
    QFETCH(QStringList, held);
    Open(Write(Symbol(text.toStdString()), QStringLiteral("code.png")));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), kind);
    if (told.isEmpty())
        QVERIFY2(!Message().contains(QStringLiteral("not loaded")), qPrintable(Message()));
    else
        QVERIFY2(Message().contains(told), qPrintable(Message()));
    // Each entry splits at '='; "chbWiFiHidden=1" gives the name chbWiFiHidden and the value 1. A
    // combo box is checked by index, anything else as a check box.
    for (const QString& pair : held) {
        const QString name = pair.section('=', 0, 0);
        const int value = pair.section('=', 1).toInt();
        if (auto* box = W->Window->findChild<QComboBox*>(name))
            QCOMPARE(box->currentIndex(), value);
        else
            QCOMPARE(int(W->Get<QCheckBox>(name.toLatin1().constData())->isChecked()), value);
    }
    if (kind == 0) QCOMPARE(W->Get<QPlainTextEdit>("Memo")->toPlainText(), QString(text).replace("\r\n", "\n"));
}

void TReadBackTest::noCode_data()
{
    QTest::addColumn<QByteArray>("bytes");  // empty: a white picture
    QTest::addColumn<QString>("message");
    // A null QByteArray makes noCode draw a white picture; QByteArray("") below is empty but not
    // null, so it writes a zero-byte file.
    QTest::newRow("no code") << QByteArray() << "No QR Code found in picture";
    // The unreadable rows expect the message followed by ": " and more; startsWith checks only
    // that prefix.
    QTest::newRow("zero bytes") << QByteArray("") << "No QR Code found in picture: ";
    // The explicit size keeps the embedded zero bytes, where the C-string constructor would stop
    // at the first one.
    QTest::newRow("damaged png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "No QR Code found in picture: ";
    QTest::newRow("drawing") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") << "No QR Code found in picture: ";
}

void TReadBackTest::noCode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // The path has no suffix, so the raw rows test reading without a name hint. The white picture
    // needs ".png", as QImage::save picks the format from the suffix.
    QString path = Files.filePath(QStringLiteral("picture"));
    if (bytes.isNull()) {
        QImage white(200, 200, QImage::Format_RGB32);
        white.fill(Qt::white);
        path = Write(white, QStringLiteral("picture.png"));
        // The saved bytes replace the null array, so the final comparison has something to
        // compare.
        bytes = FileBytes(path);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The form is filled first, so a failed read must leave it as typed and offer no undo.
    Type(W->Get<QPlainTextEdit>("Memo"), QStringLiteral("mine"));
    Open(path);
    // Exactly one error dialog per failed read.
    QCOMPARE(W->Dialogs->Errors.size(), std::size_t(1));
    QVERIFY2(W->Dialogs->Errors.front().startsWith(message), qPrintable(W->Dialogs->Errors.front()));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 0);
    QCOMPARE(W->Get<QPlainTextEdit>("Memo")->toPlainText(), QStringLiteral("mine"));
    QVERIFY(!W->Get<QAction>("acUndoLoad")->isEnabled());
    QCOMPARE(FileBytes(path), bytes);
}

// Ctrl+Z outside the text fields gives back the kind and every field as
// they were, the URL standard included; a second Ctrl+Z does nothing more.
void TReadBackTest::undoRestoresTheForm()
{
    // URL standard 2 and a typed URL are set first, to see whether undo gives back a field on a
    // page other than the one loaded.
    W->SelectKind(5);
    Type(W->Get<QLineEdit>("edURL"), QStringLiteral("example.org"));
    ClickItem(W->Get<TRadioGroup>("URLStandard"), 2);
    W->SelectKind(7);
    Type(W->Get<QLineEdit>("edWiFiSSID"), QStringLiteral("Home"));

    Open(Write(Symbol("WIFI:S:Cafe;T:WPA;P:secret;;"), QStringLiteral("wifi.png")));
    QCOMPARE(W->Get<QLineEdit>("edWiFiSSID")->text(), QStringLiteral("Cafe"));
    // The second load replaces the form that the first load made, and resets the URL standard to
    // 0.
    Open(Write(Symbol("https://example.com/"), QStringLiteral("url.png")));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 5);
    QCOMPARE(W->Get<TRadioGroup>("URLStandard")->ItemIndex(), 0);

    QVERIFY(W->Activate());
    W->Get<QComboBox>("KindMenu")->setFocus();
    // With focus outside any text field, Ctrl+Z undoes the last load rather than typing.
    QTest::keyClick(W->Get<QComboBox>("KindMenu"), Qt::Key_Z, Qt::ControlModifier);
    // Back to the form before the second load, which was the first load's.
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 7);
    QCOMPARE(W->Get<QLineEdit>("edWiFiSSID")->text(), QStringLiteral("Cafe"));
    QCOMPARE(W->Get<QLineEdit>("edURL")->text(), QStringLiteral("example.org"));
    QCOMPARE(W->Get<TRadioGroup>("URLStandard")->ItemIndex(), 2);
    // Only one load can be undone; after it the action is disabled and a second Ctrl+Z changes
    // nothing.
    QVERIFY(!W->Get<QAction>("acUndoLoad")->isEnabled());
    QTest::keyClick(W->Get<QComboBox>("KindMenu"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(W->Get<QLineEdit>("edWiFiSSID")->text(), QStringLiteral("Cafe"));

    // The symbol is made again from the form given back.
    const std::string before = W->Code().Data();
    Open(Write(Symbol("tel:+15550100"), QStringLiteral("tel.png")));
    // "tel:" is read as a phone number and the form writes it back as "TEL:".
    QCOMPARE(W->Code().Data(), std::string("TEL:+15550100"));
    // The menu action undoes a load just as Ctrl+Z does.
    W->Get<QAction>("acUndoLoad")->trigger();
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 7);
    // The symbol is drawn again from the restored fields, so its data equals the data before the
    // load.
    QCOMPARE(W->Code().Data(), before);
}

void TReadBackTest::ctrlZInATextFieldUndoesTyping()
{
    Open(Write(Symbol("WIFI:S:Cafe;T:WPA;P:secret;;"), QStringLiteral("wifi.png")));
    QVERIFY(W->Activate());
    auto* ssid = W->Get<QLineEdit>("edWiFiSSID");
    ssid->setFocus();
    // end(false) moves the cursor to the end without selecting, so the X is appended to "Cafe".
    ssid->end(false);
    Type(ssid, QStringLiteral("X"));
    // In a text field Ctrl+Z undoes only the typing, and the load undo stays available.
    QTest::keyClick(ssid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ssid->text(), QStringLiteral("Cafe"));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 7);
    QVERIFY(W->Get<QAction>("acUndoLoad")->isEnabled());
}

void TReadBackTest::pastesImageData()
{
    QApplication::clipboard()->setImage(Symbol("geo:52.52,13.405"));
    QVERIFY(W->Activate());
    W->Get<QComboBox>("KindMenu")->setFocus();
    const int before = static_cast<int>(Reads->size());
    // With focus on the combo box, not a text field, Ctrl+V reads the clipboard picture.
    QTest::keyClick(W->Get<QComboBox>("KindMenu"), Qt::Key_V, Qt::ControlModifier);
    WaitRead(before);
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 6);
    QCOMPARE(W->Get<QLineEdit>("edLatitude")->text(), QStringLiteral("52.52"));
    QVERIFY2(Message().contains(QLatin1String("pasted picture")), qPrintable(Message()));
}

// In a text field Ctrl+V pastes text; Ctrl+Shift+V still reads the picture.
void TReadBackTest::pasteShortcutLeavesTextFieldsAlone()
{
    // setMimeData passes ownership of the object to the clipboard, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("typed"));
    data->setImageData(Symbol("tel:+15550100"));
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(W->Activate());
    auto* memo = W->Get<QPlainTextEdit>("Memo");
    memo->setFocus();
    // The memo takes Ctrl+V as text and no read starts.
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("typed"));
    QCOMPARE(Reads->size(), 0);
    // Ctrl+Shift+V reads the picture even from a text field; the count was 0, so the wait is for
    // the first read.
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    WaitRead(0);
    // "tel:" loads onto page 2, the phone page.
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 2);
}

void TReadBackTest::dropsFileAndImageData()
{
    // Sends the enter and drop events straight to the window, which handles them at once; the read
    // itself still finishes later, so the helper waits for it.
    const auto drop = [this](QMimeData* data) {
        const int before = static_cast<int>(Reads->size());
        const QPoint at = W->Window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W->Window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W->Window.get(), &dropped);
        WaitRead(before);
    };
    QMimeData file;
    // A dropped file arrives as a local file URL, and the window opens it as File > Open does.
    file.setUrls({QUrl::fromLocalFile(Write(Symbol("mailto:anna@example.org"), QStringLiteral("mail.png")))});
    drop(&file);
    QCOMPARE(W->Get<QLineEdit>("edEMail")->text(), QStringLiteral("anna@example.org"));

    QMimeData image;
    image.setImageData(Symbol("SMSTO:+15550100:hi"));
    drop(&image);
    QCOMPARE(W->Get<QLineEdit>("edSmsTel")->text(), QStringLiteral("+15550100"));

    // Text is no picture: the window does not take it.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted, so it is reset first; only then does an accepted state
    // afterwards mean the window took the drag.
    enter.setAccepted(false);
    QApplication::sendEvent(W->Window.get(), &enter);
    QVERIFY(!enter.isAccepted());
}

void TReadBackTest::largestOfSeveralCodes()
{
    // The URL symbol uses zoom 6 and the phone symbol zoom 3, so the URL is the larger of the two;
    // the canvas is as tall as the larger one.
    const QImage small = Symbol("tel:+15550100", 0, 3);
    const QImage large = Symbol("https://example.org/", 0, 6);
    QImage both(small.width() + large.width(), large.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, small);
        painter.drawImage(small.width(), 0, large);
    }
    // BMP is written here to read a format other than PNG.
    Open(Write(both, QStringLiteral("two.bmp")));
    QCOMPARE(W->Get<QComboBox>("KindMenu")->currentIndex(), 5);
    QCOMPARE(W->Get<QLineEdit>("edURL")->text(), QStringLiteral("https://example.org/"));
    // The status also reports how many codes were found.
    QVERIFY2(Message().contains(QLatin1String("2 codes in the picture")), qPrintable(Message()));
}


// "ovistrel FILE" and "Open With": the first argument that is no option (Qt
// has taken its own out) is the picture, and it loads as File > Open does.
void TReadBackTest::commandLinePicture_data()
{
    // opens says whether PictureArgument should return the written picture's path.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no argument") << QStringList{"ovistrel"} << false;
    QTest::newRow("a picture") << QStringList{"ovistrel", "PICTURE"} << true;
    // The option is skipped, the first other argument is the picture, and later ones are ignored.
    QTest::newRow("after an option") << QStringList{"ovistrel", "--unknown", "PICTURE", "other.png"} << true;
    // Only an option and an empty argument: no picture is chosen.
    QTest::newRow("options only") << QStringList{"ovistrel", "-x", ""} << false;
}

void TReadBackTest::commandLinePicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    const std::string url = "https://example.org/from-the-command-line";
    const QString path = Write(Symbol(url), QStringLiteral("argument.png"));
    // The placeholder becomes the path of the picture just written.
    arguments.replaceInStrings(QStringLiteral("PICTURE"), path);

    // PictureArgument is a static function, checked apart from the window.
    const QString picture = TQRDialog::PictureArgument(arguments);
    QCOMPARE(picture, opens ? path : QString());
    // Rows that choose no picture stop after the check.
    if (!opens) return;
    const int before = static_cast<int>(Reads->size());
    W->Window->OpenPicture(picture);
    WaitRead(before);
    // The loaded form must make the same data the picture held.
    QCOMPARE(QByteArray::fromStdString(W->Code().Data()), QByteArray::fromStdString(url));
}

// QTEST_MAIN runs every private slot in turn, calling init before and cleanup after each one.
QTEST_MAIN(TReadBackTest)
#include "ReadBackTest.moc"
