// Handlers of TQRDialog's option controls: level, version, zoom, module
// styles, the logo, colours, the caption font, UTF-8 and the URL buttons.
#include "app/QRDialog.h"

#include "app/ColorBox.h"
#include "app/LogoLoader.h"
#include "app/RadioGroup.h"
#include "app/UrlButtons.h"
#include "component/QRCode.h"
#include "image/QtFont.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>

namespace {

// A path or other long word in a wrapped label cannot be broken, so the
// label would widen the panel, and the window past the screen. Zero-width
// spaces after separators and every few letters of a long run let it wrap
// while showing the same text.
QString WrapAnywhere(const QString& text)
{
    constexpr int kLongestRun = 24;
    const QChar zeroWidthSpace(0x200B);
    QString wrapped;
    int run = 0;
    for (const QChar c : text) {
        wrapped += c;
        run = c.isSpace() ? 0 : run + 1;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || run >= kLongestRun) {
            wrapped += zeroWidthSpace;
            run = 0;
        }
    }
    return wrapped;
}

}  // namespace

// --- Options -----------------------------------------------------------------------

void TQRDialog::ZoomClick()
{
    if (FQRCode->IsUpdating()) return;
    FQRCode->SetZoom(Zoom->ItemIndex() + 1);
}

void TQRDialog::rgECLevelClick()
{
    if (FQRCode->IsUpdating() || rgECLevel->ItemIndex() < 0 || !rgECLevel->isEnabled()) return;
    FUserECLevel = static_cast<std::uint8_t>(rgECLevel->ItemIndex());
    FQRCode->SetECLevel(FUserECLevel);
}

void TQRDialog::cbMinVerChange()
{
    if (FQRCode->IsUpdating()) return;
    FQRCode->SetMinVersion(cbMinVer->currentIndex() + 1);
    // A kind with a version cap judges the new minimum.
    if (SymbolRulesOf(static_cast<TContentKind>(Notebook->currentIndex())).MaxVersion < kMaxVersion) DoDataChange();
}

void TQRDialog::cbModuleStyleChange()
{
    if (FQRCode->IsUpdating() || cbModuleStyle->currentIndex() < 0) return;
    FQRCode->SetModuleStyle(static_cast<TModuleStyle>(cbModuleStyle->currentIndex()));
}

void TQRDialog::cbFinderStyleChange()
{
    if (FQRCode->IsUpdating() || cbFinderStyle->currentIndex() < 0) return;
    FQRCode->SetFinderStyle(static_cast<TFinderStyle>(cbFinderStyle->currentIndex()));
}

void TQRDialog::UpdateStyleNote()
{
    lbStyleNote->setText(FQRCode->StyleFallsBack()
                             ? tr("Styles need zoom %1 or more; the picture is drawn square.").arg(kMinStyledZoom)
                             : QString());
}

void TQRDialog::btLogoFileClick()
{
    const std::optional<QString> path = FDialogs->GetOpenFileName(this, tr("Choose a Logo"), LogoFileFilter());
    if (!path) return;
    QString reason;
    // A file that cannot be used changes nothing: the logo before it stays.
    if (!UseLogoFile(*path, reason)) FDialogs->ErrorBox(this, reason);
}

bool TQRDialog::UseLogoFile(const QString& path, QString& reason)
{
    auto logo = std::make_shared<TLogoImage>();
    if (!LoadWindowLogo(path, *logo, reason)) return false;
    FLogoPath = path;
    FLogoProblem.clear();
    FQRCode->SetLogo(std::move(logo));
    UpdateLogoNote();
    return true;
}

void TQRDialog::seLogoSizeChange()
{
    if (FQRCode->IsUpdating()) return;
    FQRCode->SetLogoSize(seLogoSize->value());
}

void TQRDialog::btLogoRemoveClick()
{
    FLogoPath.clear();
    FLogoProblem.clear();
    FQRCode->SetLogo(nullptr);
    UpdateLogoNote();
}

void TQRDialog::UpdateLogoNote()
{
    const bool chosen = !FLogoPath.isEmpty();
    lbLogoFile->setText(chosen ? QFileInfo(FLogoPath).fileName() : tr("No logo"));
    lbLogoFile->setToolTip(chosen ? QDir::toNativeSeparators(FLogoPath) : QString());
    btLogoRemove->setEnabled(chosen);
    QString note;
    bool warn = false;
    if (!FLogoProblem.isEmpty()) {
        note = FLogoProblem;
        warn = true;
    } else if (FQRCode->HasLogo() && PictureStale() && !FQRCode->RunError().empty()) {
        // The budget refused the logo: the status bar says it too, and no
        // picture is offered for output meanwhile.
        note = tr("No picture: %1").arg(QString::fromStdString(FQRCode->RunError()));
        warn = true;
    } else if (FQRCode->HasLogo()) {
        note = QString::fromStdString(FQRCode->LogoNote());
    }
    const bool changed = lbLogoNote->toolTip() != note;
    lbLogoNote->setText(WrapAnywhere(note));
    lbLogoNote->setToolTip(note);
    // A longer note makes the panel taller: it may need its scroll bar now.
    if (changed && FShown) FitPanels();
    QPalette palette = lbLogoNote->palette();
    palette.setColor(lbLogoNote->foregroundRole(), warn ? QColor(255, 0, 0) : lbLogoFile->palette().color(lbLogoFile->foregroundRole()));
    lbLogoNote->setPalette(palette);
}

void TQRDialog::chbMonochromeClick()
{
    const bool monochrome = chbMonochrome->isChecked();
    FQRCode->SetMonochrome(monochrome);
    // Switching on has reset the component to black on white.
    if (FQRCode->Monochrome()) {
        clForeground->SetSelected(FQRCode->ForeColor());
        clBackground->SetSelected(FQRCode->BackColor());
    }
    clForeground->setEnabled(!monochrome);
    clBackground->setEnabled(clForeground->isEnabled());
}

void TQRDialog::clForegroundChange()
{
    FQRCode->SetForeColor(clForeground->Selected());
}

void TQRDialog::clBackgroundChange()
{
    FQRCode->SetBackColor(clBackground->Selected());
}

void TQRDialog::btCaptionFontClick()
{
    const TFont current = FQRCode->Font();
    const std::optional<TFontChoice> chosen = FDialogs->GetFont(this, {ToQFont(current), ToQColor(current.Color)});
    if (!chosen) return;
    // A monochrome symbol has black captions, whatever colour was chosen.
    TFont font = FromQFont(chosen->Font, FQRCode->Monochrome() ? clBlack : FromQColor(chosen->Color));
    font.Charset = current.Charset;
    font.Height = std::clamp(font.Height, -kMaxFontHeight, kMaxFontHeight);
    FQRCode->SetFont(font);
}

void TQRDialog::mi_DeclareUtf8Click()
{
    if (FQRCode->IsUpdating() || !mi_DeclareUtf8->isEnabled()) return;
    FQRCode->SetDeclareUtf8(mi_DeclareUtf8->isChecked());
}

void TQRDialog::btWWWClick()
{
    if (const std::optional<QString> url = InsertWww(edURL->text())) edURL->setText(*url);
}

void TQRDialog::btComClick()
{
    if (const std::optional<QString> url = AppendCom(edURL->text())) edURL->setText(*url);
}

void TQRDialog::UpdateControls()
{
    Zoom->SetItemIndex(FQRCode->Zoom() - 1);
    cbMinVer->setCurrentIndex(FQRCode->MinVersion() - 1);
    rgECLevel->SetItemIndex(FQRCode->ECLevel());
    cbModuleStyle->setCurrentIndex(static_cast<int>(FQRCode->ModuleStyle()));
    cbFinderStyle->setCurrentIndex(static_cast<int>(FQRCode->FinderStyle()));
    mi_DeclareUtf8->setChecked(FQRCode->DeclareUtf8());
    seLogoSize->setValue(FQRCode->LogoSize());
    UpdateStyleNote();
    UpdateLogoNote();
}
