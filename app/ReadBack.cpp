// Reading a received code back into the form: a picture comes from a file,
// the clipboard or a drop, is read off the user-interface thread, and its
// text is recognised and written into the page of its kind. One undo gives
// the form back as it was before the load.
#include "app/QRDialog.h"

#include "app/PictureReader.h"
#include "app/RadioGroup.h"
#include "content/Recognise.h"
#include "component/QRCode.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>

namespace {

const char* const kPictureFilter = QT_TRANSLATE_NOOP("TQRDialog", "Pictures (*.png *.jpg *.jpeg *.gif *.bmp)");

// Notices of a load stay a while; the panels come back after.
constexpr int kLoadMessageMs = 30000;

// The first local file among the URLs; empty when there is none.
QString LocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// The caption of the label that names `field`, as the status names it.
QString CaptionOf(const QWidget* field)
{
    for (const QLabel* label : field->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == field) {
            QString text = label->text();
            text.remove(QLatin1Char('&'));
            text.remove(QLatin1Char('*'));
            text.remove(QLatin1Char(':'));
            return text.trimmed();
        }
    return field->objectName();
}

}  // namespace

void TQRDialog::CreateReadBack()
{
    acOpenPicture = new QAction(tr("&Open Picture..."), this);
    acOpenPicture->setObjectName(QStringLiteral("acOpenPicture"));
    acOpenPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    acOpenPicture->setStatusTip(tr("Read the QR Code in a picture file into the form"));
    // Ctrl+V pastes a picture only where no text field takes it first: text
    // fields claim their own paste key.
    acPastePicture = new QAction(tr("&Paste Picture"), this);
    acPastePicture->setObjectName(QStringLiteral("acPastePicture"));
    acPastePicture->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), QKeySequence(Qt::CTRL | Qt::Key_V)});
    acPastePicture->setStatusTip(tr("Read the QR Code in the picture on the clipboard into the form"));
    // The same holds for Ctrl+Z: inside a text field it undoes typing.
    acUndoLoad = new QAction(tr("&Undo Load"), this);
    acUndoLoad->setObjectName(QStringLiteral("acUndoLoad"));
    acUndoLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    acUndoLoad->setStatusTip(tr("Give the form back as it was before the last picture was loaded"));
    acUndoLoad->setEnabled(false);
    acLoadAsText = new QAction(tr("Load as &Text"), this);
    acLoadAsText->setObjectName(QStringLiteral("acLoadAsText"));
    acLoadAsText->setStatusTip(tr("Put the whole text of the last code read on the Text page"));
    acLoadAsText->setEnabled(false);
    for (QAction* action : {acOpenPicture, acPastePicture, acUndoLoad}) addAction(action);

    if (auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("FileMenu")))
        file->insertAction(file->actions().value(0), acOpenPicture);
    if (auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("EditMenu"))) {
        edit->insertAction(edit->actions().value(0), acUndoLoad);
        edit->addSeparator();
        edit->addAction(acPastePicture);
        edit->addAction(acLoadAsText);
    }
    connect(acOpenPicture, &QAction::triggered, this, &TQRDialog::acOpenPictureExecute);
    connect(acPastePicture, &QAction::triggered, this, &TQRDialog::acPastePictureExecute);
    connect(acUndoLoad, &QAction::triggered, this, &TQRDialog::acUndoLoadExecute);
    connect(acLoadAsText, &QAction::triggered, this, &TQRDialog::acLoadAsTextExecute);

    FPictureReader = std::make_unique<TPictureReader>();
    connect(FPictureReader.get(), &TPictureReader::Read, this, &TQRDialog::ReadPicture);
    setAcceptDrops(true);
}

void TQRDialog::OpenPicture(const QString& path)
{
    FPictureReader->ReadFile(path);
}

QString TQRDialog::PictureArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(QLatin1Char('-'))) return arguments[i];
    return {};
}

void TQRDialog::acOpenPictureExecute()
{
    if (const std::optional<QString> path = FDialogs->GetOpenFileName(this, tr("Open Picture"), tr(kPictureFilter)))
        OpenPicture(*path);
}

void TQRDialog::acPastePictureExecute()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage())
        FPictureReader->ReadImage(qvariant_cast<QImage>(data->imageData()), tr("the pasted picture"));
    else if (const QString file = LocalFile(data); !file.isEmpty())
        OpenPicture(file);
    else
        statusBar()->showMessage(tr("The clipboard holds no picture"), kLoadMessageMs);
}

void TQRDialog::dragEnterEvent(QDragEnterEvent* event)
{
    // The window's own picture dragged back onto it is no picture to read.
    if (event->source() != nullptr) return;
    if (event->mimeData()->hasImage() || !LocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TQRDialog::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasImage())
        FPictureReader->ReadImage(qvariant_cast<QImage>(data->imageData()), tr("the dropped picture"));
    else if (const QString file = LocalFile(data); !file.isEmpty())
        OpenPicture(file);
    else
        return;
    event->acceptProposedAction();
}

void TQRDialog::ReadPicture(const TPictureRead& result)
{
    const auto told = qScopeGuard([this] { emit PictureRead(); });
    if (!result.Decoded || result.Codes.empty()) {
        QString text = tr("No QR Code found in %1").arg(result.Source);
        if (!result.Decoded && !result.Reason.isEmpty()) text += QStringLiteral(": ") + result.Reason;
        FDialogs->ErrorBox(this, text);
        return;
    }
    // Several codes: the one that covers the most of the picture is most
    // likely the one meant.
    const TCodeRead& code = *std::max_element(result.Codes.begin(), result.Codes.end(),
                                              [](const TCodeRead& a, const TCodeRead& b) { return a.Area < b.Area; });
    TRecognised recognised = RecogniseContent(code.Text);
    auto kind = static_cast<int>(recognised.Kind);
    QStringList notes;
    // A kind the form has no page for keeps all of its text as text.
    if (kind >= Notebook->count()) {
        notes << tr("a %1 code, loaded as text").arg(QCoreApplication::translate("Content", kKindCaptions[kind]));
        recognised.NotLoaded.clear();
        recognised.Fields = TContentFields{.Memo = code.Text};
        kind = static_cast<int>(TContentKind::Text);
    }

    FBeforeLoad = TFormSnapshot{Notebook->currentIndex(), ReadFields()};
    FLoadedText = QString::fromStdString(code.Text);
    QStringList cut;
    LoadForm(kind, recognised.Fields, false, &cut);
    const QStringList unheld = Unheld(kind, recognised.Fields);
    acUndoLoad->setEnabled(true);
    acLoadAsText->setEnabled(kind != static_cast<int>(TContentKind::Text));

    notes.prepend(tr("Loaded %1 from %2: level %3, version %4")
                 .arg(KindMenu->itemText(kind), result.Source, QString(QLatin1Char(code.Level)))
                 .arg(code.Version > 0 ? QString::number(code.Version) : tr("unknown")));
    if (result.Codes.size() > 1) notes << tr("%1 codes in the picture, the largest loaded").arg(result.Codes.size());
    QStringList dropped;
    for (const std::string& name : recognised.NotLoaded) dropped << QString::fromStdString(name);
    dropped << unheld;
    if (!dropped.isEmpty()) notes << tr("not loaded: %1 (Edit > Load as Text keeps all)").arg(dropped.join(QStringLiteral(", ")));
    if (!cut.isEmpty()) notes << tr("cut to fit: %1").arg(cut.join(QStringLiteral(", ")));
    statusBar()->showMessage(notes.join(QStringLiteral("; ")), kLoadMessageMs);
}

QStringList TQRDialog::Unheld(int kind, const TContentFields& wanted) const
{
    // Choices the page has no control for (yet) read back as their
    // defaults; the text fields are checked as they are written.
    const TContentFields held = ReadFields();
    QStringList lost;
    switch (static_cast<TContentKind>(kind)) {
    case TContentKind::Contact:
        if (held.ContactFormat != wanted.ContactFormat) lost << tr("the vCard form (written as MECARD)");
        break;
    case TContentKind::Url:
        if (held.URLStandard != wanted.URLStandard) lost << tr("the URL standard");
        break;
    case TContentKind::WiFi:
        if (held.WiFiNetType != wanted.WiFiNetType) lost << tr("the network type");
        if (held.WiFiHidden != wanted.WiFiHidden) lost << tr("the hidden network");
        break;
    case TContentKind::Event: {
        // The pickers hold local minutes: whole-minute local times come back
        // as they were; seconds and UTC times are told.
        const auto minutes = [](std::string iso) {
            if (iso.size() == 19 && iso.ends_with(":00")) iso.resize(16);
            return iso;
        };
        if (held.EvStart != minutes(wanted.EvStart))
            lost << tr("the exact start %1").arg(QString::fromStdString(wanted.EvStart));
        if (held.EvEnd != minutes(wanted.EvEnd))
            lost << tr("the exact end %1").arg(QString::fromStdString(wanted.EvEnd));
        break;
    }
    default: break;
    }
    return lost;
}

void TQRDialog::acUndoLoadExecute()
{
    if (!FBeforeLoad) return;
    const TFormSnapshot before = *FBeforeLoad;
    FBeforeLoad.reset();
    LoadForm(before.Kind, before.Fields, true, nullptr);
    acUndoLoad->setEnabled(false);
    acLoadAsText->setEnabled(false);
    statusBar()->showMessage(tr("The form is back as it was before the load"), kLoadMessageMs);
}

void TQRDialog::acLoadAsTextExecute()
{
    LoadForm(static_cast<int>(TContentKind::Text), TContentFields{.Memo = FLoadedText.toStdString()}, false, nullptr);
    acLoadAsText->setEnabled(false);
    statusBar()->showMessage(tr("Loaded the whole text on the Text page"), kLoadMessageMs);
}

void TQRDialog::LoadForm(int kind, const TContentFields& fields, bool allPages, QStringList* cut)
{
    {
        // One rebuild at the end, not one per field.
        FQRCode->BeginUpdate();
        const auto endUpdate = qScopeGuard([this] { FQRCode->EndUpdate(); });
        KindMenu->setCurrentIndex(kind);
        ShowPage(kind);
        WriteFields(fields, allPages ? -1 : kind, cut);
    }
    DoDataChange();
}

void TQRDialog::WriteFields(const TContentFields& f, int page, QStringList* cut)
{
    const QWidget* only = page >= 0 ? Notebook->widget(page) : nullptr;
    const auto mine = [only](const QWidget* control) { return control && (!only || only->isAncestorOf(control)); };
    const auto text = [&](QLineEdit* edit, const std::string& value) {
        if (!mine(edit)) return;
        const QString wanted = QString::fromStdString(value);
        edit->setText(wanted);
        if (edit->text() != wanted && cut) *cut << CaptionOf(edit);
    };
    // The payload joins memo lines with CR LF; the control keeps "\n".
    const auto memo = [&](QPlainTextEdit* edit, const std::string& value) {
        if (mine(edit)) edit->setPlainText(QString::fromStdString(value).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    };
    memo(Memo, f.Memo);
    text(edSmsTel, f.SmsTel);
    memo(mSmsText, f.SmsText);
    text(edPhone, f.Phone);
    text(edEMail, f.EMail);
    text(edMeName, f.MeName);
    text(edMeCompany, f.MeCompany);
    text(edMePhone, f.MePhone);
    text(edMeEmail, f.MeEmail);
    text(edMeAddr, f.MeAddr);
    text(edMeWebsite, f.MeWebsite);
    text(edMeMemo, f.MeMemo);
    if (!only || page == static_cast<int>(TContentKind::Contact)) {
        FContactFormat = f.ContactFormat == kVCard ? kVCard : kMeCard;
        if (cbContactFormat) cbContactFormat->setCurrentIndex(FContactFormat);
    }
    text(edURL, f.URL);
    if (!only || page == static_cast<int>(TContentKind::Url)) {
        FUrlStandard = std::clamp(f.URLStandard, 0, kUrlStandardCount - 1);
        if (URLStandard) URLStandard->SetItemIndex(FUrlStandard);
    }
    text(edLatitude, f.Latitude);
    text(edLongitude, f.Longitude);
    text(edAltitude, f.Altitude);
    text(edWiFiSSID, f.WiFiSSID);
    text(edWiFiPassword, f.WiFiPassword);
    // A type the list does not offer leaves the choice as it is (and is told).
    if (mine(cbWiFiNetType) && f.WiFiNetType >= 0 && f.WiFiNetType < cbWiFiNetType->count())
        cbWiFiNetType->setCurrentIndex(f.WiFiNetType);
    if (!only || page == static_cast<int>(TContentKind::WiFi)) {
        FWiFiHidden = f.WiFiHidden;
        if (chbWiFiHidden) chbWiFiHidden->setChecked(FWiFiHidden);
    }
    text(edEvSummary, f.EvSummary);
    text(edEvLocation, f.EvLocation);
    memo(mEvDescription, f.EvDescription);
    if (mine(dtEvStart) && !f.EvStart.empty()) {
        // A date alone is an all-day event. A UTC time shows as local time.
        const auto set = [](QDateTimeEdit* picker, const std::string& iso) {
            const QString value = QString::fromStdString(iso);
            if (!value.contains(QLatin1Char('T')))
                picker->setDate(QDate::fromString(value, Qt::ISODate));
            else
                picker->setDateTime(QDateTime::fromString(value, Qt::ISODate).toLocalTime());
        };
        chbEvAllDay->setChecked(f.EvStart.find('T') == std::string::npos);
        set(dtEvStart, f.EvStart);
        chbEvEnd->setChecked(!f.EvEnd.empty());
        if (!f.EvEnd.empty()) set(dtEvEnd, f.EvEnd);
    }
    text(edPayName, f.PayName);
    text(edPayIban, f.PayIban);
    text(edPayBic, f.PayBic);
    text(edPayAmount, f.PayAmount);
    text(edPayPurpose, f.PayPurpose);
    if (mine(cbPayRemittance)) {
        // One field holds either the reference or the text.
        const bool reference = !f.PayReference.empty() || f.PayRemittance.empty();
        cbPayRemittance->setCurrentIndex(reference ? 0 : 1);
        text(edPayRemittance, reference ? f.PayReference : f.PayRemittance);
    }
    text(edPayInfo, f.PayInfo);
}
