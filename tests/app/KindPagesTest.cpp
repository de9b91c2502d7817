// The pages of the later kinds (calendar event, payment) and the later
// choices of the contact and Wi-Fi pages, driven through their controls.
#include "app/SettingsFile.h"
#include "tests/app/WindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace {

// Page indices shared by the kind menu and the notebook stack: SelectKind takes them, and the
// stack's currentIndex reports the same number once a page is shown.
enum : int { kContactPage = 4, kWiFiPage = 7, kEventPage = 8, kPaymentPage = 9 };

// Replaces the whole settings file with the given text, so a window made afterwards reads nothing
// but these sections; comparing write's count with the size also catches a short write.
void WriteSettings(const QByteArray& text)
{
    QFile file(GetSettingsFileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

// Yields an empty array when the file cannot be opened, so a contains() check on it fails instead
// of matching stale text.
QByteArray ReadSettings()
{
    QFile file(GetSettingsFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps property lines in one VEVENT with CRLF endings; each passed line must already end in CRLF,
// since none is added between them.
std::string Event(const std::string& lines)
{
    return "BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n";
}

// The user's locale for the number fields, for the life of the object.
class TNumericLocale {
public:
    // LC_ALL overrides LANG and every other LC_ variable, so setting it alone fixes the numeric
    // locale; the old value is kept first so the destructor can put it back.
    explicit TNumericLocale(const char* name)
    {
        if (const char* value = std::getenv("LC_ALL")) FSaved = value;
        setenv("LC_ALL", name, 1);
    }
    // Restores the saved value, or removes the variable when it was unset before, so later tests
    // see the environment as it was.
    ~TNumericLocale()
    {
        if (FSaved)
            setenv("LC_ALL", FSaved->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // Copying is deleted so that only one object ever restores the variable.
    TNumericLocale(const TNumericLocale&) = delete;
    TNumericLocale& operator=(const TNumericLocale&) = delete;

private:
    // Empty when LC_ALL was unset at construction, which tells the destructor to unset it rather
    // than restore.
    std::optional<std::string> FSaved;
};

using TFill = std::function<void(TWindow&)>;

}  // namespace

// Registers TFill with the meta-type system so lambdas can travel through QTest data columns and
// QFETCH.
Q_DECLARE_METATYPE(TFill)

class TKindPagesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pagesReadBack_data();
    void pagesReadBack();
    void amountTakesTheLocaleComma();
    void paymentFixesLevelM();
    void paymentCapsTheVersion();
    void badFieldsSayWhy_data();
    void badFieldsSayWhy();
    void allDayShowsDatesOnly();
    void choicesSurviveARestart();
    void pagesNeverShownKeepTheirSettings();
    void storedPageOpens_data();
    void storedPageOpens();

private:
    // QtTest runs init before every test function and every data row, so each one gets a new
    // folder; assigning the new pointer destroys the previous folder.
    std::unique_ptr<TSettingsFolder> FConfig;
};

void TKindPagesTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    QVERIFY(FConfig->Dir.isValid());
}

// Each row names a page, a fill that works that page's controls, and the exact payload the code
// must then hold.
void TKindPagesTest::pagesReadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<TFill>("fill");
    QTest::addColumn<QByteArray>("payload");
    // Sets the picker's value directly instead of typing into its sections.
    const auto pickDate = [](TWindow& w, const char* picker, QDateTime value) {
        w.Get<QDateTimeEdit>(picker)->setDateTime(value);
    };
    // The single name field splits into family and given parts for N, and ORG backslash-escapes
    // the ; and , typed into the company.
    QTest::newRow("vCard") << int(kContactPage) << TFill([](TWindow& w) {
        Type(w.Get<QLineEdit>("edMeName"), QStringLiteral("Zoë Doe"));
        Type(w.Get<QLineEdit>("edMeCompany"), QStringLiteral("A;B,C"));
        w.Pick("cbContactFormat", QStringLiteral("vCard 3.0"));
    }) << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Zo\xC3\xAB;;;\r\nFN:Zo\xC3\xAB Doe\r\nORG:A\\;B\\,C\r\nEND:VCARD\r\n");
    // WPA3 is written as T:SAE, the ;, : and " in the SSID and password gain backslashes, and the
    // ticked box adds H:true before the closing ;;.
    QTest::newRow("hidden WPA3 network") << int(kWiFiPage) << TFill([](TWindow& w) {
        Type(w.Get<QLineEdit>("edWiFiSSID"), QStringLiteral("Café;1"));
        Type(w.Get<QLineEdit>("edWiFiPassword"), QStringLiteral("p:w\"x"));
        w.Pick("cbWiFiNetType", QStringLiteral("WPA3"));
        QTest::keyClick(w.Get<QCheckBox>("chbWiFiHidden"), Qt::Key_Space);
    }) << QByteArray("WIFI:S:Caf\xC3\xA9\\;1;T:SAE;P:p\\:w\\\"x;H:true;;");
    // The comma in the summary is escaped, the description's line break becomes the two characters
    // \n, and both times appear as plain local date-times with no zone suffix.
    QTest::newRow("timed event with an end") << int(kEventPage) << TFill([pickDate](TWindow& w) {
        Type(w.Get<QLineEdit>("edEvSummary"), QStringLiteral("Party, late"));
        pickDate(w, "dtEvStart", QDateTime(QDate(2026, 12, 24), QTime(18, 0)));
        QTest::keyClick(w.Get<QCheckBox>("chbEvEnd"), Qt::Key_Space);
        pickDate(w, "dtEvEnd", QDateTime(QDate(2026, 12, 24), QTime(23, 30)));
        Type(w.Get<QLineEdit>("edEvLocation"), QStringLiteral("Hall"));
        w.Get<QPlainTextEdit>("mEvDescription")->setPlainText(QStringLiteral("bring\nfood"));
    }) << QByteArray::fromStdString(Event("SUMMARY:Party\\, late\r\nDTSTART:20261224T180000\r\nDTEND:20261224T233000\r\n"
                                          "LOCATION:Hall\r\nDESCRIPTION:bring\\nfood\r\n"));
    // The end picker keeps a value while switched off; only a ticked end counts.
    QTest::newRow("event without an end") << int(kEventPage) << TFill([pickDate](TWindow& w) {
        // The end is set before the start but stays unticked, so no end-before-start check fires
        // and no DTEND line appears.
        Type(w.Get<QLineEdit>("edEvSummary"), QStringLiteral("Call"));
        pickDate(w, "dtEvStart", QDateTime(QDate(2026, 6, 1), QTime(8, 5)));
        pickDate(w, "dtEvEnd", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }) << QByteArray::fromStdString(Event("SUMMARY:Call\r\nDTSTART:20260601T080500\r\n"));
    // All-day drops the times, and the end is exclusive: a picked end of 2026-12-31 is written as
    // 20270101, the day after, which crosses into the next year.
    QTest::newRow("all-day event over the year's end") << int(kEventPage) << TFill([pickDate](TWindow& w) {
        Type(w.Get<QLineEdit>("edEvSummary"), QStringLiteral("Fair"));
        QTest::keyClick(w.Get<QCheckBox>("chbEvAllDay"), Qt::Key_Space);
        pickDate(w, "dtEvStart", QDateTime(QDate(2026, 12, 30), QTime(18, 0)));
        QTest::keyClick(w.Get<QCheckBox>("chbEvEnd"), Qt::Key_Space);
        pickDate(w, "dtEvEnd", QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    }) << QByteArray::fromStdString(Event("SUMMARY:Fair\r\nDTSTART;VALUE=DATE:20261230\r\nDTEND;VALUE=DATE:20270101\r\n"));
    // The IBAN is uppercased and loses its spaces, 7.5 becomes EUR7.50, and the reference loses
    // its spaces; with a reference the following text line is empty and the info line follows.
    QTest::newRow("payment with a reference") << int(kPaymentPage) << TFill([](TWindow& w) {
        Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("Zoë Müller"));
        Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("gb82 west 1234 5698 7654 32"));
        Type(w.Get<QLineEdit>("edPayBic"), QStringLiteral("BPOTBEB1"));
        Type(w.Get<QLineEdit>("edPayAmount"), QStringLiteral("7.5"));
        Type(w.Get<QLineEdit>("edPayPurpose"), QStringLiteral("GDDS"));
        Type(w.Get<QLineEdit>("edPayRemittance"), QStringLiteral("RF18 5390 0754 7034"));
        Type(w.Get<QLineEdit>("edPayInfo"), QStringLiteral("Thanks"));
    }) << QByteArray("BCD\n002\n1\nSCT\nBPOTBEB1\nZo\xC3\xAB M\xC3\xBCller\nGB82WEST12345698765432\nEUR7.50\nGDDS\n"
                     "RF18539007547034\n\nThanks");
    // The same field holds free text once the choice says so; never both lines.
    QTest::newRow("payment with a text") << int(kPaymentPage) << TFill([](TWindow& w) {
        // No BIC, amount or purpose is typed, so those lines stay empty, and with no info the
        // payload ends at the text line.
        Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("N"));
        Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("DE89370400440532013000"));
        Type(w.Get<QLineEdit>("edPayRemittance"), QStringLiteral("Invoice 7"));
        // The remittance is typed before the choice changes, so the pick itself must move the
        // value from the reference line to the text line.
        w.Pick("cbPayRemittance", QStringLiteral("Text"));
    }) << QByteArray("BCD\n002\n1\nSCT\n\nN\nDE89370400440532013000\n\n\n\nInvoice 7");
}

// Checks the exact bytes of the code first, then hands the same bytes to CheckDecodesTo, then
// calls CheckStatus.
void TKindPagesTest::pagesReadBack()
{
    QFETCH(int, kind);
    QFETCH(TFill, fill);
    QFETCH(QByteArray, payload);
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(kind);
    fill(w);
    QCOMPARE(QByteArray::fromStdString(w.Code().Data()), payload);
    CheckDecodesTo(w, payload.toStdString());
    CheckStatus(w);
}

void TKindPagesTest::amountTakesTheLocaleComma()
{
    // The guard lives until the function returns, so the window is both made and used under the
    // German locale.
    const TNumericLocale german("de_DE.UTF-8");
    // scripts/install-deps makes the locale; a skip would read as a pass.
    QVERIFY2(LocaleDecimalSeparator() == ',', "no de_DE.UTF-8 locale: run scripts/install-deps");
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(kPaymentPage);
    Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("N"));
    Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("DE89370400440532013000"));
    // The comma is read as the decimal mark, and the payload writes a point with two decimals:
    // 1234,5 gives EUR1234.50.
    Type(w.Get<QLineEdit>("edPayAmount"), QStringLiteral("1234,5"));
    CheckDecodesTo(w, "BCD\n002\n1\nSCT\n\nN\nDE89370400440532013000\nEUR1234.50");
}

// The user's level and UTF-8 declaration stay theirs: shown and stored again
// once another kind is chosen, and written to the file meanwhile.
void TKindPagesTest::paymentFixesLevelM()
{
    TWindow w;
    QVERIFY(w.Show());
    // Item 3 is chosen first, so that forcing the payment level visibly changes both the code and
    // the group.
    auto* level = w.Get<TRadioGroup>("rgECLevel");
    ClickItem(level, 3);
    QCOMPARE(int(w.Code().ECLevel()), 3);
    w.SelectKind(kPaymentPage);
    Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("Zoë"));
    Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("DE89370400440532013000"));
    // Once payment data is present the level reads 1 whatever the user chose, and the group is
    // shown on 1, disabled, with a tooltip.
    QCOMPARE(int(w.Code().ECLevel()), 1);
    QCOMPARE(level->ItemIndex(), 1);
    QVERIFY(!level->isEnabled());
    QVERIFY(!level->toolTip().isEmpty());
    // Accents, yet no declaration: the payment's own line says UTF-8.
    QVERIFY(!w.Code().DeclaresUtf8());
    QVERIFY(!w.Get<QAction>("mi_DeclareUtf8")->isEnabled());
    ClickItem(level, 0);  // a disabled group takes no click
    QCOMPARE(int(w.Code().ECLevel()), 1);
    // Decoding the rendered picture proves that the symbol itself carries no declaration ahead of
    // the payment's lines.
    const std::optional<TDecoded> decoded = DecodeImage(w.Picture());
    QVERIFY(decoded);
    QCOMPARE(QByteArray::fromStdString(decoded->Bytes),
             QByteArray("BCD\n002\n1\nSCT\n\nZo\xC3\xAB\nDE89370400440532013000"));
    QVERIFY(w.Window->close());
    // Closing writes the settings; the file keeps the user's level 3 and the declaration switched
    // on, not the values the payment forced, and the message prints the file on failure.
    QVERIFY2(ReadSettings().contains("ECLevel=3\r\n"), ReadSettings().constData());
    QVERIFY(ReadSettings().contains("DeclareUTF8=1\r\n"));

    // Leaving the payment kind restores level 3, re-enables the group and the menu action, and
    // turns the declaration back on.
    w.SelectKind(0);
    QCOMPARE(int(w.Code().ECLevel()), 3);
    QCOMPARE(level->ItemIndex(), 3);
    QVERIFY(level->isEnabled());
    QVERIFY(w.Code().DeclareUtf8());
    QVERIFY(w.Get<QAction>("mi_DeclareUtf8")->isEnabled());
}

// A minimal version above the payment cap withholds the symbol and says why;
// lowering it brings the symbol back.
void TKindPagesTest::paymentCapsTheVersion()
{
    TWindow w;
    QVERIFY(w.Show());
    // The combo index is the version minus one.
    w.Get<QComboBox>("cbMinVer")->setCurrentIndex(13);  // version 14
    w.SelectKind(kPaymentPage);
    Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("N"));
    Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("DE89370400440532013000"));
    // Above the cap the code holds no data, the second status panel names the limit, and saving is
    // disabled.
    QVERIFY(w.Code().Data().empty());
    QVERIFY2(w.Status(1).contains(QLatin1String("at most 13")), qPrintable(w.Status(1)));
    QVERIFY(!w.Get<QAction>("acSave")->isEnabled());
    w.Get<QComboBox>("cbMinVer")->setCurrentIndex(12);
    // Index 12 is version 13, the cap itself, so the symbol returns at exactly that version.
    QCOMPARE(w.Code().ActualVersion(), 13);
    CheckDecodesTo(w, "BCD\n002\n1\nSCT\n\nN\nDE89370400440532013000");
    // Other kinds take any minimum.
    w.Get<QComboBox>("cbMinVer")->setCurrentIndex(20);
    w.SelectKind(0);
    Type(w.Get<QPlainTextEdit>("Memo"), QStringLiteral("x"));
    QCOMPARE(w.Code().ActualVersion(), 21);
}

void TKindPagesTest::badFieldsSayWhy_data()
{
    // Each row gives a page, a fill that breaks one check, the object name of the label that must
    // turn red, the exact reason or an empty string when any reason will do, and a repair.
    QTest::addColumn<int>("kind");
    QTest::addColumn<TFill>("fill");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<TFill>("repair");
    QTest::newRow("IBAN check digits") << int(kPaymentPage) << TFill([](TWindow& w) {
        Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("N"));
        // The last digit is 3 where the valid IBAN of the payment read-back row ends in 2; the
        // repair deletes it and types 2.
        Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("GB82WEST12345698765433"));
    }) << QStringLiteral("lbPayIban") << QStringLiteral("not a valid IBAN") << TFill([](TWindow& w) {
        auto* iban = w.Get<QLineEdit>("edPayIban");
        QTest::keyClick(iban, Qt::Key_Backspace);
        Type(iban, QStringLiteral("2"));
    });
    // The reference's verdict shows on the one remittance label.
    QTest::newRow("reference check digits") << int(kPaymentPage) << TFill([](TWindow& w) {
        Type(w.Get<QLineEdit>("edPayName"), QStringLiteral("N"));
        Type(w.Get<QLineEdit>("edPayIban"), QStringLiteral("DE89370400440532013000"));
        // RF19 where the valid reference used earlier has RF18; switching the choice to Text makes
        // the same string free text, which carries no check digits.
        Type(w.Get<QLineEdit>("edPayRemittance"), QStringLiteral("RF19539007547034"));
    }) << QStringLiteral("lbPayRemittance") << QString() << TFill([](TWindow& w) {
        w.Pick("cbPayRemittance", QStringLiteral("Text"));
    });
    QTest::newRow("end before the start") << int(kEventPage) << TFill([](TWindow& w) {
        Type(w.Get<QLineEdit>("edEvSummary"), QStringLiteral("x"));
        w.Get<QDateTimeEdit>("dtEvStart")->setDateTime(QDateTime(QDate(2026, 12, 24), QTime(18, 0)));
        w.Get<QDateTimeEdit>("dtEvEnd")->setDateTime(QDateTime(QDate(2026, 12, 24), QTime(17, 0)));
        // The end is ticked only after both times are set, so ticking it is what starts the check
        // on 17:00 against 18:00; unticking it again repairs.
        QTest::keyClick(w.Get<QCheckBox>("chbEvEnd"), Qt::Key_Space);
    }) << QStringLiteral("lbEvEnd") << QString() << TFill([](TWindow& w) {
        QTest::keyClick(w.Get<QCheckBox>("chbEvEnd"), Qt::Key_Space);
    });
}

// A failed check turns its label red with the reason as its tooltip and in
// the status bar; a repaired field takes both back.
void TKindPagesTest::badFieldsSayWhy()
{
    QFETCH(int, kind);
    QFETCH(TFill, fill);
    QFETCH(QString, label);
    QFETCH(QString, reason);
    QFETCH(TFill, repair);
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(kind);
    fill(w);
    // Object names are plain ASCII, so the Latin-1 bytes serve for both lookups below.
    const QByteArray name = label.toLatin1();
    const QLabel* shown = w.Get<QLabel>(name.constData());
    QCOMPARE(w.TextColor(name.constData()), kRed);
    QVERIFY(w.Code().Data().empty());
    QVERIFY(!shown->toolTip().isEmpty());
    // An empty reason checks only that some tooltip exists.
    if (!reason.isEmpty()) QCOMPARE(shown->toolTip(), reason);
    QVERIFY2(w.Status(1).contains(shown->toolTip()), qPrintable(w.Status(1)));
    repair(w);
    QVERIFY(w.TextColor(name.constData()) != kRed);
    QVERIFY(shown->toolTip().isEmpty());
    QVERIFY(!w.Code().Data().empty());
    // After the repair whatever payload the page now builds must decode from the picture.
    CheckDecodesTo(w, w.Code().Data());
}

void TKindPagesTest::allDayShowsDatesOnly()
{
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(kEventPage);
    auto* start = w.Get<QDateTimeEdit>("dtEvStart");
    // Before all-day the start shows minutes and the end stays disabled because its box is
    // unticked.
    QVERIFY(start->displayedSections() & QDateTimeEdit::MinuteSection);
    QVERIFY(!w.Get<QDateTimeEdit>("dtEvEnd")->isEnabled());
    QTest::keyClick(w.Get<QCheckBox>("chbEvAllDay"), Qt::Key_Space);
    // Both pickers, including the still disabled end, switch to a date-only display.
    for (const char* name : {"dtEvStart", "dtEvEnd"}) {
        const auto sections = w.Get<QDateTimeEdit>(name)->displayedSections();
        QVERIFY(sections & QDateTimeEdit::DaySection);
        QVERIFY(!(sections & (QDateTimeEdit::HourSection | QDateTimeEdit::MinuteSection)));
    }
}

void TKindPagesTest::choicesSurviveARestart()
{
    {
        TWindow w;
        QVERIFY(w.Show());
        w.SelectKind(kContactPage);
        w.Pick("cbContactFormat", QStringLiteral("vCard 3.0"));
        w.SelectKind(kWiFiPage);
        QTest::keyClick(w.Get<QCheckBox>("chbWiFiHidden"), Qt::Key_Space);
        w.SelectKind(kPaymentPage);
        w.Pick("cbPayRemittance", QStringLiteral("Text"));
        w.SelectKind(kEventPage);
        QTest::keyClick(w.Get<QCheckBox>("chbEvAllDay"), Qt::Key_Space);
        QTest::keyClick(w.Get<QCheckBox>("chbEvEnd"), Qt::Key_Space);
        QVERIFY(w.Window->close());
    }
    const QByteArray file = ReadSettings();
    // Each section must appear with its keys in this order and CRLF endings; Format=1 and
    // Remittance=1 are the combo indices of vCard 3.0 and Text, as the checks after the restart
    // confirm.
    for (const char* section : {"[Contact]\r\nFormat=1\r\n", "[WiFi]\r\nHidden=1\r\n", "[Event]\r\nAllDay=1\r\nHasEnd=1\r\n",
                                "[Payment]\r\nRemittance=1\r\n"})
        QVERIFY2(file.contains(section), file.constData());
    TWindow w;
    QVERIFY(w.Show());
    // The restarted window opens on the event page, the last one chosen before closing.
    QCOMPARE(w.Get<QStackedWidget>("Notebook")->currentIndex(), int(kEventPage));
    QVERIFY(w.Get<QCheckBox>("chbEvAllDay")->isChecked());
    QVERIFY(w.Get<QCheckBox>("chbEvEnd")->isChecked());
    // The restored HasEnd tick enables the end picker on its own.
    QVERIFY(w.Get<QDateTimeEdit>("dtEvEnd")->isEnabled());
    QVERIFY(!(w.Get<QDateTimeEdit>("dtEvStart")->displayedSections() & QDateTimeEdit::HourSection));
    w.SelectKind(kContactPage);
    QCOMPARE(w.Get<QComboBox>("cbContactFormat")->currentIndex(), 1);
    w.SelectKind(kWiFiPage);
    QVERIFY(w.Get<QCheckBox>("chbWiFiHidden")->isChecked());
    w.SelectKind(kPaymentPage);
    QCOMPARE(w.Get<QComboBox>("cbPayRemittance")->currentIndex(), 1);
}

// Pages are built when first chosen; a run that never shows them writes
// their choices back as read, and the payload uses them before any is shown.
void TKindPagesTest::pagesNeverShownKeepTheirSettings()
{
    const QByteArray stored = "[Contact]\r\nFormat=1\r\n\r\n[WiFi]\r\nHidden=1\r\n\r\n"
                              "[Event]\r\nAllDay=1\r\nHasEnd=0\r\n\r\n[Payment]\r\nRemittance=1\r\n";
    // ActivePage=0 opens the first kind, so none of the later pages is ever built in the first
    // run.
    WriteSettings("[QR]\r\nActivePage=0\r\n\r\n" + stored);
    {
        TWindow w;
        QVERIFY(w.Show());
        // A missing control proves that its page was never built.
        for (const char* control : {"cbContactFormat", "chbWiFiHidden", "chbEvAllDay", "cbPayRemittance"})
            QVERIFY(!w.Window->findChild<QWidget*>(QLatin1String(control)));
        QVERIFY(w.Window->close());
    }
    // The stored sections come back byte for byte, blank-line separators included.
    QVERIFY2(ReadSettings().contains(stored), ReadSettings().constData());
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(kContactPage);
    Type(w.Get<QLineEdit>("edMeName"), QStringLiteral("Ann"));
    // The stored Format=1 makes the contact payload vCard 3.0 without touching the combo.
    QCOMPARE(w.Code().Data(), std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ann;;;;\r\nFN:Ann\r\nEND:VCARD\r\n"));
    w.SelectKind(kWiFiPage);
    Type(w.Get<QLineEdit>("edWiFiSSID"), QStringLiteral("n"));
    // The stored Hidden=1 adds H:true without the box being clicked.
    QCOMPARE(w.Code().Data(), std::string("WIFI:S:n;T:WEP;H:true;;"));
}

void TKindPagesTest::storedPageOpens_data()
{
    // Each row stores an ActivePage number and names the page index expected on screen and a field
    // that must be visible there.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("field");
    QTest::newRow("Wi-Fi, as before the later kinds") << 7 << 7 << QStringLiteral("edWiFiSSID");
    QTest::newRow("event") << 8 << 8 << QStringLiteral("edEvSummary");
    QTest::newRow("payment") << 9 << 9 << QStringLiteral("edPayName");
    // A stored index past the last kind falls back to page 0 and its memo.
    QTest::newRow("beyond the last kind") << 10 << 0 << QStringLiteral("Memo");
}

void TKindPagesTest::storedPageOpens()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(QString, field);
    // Only the QR section is written, so every other setting starts at its default.
    WriteSettings(QStringLiteral("[QR]\r\nActivePage=%1\r\n").arg(stored).toLatin1());
    TWindow w;
    QVERIFY(w.Show());
    // Menu, stack and caption must agree; the caption table is indexed by the shown page, not the
    // stored one.
    QCOMPARE(w.Get<QComboBox>("KindMenu")->currentIndex(), shown);
    QCOMPARE(w.Get<QStackedWidget>("Notebook")->currentIndex(), shown);
    QCOMPARE(w.Get<QComboBox>("KindMenu")->currentText(), QString::fromUtf8(kKindCaptions[shown]));
    // A visible field proves that the page was built and is the current one.
    QVERIFY(w.Window->findChild<QWidget*>(field)->isVisible());
}

QTEST_MAIN(TKindPagesTest)
#include "KindPagesTest.moc"
