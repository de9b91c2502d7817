// Handlers of TQRDialog: start-up and closing, placement, the picture and
// its scan status, the payload rebuild and the field checks.
#include "app/QRDialog.h"

#include "app/ColorBox.h"
#include "app/PictureView.h"
#include "app/PictureReader.h"
#include "app/RadioGroup.h"
#include "app/ScanStatus.h"
#include "app/ScanWorker.h"
#include "encoder/Capacity.h"
#include "component/QRCode.h"
#include "image/QtRaster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace {


// The payload joins memo lines with CR LF; the edit control keeps "\n".
std::string MemoText(const QPlainTextEdit* memo)
{
    return memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
}

// What the status bar says when the data does not fit even version 40, e.g.
// "Too long: 7090 digits; at most 7089 fit at level L".
QString TooLongText(const std::string& bytes, int level, bool declared)
{
    const TTooLong t = TooLongFigures(bytes, level, declared);
    const char* unit = t.Unit == TCapacityUnit::Digits       ? QT_TRANSLATE_NOOP("TQRDialog", "digits")
                       : t.Unit == TCapacityUnit::Characters ? QT_TRANSLATE_NOOP("TQRDialog", "characters")
                                                             : QT_TRANSLATE_NOOP("TQRDialog", "bytes");
    return TQRDialog::tr("Too long: %1 %2; at most %3 fit at level %4")
        .arg(t.Length)
        .arg(TQRDialog::tr(unit))
        .arg(t.Most)
        .arg(QLatin1Char(t.Level));
}

// The save dialog's lines of ImageFormats(), for the translation tools.
[[maybe_unused]] const char* const kFilterTexts[] = {
    QT_TRANSLATE_NOOP("TQRDialog", "Bitmaps (*.bmp)"),
    QT_TRANSLATE_NOOP("TQRDialog", "GIF Image (*.gif)"),
    QT_TRANSLATE_NOOP("TQRDialog", "PNG Image (*.png)"),
    QT_TRANSLATE_NOOP("TQRDialog", "SVG Drawing (*.svg)"),
    QT_TRANSLATE_NOOP("TQRDialog", "PDF Document (*.pdf)"),
    QT_TRANSLATE_NOOP("TQRDialog", "Encapsulated PostScript (*.eps)"),
};


// The text of a checked field, as the field table names it for the kind;
// empty for a field the kind does not have.
std::string FieldText(const TContentFields& fields, TContentKind kind, TField field)
{
    const char* name = FieldName(field);
    for (const TFieldSpec& spec : kFieldTable)
        if (spec.Kind == kind && spec.Text && std::string_view(spec.Name) == name) return fields.*spec.Text;
    return {};
}

// "* Phone number :" names the field "Phone number".
QString FieldCaption(const QLabel* label)
{
    QString text = label->text();
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('*'));
    text.remove(QLatin1Char(':'));
    return text.trimmed();
}

}  // namespace

TQRDialog::TQRDialog(std::shared_ptr<TDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), FDialogs(dialogs ? std::move(dialogs) : std::make_shared<TQtDialogs>())
{
    CreateForm();
    FScanTimer = new QTimer(this);
    FScanTimer->setSingleShot(true);
    FScanTimer->setInterval(150);
    connect(FScanTimer, &QTimer::timeout, this, &TQRDialog::SubmitScanCheck);
    // Handlers run from here on; FormCreate opens the batch that keeps them
    // from touching the component until the window is shown.
    ConnectEvents();
    // The picture can be dragged out to other programs.
    BarImage->widget()->installEventFilter(this);
    BarImage->widget()->setCursor(Qt::OpenHandCursor);
    CreateReadBack();
    FormCreate();
}

TQRDialog::~TQRDialog() = default;

// --- Start and close -------------------------------------------------------------

void TQRDialog::FormCreate()
{
    // Qt widgets always paint double-buffered: nothing to switch on.
    FTextRenderer = std::make_unique<TQtTextRenderer>();
    FQRCode = std::make_unique<TQRCode>();
    FQRCode->SetTextRenderer(FTextRenderer.get());  // captions through the toolkit's fonts
    // The controls hand their texts over as UTF-8, whatever the locale says.
    FQRCode->CodePage = TCodePage::ForName("UTF-8");
    FQRCode->OnChange = [this](TQRCode&) { QRCodeChange(); };
    FQRCode->BeginUpdate();
    FillLists();
}

void TQRDialog::FormShow()
{
    FPlace = {geometry().x(), geometry().y(), width(), height(), false};
    LoadSettings();
    KeepOnScreen();
    FQRCode->EndUpdate();
    FNormalLabelColor = lbMinVer->palette().color(lbMinVer->foregroundRole());
    KindMenuChange();
    // The focus starts in the first field of the page shown.
    for (QWidget* field : Notebook->currentWidget()->findChildren<QWidget*>())
        if (field->focusPolicy() & Qt::TabFocus) {
            field->setFocus();
            break;
        }
}

void TQRDialog::FormCloseQuery(QCloseEvent* event)
{
    SaveSettings();
    event->accept();
}

void TQRDialog::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShown) return;
    FShown = true;
    FormShow();
}

void TQRDialog::closeEvent(QCloseEvent* event)
{
    FormCloseQuery(event);
}

void TQRDialog::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        SizeStatusPanels();
        if (FShown) FitPanels();
    }
}

bool TQRDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (BarImage && watched == BarImage->widget()) {
        // Only mouse events are looked at as such; others pass through.
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        switch (mouse ? event->type() : QEvent::None) {
        case QEvent::MouseButtonPress:
            FDragArmed = mouse->button() == Qt::LeftButton;
            FDragStart = mouse->position().toPoint();
            break;
        case QEvent::MouseMove:
            if (FDragArmed && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->position().toPoint() - FDragStart).manhattanLength() >= QApplication::startDragDistance()) {
                FDragArmed = false;
                StartPictureDrag();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease: FDragArmed = false; break;
        default: break;
        }
    }
    // A click on a disabled output button: the widget drops it, its filter
    // still sees it.
    if (event->type() == QEvent::MouseButtonPress)
        for (QAction* action : {acSave, acCopy, acPrint})
            if (watched == ImageToolBar->widgetForAction(action) && !action->isEnabled()) OutputTried();
    if (watched == mSmsText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TQRDialog::FillLists()
{
    cbMinVer->clear();
    KindMenu->clear();
    for (int page = 0; page < Notebook->count(); ++page) KindMenu->addItem(Notebook->widget(page)->windowTitle());
    KindMenu->setCurrentIndex(0);
    for (int version = 1; version <= 40; ++version) cbMinVer->addItem(QString::number(version));
    cbMinVer->setCurrentIndex(FQRCode->MinVersion() - 1);
}

QMargins TQRDialog::FrameMargins(bool* known) const
{
    // Known once the window manager has framed the window; until then a
    // title bar and thin borders are assumed.
    if (const QWindow* handle = windowHandle(); handle && handle->isExposed()) {
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull()) {
            if (known) *known = true;
            return margins;
        }
    }
    if (known) *known = false;
    const int border = 4;
    return {border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border, border, border};
}

void TQRDialog::FitPanels(const QScreen* screen)
{
    if (!screen) screen = this->screen();
    if (!screen) return;
    const QMargins frame = FrameMargins();
    const int roomWidth = std::max(1, screen->availableGeometry().width() - frame.left() - frame.right());
    const int roomHeight = std::max(1, screen->availableGeometry().height() - frame.top() - frame.bottom());
    // The option panel keeps its whole height wherever the screen has room
    // for it; on a shorter screen it scrolls, so the window still fits. Its
    // width follows the widest page built so far: nothing is cut at its side.
    QWidget* pan = EditScroll->widget();
    const int chrome =
        menuBar()->sizeHint().height() + ImageToolBar->sizeHint().height() + statusBar()->sizeHint().height();
    int panRoom = std::max(EditScroll->minimumSizeHint().height(), roomHeight - chrome);
    int panCut = 0;
    const auto apply = [&] {
        const int panWidth = std::max(pan->sizeHint().width() - panCut, pan->minimumSizeHint().width());
        const int panHeight = pan->minimumSizeHint().height();
        // The scroll area gives a panel with wrapped labels (the logo's
        // note) its height at its width, which may be more than its
        // minimum: the bar then takes its place beside the panel, not out
        // of it.
        const int panNeeds = pan->hasHeightForWidth() ? std::max(panHeight, pan->heightForWidth(panWidth)) : panHeight;
        const int bar = panNeeds > panRoom ? EditScroll->verticalScrollBar()->sizeHint().width() : 0;
        EditScroll->setMinimumHeight(std::min(panHeight, panRoom));
        EditScroll->setFixedWidth(panWidth + bar);
        // Every tool button keeps its whole caption: no overflow menu.
        ImageToolBar->setMinimumWidth(ImageToolBar->sizeHint().width());
        // Now, not at the next event: the window's minimum (and so its size)
        // follows before anyone reads or stores them.
        centralWidget()->layout()->invalidate();
        centralWidget()->updateGeometry();
        layout()->invalidate();
        layout()->activate();
    };
    apply();
    // The bars are not all the window has beside the panel (margins, the
    // contents row): whatever is left over comes off the panel too, so the
    // window's minimum still fits the screen.
    const int over = layout()->minimumSize().height() - roomHeight;
    if (over > 0 && EditScroll->minimumHeight() > EditScroll->minimumSizeHint().height()) {
        panRoom = std::max(EditScroll->minimumSizeHint().height(), EditScroll->minimumHeight() - over);
        apply();
    }
    // Likewise across: a page whose fields ask for more than the screen has
    // (long translations) gets them narrower, down to the page's minimum.
    if (const int wide = layout()->minimumSize().width() - roomWidth; wide > 0) {
        panCut = wide;
        apply();
    }
}

void TQRDialog::KeepOnScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(QPoint(FPlace.Left, FPlace.Top));
    if (!screen) screen = this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    bool frameKnown = false;
    const QMargins frame = FrameMargins(&frameKnown);
    FitPanels(screen);
    // Placed by its client area: the window manager keeps that where it is
    // asked to, whatever frame it adds.
    setGeometry(PlaceWindow(FPlace, screen->availableGeometry(), frame, frameKnown,
                            minimumSizeHint().expandedTo(minimumSize()), sizeHint()));
}

// --- Picture and payload ---------------------------------------------------------

void TQRDialog::QRCodeChange()
{
    const TRaster& raster = FQRCode->RenderBitmap();
    // A run that did not get through leaves the raster as it was: the last
    // good picture stays in view, marked as not matching the form.
    BarImage->SetPicture(RasterImage(raster));
    BarImage->SetStale(PictureStale());
    // Drawings are made from the shown picture's geometry; a stale picture
    // is not saved, so only complete runs need it.
    if (FQRCode->Completed()) FPictureGeometry = FQRCode->Picture();
    UpdateStyleNote();
    UpdateLogoNote();
    ShowStatus();
    StartScanCheck();
    UpdateActions();
    emit PictureShown();
}

void TQRDialog::ReplaceScanWorker(std::unique_ptr<TScanWorker> worker)
{
    FScanWorker = std::move(worker);
    connect(FScanWorker.get(), &TScanWorker::Checked, this, &TQRDialog::ScanChecked);
}

// The verdict of the previous picture goes at once; the readers start when
// no new picture has come for a moment, so fast typing spends no time on
// pictures that are replaced anyway.
void TQRDialog::StartScanCheck()
{
    FScanResult.reset();
    if (FScanWorker) FScanWorker->Cancel();
    // A blank or kept-over picture carries no symbol of this text.
    if (FQRCode->HasData() && FQRCode->Completed())
        FScanTimer->start();
    else
        FScanTimer->stop();
    ShowScanStatus();
}

void TQRDialog::SubmitScanCheck()
{
    if (!FQRCode->HasData() || !FQRCode->Completed()) return;
    // The readers' thread starts with the first check, long after the first
    // frame (the text is empty at start).
    if (!FScanWorker) ReplaceScanWorker(std::make_unique<TScanWorker>());
    FScanWorker->Submit(BarImage->Picture(), std::string(FQRCode->PreparedBytes()));
}

void TQRDialog::ScanChecked(const TScanResult& result)
{
    FScanResult = std::make_unique<TScanResult>(result);
    ShowScanStatus();
}

void TQRDialog::ShowScanStatus()
{
    const TScanStatus status = DescribeScan(FScanResult.get(), FQRCode->HasData() && FQRCode->Completed(),
                                            FQRCode->Zoom(), FQRCode->ForeColor(), FQRCode->BackColor());
    ScanPanel->setText(status.Text);
    ScanPanel->setToolTip(status.Tip);
    // Not red: the status bar's own text colour, which a style sheet sets.
    MarkRed(ScanPanel, status.Warn, statusBar()->palette().color(ScanPanel->foregroundRole()));
    DescribePicture();
}

void TQRDialog::DescribePicture()
{
    QStringList lines;
    if (!FQRCode->HasData()) {
        lines << tr("Empty: there is nothing to encode yet.");
    } else {
        lines << tr("Contents: %1").arg(QString::fromStdString(FQRCode->Data()));
        if (PictureStale())
            lines << tr("Out of date: the picture does not show these contents.");
        else if (FScanResult)
            lines << QString::fromStdString(FScanResult->Summary);
        else
            lines << tr("The readers are checking the picture.");
    }
    const TColourAdvice advice = AdviseColours(FQRCode->ForeColor(), FQRCode->BackColor());
    if (!advice.Summary.empty()) lines << QString::fromStdString(advice.Summary);
    BarImage->setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

void TQRDialog::MarkRed(QLabel* label, bool red, const QColor& normal)
{
    // A style sheet's text colour beats the palette, and the label's own
    // sheet beats the application's. The sheet goes first: dropping it
    // gives back the palette the label had when it was set.
    const QString sheet = red ? QStringLiteral("color: #ff0000") : QString();
    if (label->styleSheet() != sheet) label->setStyleSheet(sheet);
    QPalette palette = label->palette();
    palette.setColor(label->foregroundRole(), red ? QColor(255, 0, 0) : normal);
    label->setPalette(palette);
}

void TQRDialog::SizeStatusPanels()
{
    // The widest usual texts: the largest picture, a long text, version 40.
    const QString widest[spPanelCount] = {tr(" Image Size, pix: %1 x %2").arg(88888).arg(88888),
                                          tr("Text Length: %1").arg(8888), tr("Actual Version: %1").arg(40)};
    for (int i = 0; i < spPanelCount; ++i) {
        const QFontMetrics metrics = StatusPanels[i]->fontMetrics();
        const int width = metrics.horizontalAdvance(widest[i]) + metrics.averageCharWidth() +
                          StatusPanels[i]->contentsMargins().left() + StatusPanels[i]->contentsMargins().right();
        if (i == spTextLength)
            StatusPanels[i]->setMinimumWidth(width);
        else
            StatusPanels[i]->setFixedWidth(width);
    }
    ScanPanel->setMinimumWidth(ScanPanel->fontMetrics().horizontalAdvance(QStringLiteral("Scans \u2026")));
}

bool TQRDialog::PictureStale() const
{
    return FQRCode->HasData() && !FQRCode->Completed();
}

void TQRDialog::ShowStatus()
{
    const QSize size = BarImage->Picture().size();
    QString texts[spPanelCount];
    texts[spImageSize] = tr(" Image Size, pix: %1 x %2").arg(size.width()).arg(size.height());
    if (PictureStale()) {
        // The data may fit while the picture would be too large to draw.
        texts[spTextLength] = !FQRCode->RunError().empty()
                                  ? tr("No picture: %1").arg(QString::fromStdString(FQRCode->RunError()))
                                  : TooLongText(FQRCode->GetPreparedText(), FQRCode->ECLevel(), FQRCode->DeclaresUtf8());
        texts[spVersion] = tr("Actual Version: -");
    } else {
        if (!FInvalidFields.isEmpty())
            texts[spTextLength] = (FInvalidFields.size() == 1 ? tr("Check the field: %1") : tr("Check the fields: %1"))
                                      .arg(FInvalidFields.join(QLatin1String(", ")));
        else  // characters of the text, not the UTF-8 bytes that get encoded
            texts[spTextLength] = tr("Text Length: %1").arg(QString::fromStdString(FQRCode->Data()).toUcs4().size());
        texts[spVersion] = tr("Actual Version: %1").arg(FQRCode->ActualVersion());
    }
    for (int i = 0; i < spPanelCount; ++i) {
        StatusPanels[i]->setText(texts[i]);
        // A panel narrower than its text still tells it on hover.
        StatusPanels[i]->setToolTip(texts[i]);
    }
}

void TQRDialog::KindMenuChange()
{
    if (FQRCode->IsUpdating()) return;
    // Another kind is another form: its fields are not wrong until tried.
    FOutputTried = false;
    ShowPage(KindMenu->currentIndex());
    DoDataChange();
}

void TQRDialog::DoDataChange()
{
    if (FQRCode->IsUpdating()) return;
    // One batch, closed on every way out, so the rebuild ends in exactly one
    // notification.
    FQRCode->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { FQRCode->EndUpdate(); });

    FQRCode->SetTopCaption({});
    FQRCode->SetBottomCaption({});
    const TCaptions captions =
        ComposeCaptions(cbCaptionPos->currentIndex(), rgCaptionAlign->ItemIndex(), edCaption->text().toStdString());
    if (captions.TopAlignment) FQRCode->SetTopAlignment(*captions.TopAlignment);
    FQRCode->SetTopCaption(captions.Top);
    if (captions.BottomAlignment) FQRCode->SetBottomAlignment(*captions.BottomAlignment);
    FQRCode->SetBottomCaption(captions.Bottom);

    const auto kind = static_cast<TContentKind>(Notebook->currentIndex());
    ApplySymbolRules(kind);
    const TContentFields fields = ReadFields();
    const TPayload payload = ComposePayload(kind, fields, LocaleDecimalSeparator());
    // A field whose value changed since the last rebuild of the same kind
    // has been edited (typed into, loaded from a picture, set by a button).
    if (FCheckedKind == static_cast<int>(kind))
        for (const TFieldVerdict& check : payload.Checks)
            if (FieldText(fields, kind, check.Field) != FieldText(FCheckedFields, kind, check.Field))
                FEditedFields.insert(check.Field);
    FCheckedKind = static_cast<int>(kind);
    FCheckedFields = fields;
    FInvalidFields.clear();
    for (const TFieldVerdict& check : payload.Checks) {
        QLabel* label = FieldLabel(check.Field);
        // An empty form is not yet wrong: no red before an edit or an output.
        const bool shown = FOutputTried || FEditedFields.count(check.Field) != 0;
        MarkLabel(label, check.Valid || !shown, check.Reason);
        if (check.Valid || !shown || !label) continue;
        FInvalidFields << (check.Reason ? tr("%1 (%2)").arg(FieldCaption(label), QCoreApplication::translate("Content", check.Reason)) : FieldCaption(label));
    }
    bool valid = payload.Valid;
    // A larger minimal version would make a symbol the kind's readers refuse.
    const int maxVersion = SymbolRulesOf(kind).MaxVersion;
    if (FQRCode->MinVersion() > maxVersion) {
        FInvalidFields << tr("Minimal Version (at most %1 for this kind)").arg(maxVersion);
        valid = false;
    }
    FQRCode->SetData(valid ? payload.Data : std::string());
}

void TQRDialog::ApplySymbolRules(TContentKind kind)
{
    const TSymbolRules rules = SymbolRulesOf(kind);
    FQRCode->SetECLevel(static_cast<std::uint8_t>(rules.Level.value_or(FUserECLevel)));
    FQRCode->SetDeclareUtf8(rules.AllowEci && mi_DeclareUtf8->isChecked());
    rgECLevel->SetItemIndex(FQRCode->ECLevel());
    rgECLevel->setEnabled(!rules.Level);
    rgECLevel->setToolTip(rules.Level ? tr("Fixed for this kind of contents") : QString());
    mi_DeclareUtf8->setEnabled(rules.AllowEci);
}

TContentFields TQRDialog::ReadFields() const
{
    // Fields of a page not built yet are empty.
    const auto text = [](const QLineEdit* edit) { return edit ? edit->text().toStdString() : std::string(); };
    const auto memo = [](const QPlainTextEdit* edit) { return edit ? MemoText(edit) : std::string(); };
    TContentFields f;
    f.Memo = memo(Memo);
    f.SmsTel = text(edSmsTel);
    f.SmsText = memo(mSmsText);
    f.Phone = text(edPhone);
    f.EMail = text(edEMail);
    f.MeName = text(edMeName);
    f.MeCompany = text(edMeCompany);
    f.MePhone = text(edMePhone);
    f.MeEmail = text(edMeEmail);
    f.MeAddr = text(edMeAddr);
    f.MeWebsite = text(edMeWebsite);
    f.MeMemo = text(edMeMemo);
    f.URL = text(edURL);
    f.URLStandard = FUrlStandard;
    f.Latitude = text(edLatitude);
    f.Longitude = text(edLongitude);
    f.Altitude = text(edAltitude);
    f.WiFiSSID = text(edWiFiSSID);
    f.WiFiPassword = text(edWiFiPassword);
    f.WiFiNetType = cbWiFiNetType ? cbWiFiNetType->currentIndex() : 0;
    f.ContactFormat = FContactFormat;
    f.WiFiHidden = FWiFiHidden;
    f.EvSummary = text(edEvSummary);
    if (dtEvStart) {
        // Local times to the minute, as the pickers show them.
        const auto iso = [this](const QDateTimeEdit* picker) {
            return (FEvAllDay ? picker->date().toString(Qt::ISODate)
                              : picker->dateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm")))
                .toStdString();
        };
        f.EvStart = iso(dtEvStart);
        if (FEvHasEnd) f.EvEnd = iso(dtEvEnd);
    }
    f.EvLocation = text(edEvLocation);
    f.EvDescription = memo(mEvDescription);
    f.PayName = text(edPayName);
    f.PayIban = text(edPayIban);
    f.PayBic = text(edPayBic);
    f.PayAmount = text(edPayAmount);
    f.PayPurpose = text(edPayPurpose);
    (FPayRemittanceKind == 0 ? f.PayReference : f.PayRemittance) = text(edPayRemittance);
    f.PayInfo = text(edPayInfo);
    return f;
}

QLabel* TQRDialog::FieldLabel(TField field) const
{
    switch (field) {
    case TField::SmsTel: return lbSmsTel;
    case TField::Phone: return lbPhone;
    case TField::EMail: return lbEmail;
    case TField::MeName: return lbMeName;
    case TField::MeEmail: return lbMeEmail;
    case TField::MePhone: return lbMePhone;
    case TField::URL: return lbURL;
    case TField::Latitude: return lbLatitude;
    case TField::Longitude: return lbLongitude;
    case TField::Altitude: return lbAltitude;
    case TField::WiFiSSID: return lbWiFiSSID;
    case TField::EvSummary: return lbEvSummary;
    case TField::EvStart: return lbEvStart;
    case TField::EvEnd: return lbEvEnd;
    case TField::PayName: return lbPayName;
    case TField::PayIban: return lbPayIban;
    case TField::PayBic: return lbPayBic;
    case TField::PayAmount: return lbPayAmount;
    case TField::PayPurpose: return lbPayPurpose;
    // One label for the two remittances: it tells the verdict of the one chosen.
    case TField::PayReference: return FPayRemittanceKind == 0 ? lbPayRemittance : nullptr;
    case TField::PayRemittance: return FPayRemittanceKind == 1 ? lbPayRemittance : nullptr;
    case TField::PayInfo: return lbPayInfo;
    }
    return nullptr;
}

void TQRDialog::MarkLabel(QLabel* label, bool valid, const char* reason)
{
    if (!label) return;
    MarkRed(label, !valid, FNormalLabelColor);
    const QString why = !valid && reason ? QCoreApplication::translate("Content", reason) : QString();
    label->setToolTip(why);
    // The field keeps a tooltip of its own, with the reason below it.
    if (QWidget* field = label->buddy()) {
        const char* const kOwn = "ovistrelOwnToolTip";
        if (!field->property(kOwn).isValid()) field->setProperty(kOwn, field->toolTip());
        const QString own = field->property(kOwn).toString();
        field->setToolTip(why.isEmpty() ? own : own.isEmpty() ? why : own + QLatin1Char('\n') + why);
    }
}

void TQRDialog::OutputTried()
{
    if (FOutputTried || FQRCode->IsUpdating()) return;
    FOutputTried = true;
    DoDataChange();
}

void TQRDialog::keyPressEvent(QKeyEvent* event)
{
    // The shortcut of a disabled output action reaches the window as a key
    // no field took.
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* action : {acSave, acCopy, acPrint})
        if (!action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
            OutputTried();
            event->accept();
            return;
        }
    QMainWindow::keyPressEvent(event);
}
