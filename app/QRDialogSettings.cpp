// The window's settings: read once while the window is first shown (the
// component's start-up batch is still open, so nothing is drawn or rebuilt
// meanwhile) and written once when it closes. Field texts are not kept.
//
// Window place: Left/Top/Width/Height are the area inside the frame. X11
// tells the frame's size only after the window is mapped, and a frame
// corner saved but restored as a client corner (or the reverse) walks the
// window across the screen, one title bar per start.
#include "app/QRDialog.h"

#include "app/ColorBox.h"
#include "app/Dialogs.h"
#include "app/IniFile.h"
#include "app/RadioGroup.h"
#include "app/SettingsFile.h"
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

const QString kView = QStringLiteral("View");
const QString kSaveDialog = QStringLiteral("SaveDialog");
const QString kQR = QStringLiteral("QR");
const QString kURL = QStringLiteral("URL");
const QString kContact = QStringLiteral("Contact");
const QString kWiFi = QStringLiteral("WiFi");
const QString kEvent = QStringLiteral("Event");
const QString kPayment = QStringLiteral("Payment");

// A list index from the file, or -1 when the list has no such item.
int ItemInRange(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

}  // namespace

void TQRDialog::LoadSettings()
{
    const QString fileName = GetSettingsFileName();
    if (!QFileInfo::exists(fileName)) return;
    const TIniFile ini(fileName);
    if (ini.LeftAlone()) {
        FSettingsLeftAloneSaid = true;
        FDialogs->ErrorBox(this, ini.LeftAloneMessage());
        return;
    }

    // Only noted here: KeepOnScreen clamps the numbers to the screen before
    // the window uses any of them.
    FPlace.Top = ini.ReadInteger(kView, QStringLiteral("Top"), FPlace.Top);
    FPlace.Left = ini.ReadInteger(kView, QStringLiteral("Left"), FPlace.Left);
    FPlace.Width = ini.ReadInteger(kView, QStringLiteral("Width"), FPlace.Width);
    FPlace.Height = ini.ReadInteger(kView, QStringLiteral("Height"), FPlace.Height);
    FPlace.Restored = true;
    acFit->setChecked(ini.ReadBool(kView, QStringLiteral("Fit"), false));
    // A print size out of the save dialog's range is ignored, not clamped.
    bool isNumber = false;
    const double moduleMm =
        QLocale::c().toDouble(ini.ReadString(kView, QStringLiteral("ModuleMM"), QString()), &isNumber);
    if (isNumber && (moduleMm == 0 || (moduleMm >= kMinModuleMm && moduleMm <= kMaxModuleMm)))
        FPrintSize.ModuleMm = moduleMm;
    const int dpi = ini.ReadInteger(kView, QStringLiteral("DPI"), FPrintSize.Dpi);
    if (dpi >= kMinDpi && dpi <= kMaxDpi) FPrintSize.Dpi = dpi;

    // There is no file type below the first.
    const int filterIndex = ini.ReadInteger(kSaveDialog, QStringLiteral("FilterIndex"), 1);
    if (filterIndex >= 1) FFilterIndex = filterIndex;

    // The component ignores zooms and versions out of its range; a level
    // above H would wrap in its 8-bit property, so it is tested here.
    const int zoom = ini.ReadInteger(kQR, QStringLiteral("Zoom"), 0);
    if (zoom > 0) FQRCode->SetZoom(zoom);
    const int level = ini.ReadInteger(kQR, QStringLiteral("ECLevel"), 0);
    if (level >= 0 && level <= 3) {
        FUserECLevel = static_cast<std::uint8_t>(level);
        FQRCode->SetECLevel(FUserECLevel);
    }
    const int minVersion = ini.ReadInteger(kQR, QStringLiteral("MinVersion"), 0);
    if (minVersion > 0) FQRCode->SetMinVersion(minVersion);
    // Shapes by name; files from before styles, and names this build does
    // not know, keep the square default.
    if (const auto style = ParseModuleStyle(ini.ReadString(kQR, QStringLiteral("ModuleStyle"), QString()).trimmed().toLower().toStdString()))
        FQRCode->SetModuleStyle(*style);
    if (const auto finder = ParseFinderStyle(ini.ReadString(kQR, QStringLiteral("FinderStyle"), QString()).trimmed().toLower().toStdString()))
        FQRCode->SetFinderStyle(*finder);
    // Files from before logos have none. A logo file that cannot be read
    // now is kept in the settings and named in the logo's note; the symbol
    // is drawn without it.
    const int logoSize = ini.ReadInteger(kQR, QStringLiteral("LogoSize"), kDefaultLogoPercent);
    if (logoSize >= kMinLogoPercent && logoSize <= kMaxLogoPercent) FQRCode->SetLogoSize(logoSize);
    if (const QString logoPath = ini.ReadString(kQR, QStringLiteral("LogoFile"), QString()); !logoPath.isEmpty()) {
        QString reason;
        if (!UseLogoFile(logoPath, reason)) {
            FLogoPath = logoPath;
            FLogoProblem = QFileInfo::exists(logoPath)
                               ? tr("The logo is left out: %1 The setting is kept.").arg(reason)
                               : tr("The logo file %1 is missing; the symbol is drawn without it. The setting is kept.")
                                     .arg(QDir::toNativeSeparators(logoPath));
        }
    }
    // Files from before the option existed declare UTF-8 too.
    FQRCode->SetDeclareUtf8(ini.ReadBool(kQR, QStringLiteral("DeclareUTF8"), true));

    // A changed state runs chbMonochromeClick; the stored colours count only
    // for a coloured symbol.
    chbMonochrome->setChecked(ini.ReadBool(kQR, QStringLiteral("Monochrome"), true));
    chbTransparent->setChecked(ini.ReadBool(kQR, QStringLiteral("Transparent"), false));
    if (!chbMonochrome->isChecked()) {
        // Reduced to 0x00BBGGRR here, once: a stray high byte (-1 from a
        // hand-edited file) would make the box show one colour, the drawing
        // another, and the file keep a third.
        clForeground->SetSelected(ini.ReadInteger(kQR, QStringLiteral("ForeColor"), clBlack) & 0xFFFFFF);
        clBackground->SetSelected(ini.ReadInteger(kQR, QStringLiteral("BackColor"), clWhite) & 0xFFFFFF);
        clForegroundChange();
        clBackgroundChange();
    }

    TFont font = FQRCode->Font();
    font.Name = ini.ReadString(kQR, QStringLiteral("FontName"), QString::fromStdString(font.Name)).toStdString();
    font.Charset = ini.ReadInteger(kQR, QStringLiteral("FontCharset"), 0);
    font.Color = ini.ReadInteger(kQR, QStringLiteral("FontColor"), clBlack);
    // Heights beyond any sane caption are ignored like an out-of-range Zoom.
    const int fontHeight = ini.ReadInteger(kQR, QStringLiteral("FontSize"), 8);
    if (FontHeightInRange(fontHeight)) font.Height = fontHeight;
    // The style keys only add a style.
    if (ini.ReadBool(kQR, QStringLiteral("FontBold"), false)) font.Bold = true;
    if (ini.ReadBool(kQR, QStringLiteral("FontItalic"), false)) font.Italic = true;
    if (ini.ReadBool(kQR, QStringLiteral("FontUnderline"), false)) font.Underline = true;
    if (ini.ReadBool(kQR, QStringLiteral("FontStrikeOut"), false)) font.StrikeOut = true;
    FQRCode->SetFont(font);

    // Items the lists do not have are ignored; a radio group takes an index
    // beyond its last item as the last one.
    const int captionPos = ItemInRange(ini.ReadInteger(kQR, QStringLiteral("CaptionPos"), 1), cbCaptionPos->count());
    if (captionPos >= 0) cbCaptionPos->setCurrentIndex(captionPos);
    const int captionAlign = ini.ReadInteger(kQR, QStringLiteral("CaptionAlign"), 1);
    if (captionAlign >= 0) rgCaptionAlign->SetItemIndex(captionAlign);
    const int activePage = ItemInRange(ini.ReadInteger(kQR, QStringLiteral("ActivePage"), 0), KindMenu->count());
    if (activePage >= 0) KindMenu->setCurrentIndex(activePage);

    const int standard = ini.ReadInteger(kURL, QStringLiteral("Standard"), 0);
    // Beyond the last standard means the last, as for the radio groups.
    if (standard > 0) FUrlStandard = std::min(standard, kUrlStandardCount - 1);

    // Held apart from the pages, which may not exist yet; values out of a
    // list are ignored.
    const int contactFormat = ItemInRange(ini.ReadInteger(kContact, QStringLiteral("Format"), kMeCard), 2);
    if (contactFormat >= 0) FContactFormat = contactFormat;
    FWiFiHidden = ini.ReadBool(kWiFi, QStringLiteral("Hidden"), false);
    FEvAllDay = ini.ReadBool(kEvent, QStringLiteral("AllDay"), false);
    FEvHasEnd = ini.ReadBool(kEvent, QStringLiteral("HasEnd"), false);
    const int remittance = ItemInRange(ini.ReadInteger(kPayment, QStringLiteral("Remittance"), 0), 2);
    if (remittance >= 0) FPayRemittanceKind = remittance;
    if (cbContactFormat) cbContactFormat->setCurrentIndex(FContactFormat);
    if (chbWiFiHidden) chbWiFiHidden->setChecked(FWiFiHidden);
    if (chbEvAllDay) chbEvAllDay->setChecked(FEvAllDay);
    if (chbEvEnd) chbEvEnd->setChecked(FEvHasEnd);
    if (cbPayRemittance) cbPayRemittance->setCurrentIndex(FPayRemittanceKind);

    UpdateControls();
}

void TQRDialog::SaveSettings()
{
    TIniFile ini(GetSettingsFileName());
    if (ini.LeftAlone()) {
        if (!FSettingsLeftAloneSaid) FDialogs->ErrorBox(this, ini.LeftAloneMessage());
        FSettingsLeftAloneSaid = true;
        return;
    }
    // A maximized window stores nothing of this run; the file is still
    // written back as it was read.
    if (!isMaximized()) {
        ini.WriteInteger(kView, QStringLiteral("Top"), geometry().y());
        ini.WriteInteger(kView, QStringLiteral("Left"), geometry().x());
        ini.WriteInteger(kView, QStringLiteral("Width"), width());
        ini.WriteInteger(kView, QStringLiteral("Height"), height());
        ini.WriteBool(kView, QStringLiteral("Fit"), acFit->isChecked());
        ini.WriteString(kView, QStringLiteral("ModuleMM"), QLocale::c().toString(FPrintSize.ModuleMm, 'g', 6));
        ini.WriteInteger(kView, QStringLiteral("DPI"), FPrintSize.Dpi);
        ini.WriteInteger(kSaveDialog, QStringLiteral("FilterIndex"), FFilterIndex);

        ini.WriteInteger(kQR, QStringLiteral("Zoom"), FQRCode->Zoom());
        // The user's level, not the one a kind fixes.
        ini.WriteInteger(kQR, QStringLiteral("ECLevel"), FUserECLevel);
        ini.WriteInteger(kQR, QStringLiteral("MinVersion"), FQRCode->MinVersion());
        ini.WriteString(kQR, QStringLiteral("ModuleStyle"), QString::fromLatin1(ModuleStyleName(FQRCode->ModuleStyle())));
        ini.WriteString(kQR, QStringLiteral("FinderStyle"), QString::fromLatin1(FinderStyleName(FQRCode->FinderStyle())));
        ini.WriteString(kQR, QStringLiteral("LogoFile"), FLogoPath);
        ini.WriteInteger(kQR, QStringLiteral("LogoSize"), FQRCode->LogoSize());
        ini.WriteBool(kQR, QStringLiteral("Monochrome"), chbMonochrome->isChecked());
        ini.WriteBool(kQR, QStringLiteral("Transparent"), chbTransparent->isChecked());
        ini.WriteInteger(kQR, QStringLiteral("ForeColor"), clForeground->Selected());
        ini.WriteInteger(kQR, QStringLiteral("BackColor"), clBackground->Selected());
        const TFont& font = FQRCode->Font();
        ini.WriteString(kQR, QStringLiteral("FontName"), QString::fromStdString(font.Name));
        ini.WriteInteger(kQR, QStringLiteral("FontCharset"), font.Charset);
        ini.WriteInteger(kQR, QStringLiteral("FontColor"), font.Color);
        ini.WriteInteger(kQR, QStringLiteral("FontSize"), font.Height);
        ini.WriteBool(kQR, QStringLiteral("FontBold"), font.Bold);
        ini.WriteBool(kQR, QStringLiteral("FontItalic"), font.Italic);
        ini.WriteBool(kQR, QStringLiteral("FontUnderline"), font.Underline);
        ini.WriteBool(kQR, QStringLiteral("FontStrikeOut"), font.StrikeOut);
        ini.WriteInteger(kQR, QStringLiteral("CaptionPos"), cbCaptionPos->currentIndex());
        ini.WriteInteger(kQR, QStringLiteral("CaptionAlign"), rgCaptionAlign->ItemIndex());
        ini.WriteInteger(kQR, QStringLiteral("ActivePage"), KindMenu->currentIndex());
        ini.WriteBool(kQR, QStringLiteral("DeclareUTF8"), mi_DeclareUtf8->isChecked());

        ini.WriteInteger(kURL, QStringLiteral("Standard"), FUrlStandard);
        ini.WriteInteger(kContact, QStringLiteral("Format"), FContactFormat);
        ini.WriteBool(kWiFi, QStringLiteral("Hidden"), FWiFiHidden);
        ini.WriteBool(kEvent, QStringLiteral("AllDay"), FEvAllDay);
        ini.WriteBool(kEvent, QStringLiteral("HasEnd"), FEvHasEnd);
        ini.WriteInteger(kPayment, QStringLiteral("Remittance"), FPayRemittanceKind);
    }
    QString error;
    if (!ini.UpdateFile(&error)) FDialogs->ErrorBox(this, error);
}
