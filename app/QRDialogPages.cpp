// The window's content pages, one per kind, each built the first time its
// kind is chosen.
#include "app/QRDialog.h"

#include "app/FormRows.h"
#include "app/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Form;

void TQRDialog::BuildTextPage(QWidget* page)
{
    // The memo is the page's only widget and fills it edge to edge; Tab moves focus out of it
    // instead of typing a tab character.
    Memo = Named<QPlainTextEdit>("Memo");
    Memo->setTabChangesFocus(true);
    Memo->setAccessibleName(tr("Text"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);
}

void TQRDialog::BuildSmsPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    lbSmsTel = Label("lbSmsTel", tr("* Phone &number :"));
    edSmsTel = Edit("edSmsTel", 20);
    AddRow(grid, lbSmsTel, edSmsTel);
    mSmsText = Named<QPlainTextEdit>("mSmsText");
    mSmsText->setTabChangesFocus(true);
    // Enter must not break the message into lines (pasted breaks stay).
    mSmsText->installEventFilter(this);
    // The caption sits on its own row above the message, and both span the two grid columns so the
    // message gets the page's full width.
    auto* message = Label("edSmsText", tr("Me&ssage :"), Qt::AlignLeft);
    Name(message, mSmsText);
    grid->addWidget(message, NextRow(grid), 0, 1, 2);
    grid->addWidget(mSmsText, NextRow(grid), 0, 1, 2);
}

// A single required row; EndPage is called after it, as on the other grid pages except the SMS
// one.
void TQRDialog::BuildPhonePage(QWidget* page)
{
    auto* grid = PageGrid(page);
    lbPhone = Label("lbPhone", tr("* Phone &number :"));
    edPhone = Edit("edPhone", 20);
    AddRow(grid, lbPhone, edPhone);
    EndPage(grid);
}

void TQRDialog::BuildEmailPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    lbEmail = Label("lbEmail", tr("* Email &address :"));
    edEMail = Edit("edEMail");
    AddRow(grid, lbEmail, edEMail);
    EndPage(grid);
}

void TQRDialog::BuildContactPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    // A vertical spacing of one keeps the eight rows of this page (seven fields plus the card
    // format) compact.
    grid->setVerticalSpacing(1);
    lbMeName = Label("lbMeName", tr("* &Name :"));
    lbMePhone = Label("lbMePhone", tr("Phone n&umber :"));
    lbMeEmail = Label("lbMeEmail", tr("Em&ail :"));
    edMeName = Edit("edMeName");
    edMeCompany = Edit("edMeCompany");
    edMePhone = Edit("edMePhone", 20);
    edMeEmail = Edit("edMeEmail");
    edMeAddr = Edit("edMeAddr");
    edMeWebsite = Edit("edMeWebsite");
    edMeMemo = Edit("edMeMemo");
    AddRow(grid, lbMeName, edMeName);
    AddRow(grid, Label("lbMeCompany", tr("Compan&y :")), edMeCompany);
    AddRow(grid, lbMePhone, edMePhone);
    AddRow(grid, lbMeEmail, edMeEmail);
    AddRow(grid, Label("lbMeAddr", tr("&Street address :")), edMeAddr);
    AddRow(grid, Label("lbMeWebsite", tr("&Website :")), edMeWebsite);
    AddRow(grid, Label("lbMeMemo", tr("&Memo :")), edMeMemo);
    cbContactFormat = Named<QComboBox>("cbContactFormat");
    cbContactFormat->addItems({tr("MECARD"), tr("vCard 3.0")});
    cbContactFormat->setToolTip(tr("MECARD is short; vCard 3.0 is read by more phones"));
    // FContactFormat holds the choice: the combo starts from it, and the lambda writes each change
    // back, so the field keeps the format the user last picked.
    cbContactFormat->setCurrentIndex(FContactFormat);
    connect(cbContactFormat, &QComboBox::currentIndexChanged, this,
            [this] { FContactFormat = cbContactFormat->currentIndex(); });
    // The stretch after the combo keeps it at its natural width instead of filling column 1.
    auto* format = new QHBoxLayout;
    format->addWidget(cbContactFormat);
    format->addStretch(1);
    auto* lbContactFormat = Label("lbContactFormat", tr("Car&d format :"));
    Name(lbContactFormat, cbContactFormat);
    // The caption goes in column 0 and the combo's layout in column 1 of one shared row, so it
    // lines up with the edits above.
    const int formatRow = NextRow(grid);
    grid->addWidget(lbContactFormat, formatRow, 0);
    grid->addLayout(format, formatRow, 1);
    EndPage(grid);
}

void TQRDialog::BuildUrlPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    lbURL = Label("lbURL", tr("* &URL :"), Qt::AlignLeft);
    edURL = Edit("edURL");
    AddRow(grid, lbURL, edURL);
    btWWW = Named<QPushButton>("btWWW", tr("&www."));
    btCom = Named<QPushButton>("btCom", tr(".co&m"));
    btWWW->setAccessibleName(tr("Insert www."));
    btCom->setAccessibleName(tr("Append .com"));
    connect(btWWW, &QPushButton::clicked, this, &TQRDialog::btWWWClick);
    connect(btCom, &QPushButton::clicked, this, &TQRDialog::btComClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btWWW);
    buttons->addWidget(btCom);
    buttons->addStretch(1);
    // The buttons sit in column 1 only, under the URL edit they change.
    grid->addLayout(buttons, NextRow(grid), 1);
    URLStandard = Named<TRadioGroup>("URLStandard", tr("&Standard"),
                                     QStringList{tr("As Is"), tr("NTT DoCoMo: HTTP"), tr("NTT DoCoMo: HTTPS")}, 1);
    // The group's item index is stored as the standard, so its items must stay in step with
    // kUrlStandardCount; the assert checks this only in debug builds.
    Q_ASSERT(URLStandard->Count() == kUrlStandardCount);
    // The standard is kept apart from the control, which exists only once
    // the page has been shown; connected before the payload's rebuild.
    URLStandard->SetItemIndex(FUrlStandard);
    connect(URLStandard, &TRadioGroup::Click, this, [this] { FUrlStandard = URLStandard->ItemIndex(); });
    grid->addWidget(URLStandard, NextRow(grid), 0, 1, 2);
    EndPage(grid);
}

void TQRDialog::BuildGeoPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    lbLatitude = Label("lbLatitude", tr("* L&atitude :"));
    lbLongitude = Label("lbLongitude", tr("* Lo&ngitude :"));
    lbAltitude = Label("lbAltitude", tr("Altit&ude :"));
    edLatitude = Edit("edLatitude");
    edLongitude = Edit("edLongitude");
    edAltitude = Edit("edAltitude");
    AddRow(grid, lbLatitude, edLatitude);
    AddRow(grid, lbLongitude, edLongitude);
    AddRow(grid, lbAltitude, edAltitude);
    EndPage(grid);
}

void TQRDialog::BuildWiFiPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    lbWiFiSSID = Label("lbWiFiSSID", tr("* &SSID :"));
    edWiFiSSID = Edit("edWiFiSSID");
    edWiFiPassword = Edit("edWiFiPassword");
    // No handler is connected here, so the combo itself holds the chosen network type.
    cbWiFiNetType = Named<QComboBox>("cbWiFiNetType");
    // Item order = TWiFiNetType.
    cbWiFiNetType->addItems({tr("WEP"), tr("WPA"), tr("No encryption"), tr("WPA3")});
    cbWiFiNetType->setCurrentIndex(0);
    AddRow(grid, lbWiFiSSID, edWiFiSSID);
    AddRow(grid, Label("lbWiFiPassword", tr("Pass&word :")), edWiFiPassword);
    auto* netType = new QHBoxLayout;
    netType->addWidget(cbWiFiNetType);
    netType->addStretch(1);
    auto* lbWiFiNetType = Label("lbWiFiNetType", tr("&Network Type :"));
    Name(lbWiFiNetType, cbWiFiNetType);
    const int netRow = NextRow(grid);
    grid->addWidget(lbWiFiNetType, netRow, 0);
    grid->addLayout(netType, netRow, 1);
    // Short: a long caption here widened the whole option panel.
    chbWiFiHidden = Named<QCheckBox>("chbWiFiHidden", tr("Hi&dden network"));
    chbWiFiHidden->setToolTip(tr("The network does not broadcast its name"));
    // Same pattern as the other kept options: the box starts from FWiFiHidden and every toggle
    // writes back to it.
    chbWiFiHidden->setChecked(FWiFiHidden);
    connect(chbWiFiHidden, &QCheckBox::toggled, this, [this](bool on) { FWiFiHidden = on; });
    grid->addWidget(chbWiFiHidden, NextRow(grid), 1);
    EndPage(grid);
}

void TQRDialog::BuildEventPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    grid->setVerticalSpacing(1);
    lbEvSummary = Label("lbEvSummary", tr("* Su&mmary :"));
    lbEvStart = Label("lbEvStart", tr("* &Start :"));
    lbEvEnd = Label("lbEvEnd", tr("E&nd :"));
    edEvSummary = Edit("edEvSummary");
    chbEvAllDay = Named<QCheckBox>("chbEvAllDay", tr("All da&y"));
    // Starts at the next full hour; the end an hour later when switched on.
    const QDateTime now = QDateTime::currentDateTime();
    // The current time is cut to its whole hour before the offsets: at 14:37 start is 14:00, so
    // the start picker shows 15:00 and the end 16:00; at 23:20 both carry into the next day, 00:00
    // and 01:00.
    const QDateTime start(now.date(), QTime(now.time().hour(), 0));
    dtEvStart = Named<QDateTimeEdit>("dtEvStart", start.addSecs(3600));
    dtEvEnd = Named<QDateTimeEdit>("dtEvEnd", start.addSecs(2 * 3600));
    for (QDateTimeEdit* picker : {dtEvStart, dtEvEnd}) picker->setCalendarPopup(true);
    chbEvEnd = Named<QCheckBox>("chbEvEnd");
    chbEvEnd->setToolTip(tr("The event has an end"));
    chbEvEnd->setAccessibleName(tr("Has an end"));
    // Both boxes are checked before their handlers are connected, so this does not fire them; the
    // matching state is applied by hand once the layout is done.
    chbEvEnd->setChecked(FEvHasEnd);
    chbEvAllDay->setChecked(FEvAllDay);
    // Turning the end off disables its picker, but FEvHasEnd records whether the event has an end
    // at all.
    connect(chbEvEnd, &QCheckBox::toggled, this, [this](bool on) {
        FEvHasEnd = on;
        dtEvEnd->setEnabled(on);
    });
    // EventAllDayChange reads FEvAllDay, so the field must be set before the call.
    connect(chbEvAllDay, &QCheckBox::toggled, this, [this](bool on) {
        FEvAllDay = on;
        EventAllDayChange();
    });
    edEvLocation = Edit("edEvLocation");
    mEvDescription = Named<QPlainTextEdit>("mEvDescription");
    mEvDescription->setTabChangesFocus(true);
    AddRow(grid, lbEvSummary, edEvSummary);
    AddRow(grid, lbEvStart, dtEvStart);
    auto* end = new QHBoxLayout;
    end->addWidget(chbEvEnd);
    end->addWidget(dtEvEnd, 1);
    // The End caption's mnemonic leads to the check box; the picker next to it takes its
    // accessible name from the caption's text instead.
    lbEvEnd->setBuddy(chbEvEnd);
    dtEvEnd->setAccessibleName(Caption(lbEvEnd->text()));
    const int endRow = NextRow(grid);
    grid->addWidget(lbEvEnd, endRow, 0);
    grid->addLayout(end, endRow, 1);
    grid->addWidget(chbEvAllDay, NextRow(grid), 1);
    AddRow(grid, Label("lbEvLocation", tr("Loc&ation :")), edEvLocation);
    auto* description = Label("lbEvDescription", tr("&Description :"), Qt::AlignLeft);
    Name(description, mEvDescription);
    grid->addWidget(description, NextRow(grid), 0, 1, 2);
    grid->addWidget(mEvDescription, NextRow(grid), 0, 1, 2);
    // These two lines bring the pickers in line with the stored flags, since the toggled handlers
    // were not run for the initial setChecked calls.
    dtEvEnd->setEnabled(FEvHasEnd);
    EventAllDayChange();
    // Tab goes the way the page reads, not the way it was built.
    TabInOrder({edEvSummary, dtEvStart, chbEvEnd, dtEvEnd, chbEvAllDay, edEvLocation, mEvDescription});
}

// Uses the default locale's short date format when the event is all day, else its short
// date-and-time format, and applies the result to both pickers; the pickers must exist, so this
// runs only once the event page has been built.
void TQRDialog::EventAllDayChange()
{
    const QLocale locale;
    QString format = FEvAllDay ? locale.dateFormat(QLocale::ShortFormat) : locale.dateTimeFormat(QLocale::ShortFormat);
    // Short formats may cut the year to two digits; a picker needs all four.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    for (QDateTimeEdit* picker : {dtEvStart, dtEvEnd}) picker->setDisplayFormat(format);
}

void TQRDialog::BuildPaymentPage(QWidget* page)
{
    auto* grid = PageGrid(page);
    // Spacing of one again, as this page has eight rows plus a note.
    grid->setVerticalSpacing(1);
    lbPayName = Label("lbPayName", tr("* Beneficiar&y :"));
    lbPayIban = Label("lbPayIban", tr("* IB&AN :"));
    lbPayBic = Label("lbPayBic", tr("Bank co&de (BIC) :"));
    lbPayAmount = Label("lbPayAmount", tr("Amo&unt (EUR) :"));
    lbPayPurpose = Label("lbPayPurpose", tr("Purpo&se code :"));
    lbPayRemittance = Label("lbPayRemittance", tr("Re&mittance :"));
    lbPayInfo = Label("lbPayInfo", tr("I&nformation :"));
    edPayName = Edit("edPayName", 70);
    edPayIban = Edit("edPayIban");
    edPayBic = Edit("edPayBic");
    edPayAmount = Edit("edPayAmount");
    edPayPurpose = Edit("edPayPurpose", 4);
    edPayInfo = Edit("edPayInfo", 70);
    edPayInfo->setToolTip(tr("Shown to the payer, not sent with the payment"));
    // One remittance only: the choice says what the one field holds.
    cbPayRemittance = Named<QComboBox>("cbPayRemittance");
    cbPayRemittance->addItems({tr("Creditor reference"), tr("Text")});
    // FPayRemittanceKind holds the remittance kind: the combo starts from it and every change is
    // written back to it.
    cbPayRemittance->setCurrentIndex(FPayRemittanceKind);
    edPayRemittance = Edit("edPayRemittance", 140);
    connect(cbPayRemittance, &QComboBox::currentIndexChanged, this,
            [this] { FPayRemittanceKind = cbPayRemittance->currentIndex(); });
    AddRow(grid, lbPayName, edPayName);
    AddRow(grid, lbPayIban, edPayIban);
    AddRow(grid, lbPayBic, edPayBic);
    AddRow(grid, lbPayAmount, edPayAmount);
    AddRow(grid, lbPayPurpose, edPayPurpose);
    auto* remittance = new QHBoxLayout;
    remittance->addWidget(cbPayRemittance);
    // The edit takes the row's remaining width beside the combo, which keeps its natural size.
    remittance->addWidget(edPayRemittance, 1);
    // The caption's mnemonic leads to the combo, and each of the two widgets gets its own
    // accessible name because they share one caption.
    lbPayRemittance->setBuddy(cbPayRemittance);
    cbPayRemittance->setAccessibleName(tr("Remittance kind"));
    edPayRemittance->setAccessibleName(tr("Creditor reference or text"));
    const int remittanceRow = NextRow(grid);
    grid->addWidget(lbPayRemittance, remittanceRow, 0);
    grid->addLayout(remittance, remittanceRow, 1);
    AddRow(grid, lbPayInfo, edPayInfo);
    // Word wrap lets the note break across lines so it need not widen the panel; it spans both
    // columns.
    auto* note = Named<QLabel>("lbPayNote", tr("Payment codes always use error correction level M."));
    note->setWordWrap(true);
    grid->addWidget(note, NextRow(grid), 0, 1, 2);
    // Sets the Tab order explicitly so it runs through the remittance combo and its edit before
    // the information field.
    TabInOrder({edPayName, edPayIban, edPayBic, edPayAmount, edPayPurpose, cbPayRemittance, edPayRemittance, edPayInfo});
    EndPage(grid);
}
