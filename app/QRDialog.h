// TQRDialog: the main window. The left part shows the symbol picture under a
// tool bar, the right part holds the symbol options, the caption inputs and
// one notebook page per content kind. Every option control sets one property
// of the owned component; every property change ends in the component's
// notification, answered by QRCodeChange with a fresh picture.
//
// QRDialogForm.cpp builds the controls (objectNames are the design names),
// QRDialogSettings.cpp reads and writes the settings file, QRDialog.cpp holds
// the handlers.
#pragma once

#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/WindowPlace.h"
#include "content/Content.h"
#include "image/Picture.h"
#include "image/VectorOutput.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QPalette>
#include <QPoint>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QAction;
class QCheckBox;
class QDateTimeEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScreen;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class TColorBox;
class TPictureView;
class TDialogs;
class TQRCode;
class TQtTextRenderer;
class TRadioGroup;
class QTimer;
class TScanWorker;
struct TScanResult;
class TPictureReader;
struct TPictureRead;

class TQRDialog : public QMainWindow {
    Q_OBJECT
public:
    // Dialogs and message boxes go through `dialogs`; the desktop's when null.
    explicit TQRDialog(std::shared_ptr<TDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TQRDialog() override;

    const TQRCode& QRCode() const { return *FQRCode; }

    // The scan check of the shown picture; its thread starts with the first
    // check. Tests put in a worker without a thread and hand its results
    // over themselves.
    TScanWorker& ScanWorker() { return *FScanWorker; }
    void ReplaceScanWorker(std::unique_ptr<TScanWorker> worker);

    // Reads the picture file's code into the form, as File > Open Picture
    // does (ReadBack.cpp).
    void OpenPicture(const QString& path);
    // The picture named on the command line ("Open With" passes one), once Qt
    // has taken its own options out: the first argument that is no option.
    static QString PictureArgument(const QStringList& arguments);

signals:
    // QRCodeChange has shown a picture and rewritten the status texts.
    void PictureShown();
    // A picture given to the window has been read, and its code loaded or
    // the failure told.
    void PictureRead();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Form (QRDialogForm.cpp).
    void CreateForm();
    void CreateActions();
    void CreateMenus();
    QWidget* CreateImagePan();
    QWidget* CreateEditPan();
    QWidget* CreatePropPan();
    QWidget* CreateDataPan();
    void CreatePages();
    // Shows the page of `kind`, built when first chosen.
    void ShowPage(int kind);
    void BuildTextPage(QWidget* page);
    void BuildSmsPage(QWidget* page);
    void BuildPhonePage(QWidget* page);
    void BuildEmailPage(QWidget* page);
    void BuildContactPage(QWidget* page);
    void BuildUrlPage(QWidget* page);
    void BuildGeoPage(QWidget* page);
    void BuildWiFiPage(QWidget* page);
    void BuildEventPage(QWidget* page);
    void BuildPaymentPage(QWidget* page);
    // The event pickers show dates only for an all-day event.
    void EventAllDayChange();
    void ConnectEvents();

    // Start and close.
    void FormCreate();
    void FormShow();
    void FormCloseQuery(QCloseEvent* event);
    void FillLists();
    void LoadSettings();
    void SaveSettings();
    // Fits the window's size and place to the available area of its screen,
    // never below the layout's minimum where the screen has room for it.
    void KeepOnScreen();
    // Sizes the option panel's scroll area (whole where the screen has room)
    // and keeps the tool bar's buttons whole.
    void FitPanels(const QScreen* screen = nullptr);
    QMargins FrameMargins(bool* known = nullptr) const;

    // Picture, payload and options.
    void QRCodeChange();
    void KindMenuChange();
    void DoDataChange();
    void ZoomClick();
    void rgECLevelClick();
    void cbMinVerChange();
    void cbModuleStyleChange();
    void cbFinderStyleChange();
    // Says when the chosen styles are drawn square for the zoom.
    void UpdateStyleNote();
    // Logo: chosen, resized, removed; the file is read once, when chosen
    // (or at start from the settings), and the component keeps its pixels.
    void btLogoFileClick();
    void seLogoSizeChange();
    void btLogoRemoveClick();
    // Reads `path` and hands it to the component; false with the reason,
    // and nothing changed, when it cannot be used.
    bool UseLogoFile(const QString& path, QString& reason);
    // The logo's file name, and what the logo did to the symbol: the level
    // or version it raised, or why there is no picture.
    void UpdateLogoNote();
    void chbMonochromeClick();
    void clForegroundChange();
    void clBackgroundChange();
    void btCaptionFontClick();
    void mi_DeclareUtf8Click();
    void btWWWClick();
    void btComClick();
    void UpdateControls();

    // Picture output.
    void UpdateActions();
    void acSaveUpdate();
    void acCopyUpdate();
    void acPrintUpdate();
    void acSaveExecute();
    void acCopyExecute();
    void acPrintExecute();
    void acFitExecute();
    bool HasPicture() const;
    QImage Picture() const;
    // Printed size and background of saved and copied pictures.
    TVectorOptions OutputOptions() const;

    // Menu.
    void mi_ExitClick();
    void mi_AboutClick();
    void mi_HomePageClick();
    void OpenURL(const QString& address);

    // Reading a code back into the form (ReadBack.cpp).
    void CreateReadBack();
    void acOpenPictureExecute();
    void acPastePictureExecute();
    void acUndoLoadExecute();
    void acLoadAsTextExecute();
    void ReadPicture(const TPictureRead& result);
    // Switches to `kind` and writes its page's fields (every built page's
    // with allPages); the captions of fields too short for their value go
    // to `cut`.
    void LoadForm(int kind, const TContentFields& fields, bool allPages, QStringList* cut);
    // Writes the fields of the built pages; only those of `page` unless -1.
    void WriteFields(const TContentFields& fields, int page, QStringList* cut);
    // What of the loaded fields of `kind` the form could not take.
    QStringList Unheld(int kind, const TContentFields& wanted) const;

    TContentFields ReadFields() const;
    QLabel* FieldLabel(TField field) const;
    // Red for a failed check; the reason, if any, as the tooltip of the
    // label and of its field.
    void MarkLabel(QLabel* label, bool valid, const char* reason = nullptr);
    // Save, Copy or Print was asked for while a field check fails (a click
    // on the disabled button, its shortcut): every failed field shows why.
    void OutputTried();
    // Drags the shown picture out of the window (PictureDrag.h).
    void StartPictureDrag();
    // The kind's demands on the symbol (a fixed level, no ECI) over the
    // user's choices, which come back with the next kind.
    void ApplySymbolRules(TContentKind kind);
    // The picture no longer shows the form: the data does not fit, or the
    // component failed. Save, Copy and Print are off meanwhile.
    bool PictureStale() const;
    void ShowStatus();
    // Status panels as wide as their longest usual text in the present font.
    void SizeStatusPanels();
    // Tells assistive technology what the picture holds and whether it scans.
    void DescribePicture();
    // Red text for a failed check or a warning, also under a style sheet.
    static void MarkRed(QLabel* label, bool red, const QColor& normal);
    void StartScanCheck();
    void SubmitScanCheck();
    void ScanChecked(const TScanResult& result);
    void ShowScanStatus();

    std::shared_ptr<TDialogs> FDialogs;
    std::unique_ptr<TQtTextRenderer> FTextRenderer;  // the captions' fonts; outlives FQRCode
    std::unique_ptr<TQRCode> FQRCode;
    QColor FNormalLabelColor;
    bool FShown = false;
    // The window's place inside its frame: the design's or the stored one,
    // before KeepOnScreen fits it to the screen.
    TWindowPlace FPlace;
    int FFilterIndex = 1;        // the save dialog's file type, 1-based
    TPrintSize FPrintSize;       // the save dialog's print size
    TSymbolPicture FPictureGeometry;  // the shown picture as geometry
    // The printer chosen in the print dialog, kept for the rest of the run.
    std::unique_ptr<QPrinter> FPrinter;
    bool FSettingsLeftAloneSaid = false;  // the user heard once that the file is left alone

    // Actions and menu.
    QAction* acSave = nullptr;
    QAction* acCopy = nullptr;
    QAction* acPrint = nullptr;
    QAction* acFit = nullptr;      // the picture area's Fit view
    QAction* mi_Save = nullptr;
    QAction* mi_Print = nullptr;
    QAction* mi_Exit = nullptr;
    QAction* mi_Copy = nullptr;
    QAction* mi_DeclareUtf8 = nullptr;
    QAction* mi_HomePage = nullptr;
    QAction* mi_About = nullptr;
    QAction* mi_Fit = nullptr;

    // Picture side.
    QToolBar* ImageToolBar = nullptr;
    QScrollArea* EditScroll = nullptr;
    TPictureView* BarImage = nullptr;
    // Status bar panels, left to right.
    enum TStatusPanel { spImageSize, spTextLength, spVersion, spPanelCount };
    QLabel* StatusPanels[spPanelCount] = {};
    // Fourth panel: colour advice at once, the readers' verdict when the
    // check of the shown picture is done.
    QLabel* ScanPanel = nullptr;
    QPalette FScanPanelPalette;
    std::unique_ptr<TScanWorker> FScanWorker;
    std::unique_ptr<TScanResult> FScanResult;  // of the shown picture; null while checking
    QTimer* FScanTimer = nullptr;  // starts the check once typing pauses
    QStringList FInvalidFields;  // captions of the fields whose check failed
    // A failed check turns its field red only once the field has been
    // edited, or once an output was tried with the kind shown.
    std::set<TField> FEditedFields;
    bool FOutputTried = false;
    QPoint FDragStart;        // where the left button went down on the picture
    bool FDragArmed = false;  // a move far enough from there starts a drag
    int FCheckedKind = -1;          // the kind and fields of the last rebuild,
    TContentFields FCheckedFields;  // to tell which field an edit changed
    // Reading codes back: the form before the last load, for its undo, and
    // the text that load read, for Load as Text.
    struct TFormSnapshot {
        int Kind = 0;
        TContentFields Fields;
    };
    std::unique_ptr<TPictureReader> FPictureReader;
    std::optional<TFormSnapshot> FBeforeLoad;
    QString FLoadedText;
    QAction* acOpenPicture = nullptr;
    QAction* acPastePicture = nullptr;
    QAction* acUndoLoad = nullptr;
    QAction* acLoadAsText = nullptr;

    // Options.
    QLabel* lbMinVer = nullptr;
    QComboBox* cbMinVer = nullptr;
    TRadioGroup* rgECLevel = nullptr;
    QCheckBox* chbMonochrome = nullptr;
    QCheckBox* chbTransparent = nullptr;
    TColorBox* clForeground = nullptr;
    TColorBox* clBackground = nullptr;
    TRadioGroup* Zoom = nullptr;
    QComboBox* cbModuleStyle = nullptr;  // items in TModuleStyle order
    QComboBox* cbFinderStyle = nullptr;  // items in TFinderStyle order
    QLabel* lbStyleNote = nullptr;
    QGroupBox* gbLogo = nullptr;
    QPushButton* btLogoFile = nullptr;
    QLabel* lbLogoFile = nullptr;     // the chosen file's name, the path as tooltip
    QSpinBox* seLogoSize = nullptr;   // percent, kMinLogoPercent..kMaxLogoPercent
    QPushButton* btLogoRemove = nullptr;
    QLabel* lbLogoNote = nullptr;
    // The chosen logo file, kept in the settings also while it cannot be
    // read; FLogoProblem says why at start (the component then has none).
    QString FLogoPath;
    QString FLogoProblem;
    QComboBox* cbCaptionPos = nullptr;
    QLineEdit* edCaption = nullptr;
    TRadioGroup* rgCaptionAlign = nullptr;
    QPushButton* btCaptionFont = nullptr;
    QComboBox* KindMenu = nullptr;
    QStackedWidget* Notebook = nullptr;

    // Pages: their controls are null until the page is first shown.
    static constexpr int kUrlStandardCount = 3;
    int FUrlStandard = 0;  // the URL page's standard, also before the page exists
    QPlainTextEdit* Memo = nullptr;
    QLabel* lbSmsTel = nullptr;
    QLineEdit* edSmsTel = nullptr;
    QPlainTextEdit* mSmsText = nullptr;
    QLabel* lbPhone = nullptr;
    QLineEdit* edPhone = nullptr;
    QLabel* lbEmail = nullptr;
    QLineEdit* edEMail = nullptr;
    QLabel* lbMeName = nullptr;
    QLabel* lbMePhone = nullptr;
    QLabel* lbMeEmail = nullptr;
    QLineEdit* edMeName = nullptr;
    QLineEdit* edMeCompany = nullptr;
    QLineEdit* edMePhone = nullptr;
    QLineEdit* edMeEmail = nullptr;
    QLineEdit* edMeAddr = nullptr;
    QLineEdit* edMeWebsite = nullptr;
    QLineEdit* edMeMemo = nullptr;
    QLabel* lbURL = nullptr;
    QLineEdit* edURL = nullptr;
    QPushButton* btWWW = nullptr;
    QPushButton* btCom = nullptr;
    TRadioGroup* URLStandard = nullptr;
    QLabel* lbLatitude = nullptr;
    QLabel* lbLongitude = nullptr;
    QLabel* lbAltitude = nullptr;
    QLineEdit* edLatitude = nullptr;
    QLineEdit* edLongitude = nullptr;
    QLineEdit* edAltitude = nullptr;
    QLabel* lbWiFiSSID = nullptr;
    QLineEdit* edWiFiSSID = nullptr;
    QLineEdit* edWiFiPassword = nullptr;
    QComboBox* cbWiFiNetType = nullptr;
    // Choices kept apart from their controls, as the URL standard.
    int FContactFormat = kMeCard;
    bool FWiFiHidden = false;
    bool FEvAllDay = false;
    bool FEvHasEnd = false;
    int FPayRemittanceKind = 0;  // 0 creditor reference, 1 free text
    std::uint8_t FUserECLevel = 0;  // the level chosen, also while a kind fixes one
    QComboBox* cbContactFormat = nullptr;
    QCheckBox* chbWiFiHidden = nullptr;
    QLabel* lbEvSummary = nullptr;
    QLabel* lbEvStart = nullptr;
    QLabel* lbEvEnd = nullptr;
    QLineEdit* edEvSummary = nullptr;
    QCheckBox* chbEvAllDay = nullptr;
    QDateTimeEdit* dtEvStart = nullptr;
    QCheckBox* chbEvEnd = nullptr;
    QDateTimeEdit* dtEvEnd = nullptr;
    QLineEdit* edEvLocation = nullptr;
    QPlainTextEdit* mEvDescription = nullptr;
    QLabel* lbPayName = nullptr;
    QLabel* lbPayIban = nullptr;
    QLabel* lbPayBic = nullptr;
    QLabel* lbPayAmount = nullptr;
    QLabel* lbPayPurpose = nullptr;
    QLabel* lbPayRemittance = nullptr;
    QLabel* lbPayInfo = nullptr;
    QLineEdit* edPayName = nullptr;
    QLineEdit* edPayIban = nullptr;
    QLineEdit* edPayBic = nullptr;
    QLineEdit* edPayAmount = nullptr;
    QLineEdit* edPayPurpose = nullptr;
    QComboBox* cbPayRemittance = nullptr;
    QLineEdit* edPayRemittance = nullptr;
    QLineEdit* edPayInfo = nullptr;
};
