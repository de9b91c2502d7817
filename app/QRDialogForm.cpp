// The form of TQRDialog: controls, actions and menus with their design names
// as objectNames, laid out with Qt layouts (the design's pixel places give
// the order and the proportions; fonts and styles come from the desktop).
#include "app/QRDialog.h"

#include "app/PictureView.h"

#include "app/ColorBox.h"
#include "app/ElidedLabel.h"
#include "app/Icons.h"
#include "app/FormRows.h"
#include "app/RadioGroup.h"
#include "encoder/LogoBudget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Form;

void TQRDialog::CreateForm()
{
    setObjectName(QStringLiteral("QRDialog"));
    setWindowTitle(tr("Ovistrel - Karnwell Software"));
    CreateActions();
    CreateMenus();

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(CreateImagePan(), 1);
    // The option panel scrolls only on a screen too short for it; everywhere
    // else the window's minimum keeps it whole.
    EditScroll = Named<QScrollArea>("EditScroll");
    EditScroll->setFrameShape(QFrame::NoFrame);
    EditScroll->setWidgetResizable(true);
    EditScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    EditScroll->setWidget(CreateEditPan());
    // Its controls take the focus; the area itself is no stop of its own.
    EditScroll->setFocusPolicy(Qt::NoFocus);
    row->addWidget(EditScroll, 0);
    setCentralWidget(central);
    // The tool bar spans the window: beside the option panel its whole
    // captions would not fit a narrow screen at large fonts or scales.
    addToolBar(Qt::TopToolBarArea, ImageToolBar);
    ImageToolBar->setFloatable(false);
    // Nothing offers to hide it.
    setContextMenuPolicy(Qt::NoContextMenu);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Widths follow the font (SizeStatusPanels); a longer text ends in "…"
    // and its tooltip tells all of it.
    for (int i = 0; i < spPanelCount; ++i) {
        StatusPanels[i] = Named<TElidedLabel>(QStringLiteral("Panel%1").arg(i).toLatin1().constData());
        // The text length gives way to field checks and failures, which
        // share the free room with the verdict.
        if (i == spTextLength) StatusPanels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bar->addWidget(StatusPanels[i], i == spTextLength ? 1 : 0);
    }
    ScanPanel = Named<TElidedLabel>("Panel3");
    // Long advice must not widen the window; the tooltip tells all of it.
    ScanPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FScanPanelPalette = ScanPanel->palette();
    bar->addWidget(ScanPanel, 1);
    SizeStatusPanels();

    // The design's first place; FormShow makes the size at least what the
    // layout asks for at the desktop's font and fits it to the screen.
    resize(769, 543);
    move(193, 109);
}

void TQRDialog::CreateActions()
{
    // The tool bar shows the short caption (icon text); menu and tooltip the
    // long one.
    acSave = Named<QAction>("acSave", ActionIcon("document-save", this), tr("&Save Image to File"), this);
    acSave->setIconText(tr("Save\u2026"));
    acSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    acSave->setStatusTip(tr("Save the picture as a PNG, GIF or BMP file"));
    acCopy = Named<QAction>("acCopy", ActionIcon("edit-copy", this), tr("&Copy to Clipboard"), this);
    acCopy->setIconText(tr("Copy"));
    acCopy->setStatusTip(tr("Copy the picture to the clipboard"));
    acPrint = Named<QAction>("acPrint", ActionIcon("document-print", this), tr("&Print Image"), this);
    acPrint->setIconText(tr("Print"));
    acPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    acPrint->setStatusTip(tr("Print the picture at its screen size"));
    for (QAction* action : {acSave, acCopy, acPrint}) {
        action->setToolTip(Caption(action->text()));
        action->setEnabled(false);
        // The shortcuts work wherever the focus is in the window.
        addAction(action);
    }
    acFit = Named<QAction>("acFit", ActionIcon("zoom-fit-best", this), tr("&Fit Picture to Area"), this);
    acFit->setIconText(tr("Fit"));
    acFit->setCheckable(true);
    acFit->setToolTip(Caption(acFit->text()));
    acFit->setStatusTip(tr("Show the picture as large as the area allows; saving, copying and printing keep its real size"));
}

namespace {

// A menu item that shows and runs an action, as the design links its menu
// items to the actions: it follows the action's text, picture and enabled
// state and shows the shortcut that the action itself owns.
QAction* LinkedItem(const char* name, QAction* action, QObject* owner)
{
    auto* item = Named<QAction>(name, owner);
    const auto follow = [item, action] {
        QString text = action->text();
        if (!action->shortcut().isEmpty()) text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
        item->setText(text);
        item->setIcon(action->icon());
        item->setStatusTip(action->statusTip());
        item->setEnabled(action->isEnabled());
    };
    follow();
    QObject::connect(action, &QAction::changed, item, follow);
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

}  // namespace

void TQRDialog::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMen"));

    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    mi_Save = LinkedItem("mi_Save", acSave, this);
    mi_Print = LinkedItem("mi_Print", acPrint, this);
    file->addAction(mi_Save);
    file->addAction(mi_Print);
    file->addSeparator()->setObjectName(QStringLiteral("FS0"));
    mi_Exit = Named<QAction>("mi_Exit", tr("E&xit"), this);
    // Quits through close(), so the settings are written as on any close.
    mi_Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    file->addAction(mi_Exit);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    mi_Copy = LinkedItem("mi_Copy", acCopy, this);
    edit->addAction(mi_Copy);

    QMenu* options = bar->addMenu(tr("&Options"));
    options->setObjectName(QStringLiteral("OptionsMenu"));
    mi_DeclareUtf8 = Named<QAction>("mi_DeclareUtf8", tr("&Declare UTF-8 (ECI)"), this);
    mi_DeclareUtf8->setCheckable(true);
    mi_DeclareUtf8->setChecked(true);
    mi_DeclareUtf8->setStatusTip(
        tr("Tell readers that accented and non-Latin letters are UTF-8, so that every reader shows them alike"));
    options->addAction(mi_DeclareUtf8);

    QMenu* view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    mi_Fit = Named<QAction>("mi_Fit", tr("&Fit Picture to Area"), this);
    mi_Fit->setCheckable(true);
    // Menu item and tool button are one switch.
    connect(mi_Fit, &QAction::toggled, acFit, &QAction::setChecked);
    connect(acFit, &QAction::toggled, mi_Fit, &QAction::setChecked);
    view->addAction(mi_Fit);

    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    mi_HomePage = Named<QAction>("mi_HomePage", tr("Karnwell &Homepage"), this);
    mi_About = Named<QAction>("mi_About", tr("&About..."), this);
    mi_About->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(mi_HomePage);
    help->addAction(mi_About);
    // Their shortcuts work wherever the focus is in the window.
    addAction(mi_Exit);
    addAction(mi_About);
}

QWidget* TQRDialog::CreateImagePan()
{
    auto* pan = Named<QWidget>("ImagePan");
    auto* column = new QVBoxLayout(pan);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ImageToolBar = Named<QToolBar>("ImageToolBar", pan);
    ImageToolBar->setMovable(false);
    ImageToolBar->setIconSize(QSize(24, 24));
    ImageToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ImageToolBar->setContentsMargins(5, 0, 0, 0);
    // Shown only when the buttons do not fit, which the window's minimum
    // width prevents; named all the same.
    if (auto* more = ImageToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More tools"));
    const char* names[4] = {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4"};
    int i = 0;
    for (QAction* action : {acSave, acCopy, acPrint, acFit}) {
        if (action == acFit) ImageToolBar->addSeparator();
        ImageToolBar->addAction(action);
        QWidget* button = ImageToolBar->widgetForAction(action);
        button->setObjectName(QLatin1String(names[i++]));
        // As wide as the short caption needs: all four fit beside the
        // option panel at the largest fonts and scales.
        button->setMinimumSize(44, 44);
        // Clicks on a disabled output button tell the user what is missing.
        if (action != acFit) button->installEventFilter(this);
    }

    BarImage = Named<TPictureView>("BarImage", pan);
    BarImage->setAccessibleName(tr("QR Code"));
    column->addWidget(BarImage, 1);
    return pan;
}

QWidget* TQRDialog::CreateEditPan()
{
    auto* pan = Named<QWidget>("EditPan");
    auto* column = new QVBoxLayout(pan);
    column->setContentsMargins(3, 3, 3, 3);
    column->addWidget(CreatePropPan());
    column->addWidget(CreateDataPan(), 1);
    // At least the designed width; a desktop font wider than the design's
    // widens it through the layout.
    column->addSpacerItem(new QSpacerItem(337 - 6, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    return pan;
}

QWidget* TQRDialog::CreatePropPan()
{
    auto* pan = Named<QWidget>("PropPan");
    auto* column = new QVBoxLayout(pan);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* minVer = new QHBoxLayout;
    lbMinVer = Label("lbMinVer", tr("Minimal Ve&rsion :"), Qt::AlignLeft);
    cbMinVer = Named<QComboBox>("cbMinVer");
    cbMinVer->setMinimumWidth(63);
    Name(lbMinVer, cbMinVer);
    minVer->addSpacing(12);
    minVer->addWidget(lbMinVer);
    minVer->addWidget(cbMinVer);
    minVer->addStretch(1);
    left->addLayout(minVer);

    rgECLevel = Named<TRadioGroup>("rgECLevel", tr("Error Correction &Level"),
                                   QStringList{tr("L - 7%"), tr("M - 15%"), tr("Q - 25%"), tr("H - 30%")}, 4);
    rgECLevel->SetItemIndex(0);
    left->addWidget(rgECLevel);

    auto* gbColor = Named<QGroupBox>("gbColor", tr("&Color"));
    auto* colors = new QGridLayout(gbColor);
    colors->setVerticalSpacing(3);
    chbMonochrome = Named<QCheckBox>("chbMonochrome", tr("Monochrome"));
    chbMonochrome->setChecked(true);
    auto* lbForeground = Label("lbForeground", tr("Fore&ground :"));
    auto* lbBackground = Label("lbBackground", tr("&Background :"));
    clForeground = Named<TColorBox>("clForeground");
    clBackground = Named<TColorBox>("clBackground");
    clForeground->SetSelected(clBlack);
    clBackground->SetSelected(clWhite);
    for (TColorBox* box : {clForeground, clBackground}) {
        box->SetDialogs(FDialogs.get());
        box->setEnabled(false);
    }
    lbForeground->setBuddy(clForeground);
    lbBackground->setBuddy(clBackground);
    // Named for what they set, not for the colour they show (where the
    // platform takes a drop-down list's name from it, not from its label).
    clForeground->setAccessibleName(tr("Foreground colour"));
    clBackground->setAccessibleName(tr("Background colour"));
    colors->addWidget(chbMonochrome, 0, 0, 1, 2);
    colors->addWidget(lbForeground, 1, 0);
    colors->addWidget(clForeground, 1, 1);
    colors->addWidget(lbBackground, 2, 0);
    colors->addWidget(clBackground, 2, 1);
    // Saved and copied pictures only; the picture on screen keeps its background.
    chbTransparent = Named<QCheckBox>("chbTransparent", tr("Transparent background"));
    colors->addWidget(chbTransparent, 3, 0, 1, 2);
    colors->setColumnStretch(1, 1);
    left->addWidget(gbColor);
    left->addStretch(1);
    top->addLayout(left, 1);

    QStringList zooms;
    for (int z = 1; z <= 10; ++z) zooms << QString::number(z);
    Zoom = Named<TRadioGroup>("Zoom", tr("&Zoom"), zooms, 1);
    Zoom->SetItemIndex(2);
    top->addWidget(Zoom);
    column->addLayout(top);

    auto* styles = new QGridLayout;
    styles->setVerticalSpacing(3);
    // Every other letter of both captions is taken on some page: their keys
    // stand in brackets.
    auto* lbModuleStyle = Label("lbModuleStyle", tr("Module shape (&Q) :"));
    cbModuleStyle = Named<QComboBox>("cbModuleStyle");
    cbModuleStyle->addItems({tr("Square"), tr("Rounded"), tr("Dots")});
    Name(lbModuleStyle, cbModuleStyle);
    auto* lbFinderStyle = Label("lbFinderStyle", tr("Finder eyes (&J) :"));
    cbFinderStyle = Named<QComboBox>("cbFinderStyle");
    cbFinderStyle->addItems({tr("Square"), tr("Rounded")});
    Name(lbFinderStyle, cbFinderStyle);
    // One above the other: side by side they were the panel's widest row
    // at large fonts.
    styles->addWidget(lbModuleStyle, 0, 0);
    styles->addWidget(cbModuleStyle, 0, 1);
    styles->addWidget(lbFinderStyle, 1, 0);
    styles->addWidget(cbFinderStyle, 1, 1);
    styles->setColumnStretch(2, 1);
    column->addLayout(styles);
    // Empty unless the styles are drawn square; it keeps its line so the
    // panel does not jump when the zoom changes.
    lbStyleNote = Named<QLabel>("lbStyleNote");
    lbStyleNote->setWordWrap(true);
    column->addWidget(lbStyleNote);

    // Every letter is taken on the contact page: the group's key stands in
    // brackets (the transparency box gave up its own, the Color group's key
    // reaches it), and its controls are reached from the group by Tab.
    gbLogo = Named<QGroupBox>("gbLogo", tr("Logo (&K)"));
    auto* logo = new QGridLayout(gbLogo);
    logo->setVerticalSpacing(3);
    btLogoFile = Named<QPushButton>("btLogoFile", tr("Choose..."));
    btLogoFile->setAccessibleName(tr("Choose logo picture"));
    btLogoFile->setToolTip(tr("A PNG, JPEG, GIF, BMP or SVG picture for the middle of the symbol"));
    lbLogoFile = Named<QLabel>("lbLogoFile", tr("No logo"));
    lbLogoFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* lbLogoSize = Label("lbLogoSize", tr("Size :"));
    seLogoSize = Named<QSpinBox>("seLogoSize");
    seLogoSize->setRange(kMinLogoPercent, kMaxLogoPercent);
    seLogoSize->setValue(kDefaultLogoPercent);
    seLogoSize->setSuffix(tr(" %"));
    seLogoSize->setToolTip(tr("The logo's side as a share of the symbol's"));
    seLogoSize->setAccessibleName(tr("Logo size"));
    btLogoRemove = Named<QPushButton>("btLogoRemove", tr("Remove"));
    btLogoRemove->setEnabled(false);
    btLogoRemove->setAccessibleName(tr("Remove logo"));
    // Empty without a logo, or while it changes nothing of the symbol.
    lbLogoNote = Named<QLabel>("lbLogoNote");
    lbLogoNote->setWordWrap(true);
    logo->addWidget(btLogoFile, 0, 0);
    logo->addWidget(lbLogoFile, 0, 1, 1, 3);
    logo->addWidget(lbLogoSize, 1, 0);
    logo->addWidget(seLogoSize, 1, 1);
    logo->addWidget(btLogoRemove, 1, 3);
    logo->addWidget(lbLogoNote, 2, 0, 1, 4);
    logo->setColumnStretch(2, 1);
    column->addWidget(gbLogo);

    auto* caption = new QHBoxLayout;
    cbCaptionPos = Named<QComboBox>("cbCaptionPos");
    cbCaptionPos->addItems({tr("Up Text"), tr("Down Text")});
    cbCaptionPos->setCurrentIndex(1);
    edCaption = Edit("edCaption");
    // The label names the position box (on Linux a drop-down list is named
    // by its label only) and Alt+P goes there; the text is the next stop.
    auto* lbCaption = Label("lbCaption", tr("Ca&ption :"), Qt::AlignLeft);
    lbCaption->setBuddy(cbCaptionPos);
    cbCaptionPos->setAccessibleName(tr("Caption position"));
    edCaption->setAccessibleName(tr("Caption text"));
    caption->addWidget(lbCaption);
    caption->addWidget(cbCaptionPos);
    caption->addWidget(edCaption, 1);
    column->addLayout(caption);

    auto* align = new QHBoxLayout;
    rgCaptionAlign = Named<TRadioGroup>("rgCaptionAlign", tr("Text Al&ignment"),
                                        QStringList{tr("Left"), tr("Center"), tr("Right")}, 3);
    rgCaptionAlign->SetItemIndex(1);
    btCaptionFont = Named<QPushButton>("btCaptionFont", ActionIcon("preferences-desktop-font", this), tr("Te&xt Font"));
    btCaptionFont->setMinimumSize(95, 33);
    align->addWidget(rgCaptionAlign, 1);
    align->addWidget(btCaptionFont, 0, Qt::AlignBottom);
    column->addLayout(align);
    return pan;
}

QWidget* TQRDialog::CreateDataPan()
{
    auto* pan = Named<QWidget>("DataPan");
    auto* column = new QVBoxLayout(pan);
    column->setContentsMargins(0, 0, 0, 0);

    auto* menuPan = Named<QWidget>("MenuPan");
    auto* menuRow = new QHBoxLayout(menuPan);
    menuRow->setContentsMargins(0, 2, 0, 2);
    auto* lbCodeType = Label("lbCodeType", tr("Con&tents :"));
    KindMenu = Named<QComboBox>("KindMenu");
    KindMenu->setMinimumWidth(199);
    Name(lbCodeType, KindMenu);
    menuRow->addWidget(lbCodeType, 1);
    menuRow->addWidget(KindMenu);
    menuRow->addSpacing(12);
    column->addWidget(menuPan);

    Notebook = Named<QStackedWidget>("Notebook");
    Notebook->setFrameShape(QFrame::StyledPanel);
    CreatePages();
    column->addWidget(Notebook, 1);
    return pan;
}

void TQRDialog::CreatePages()
{
    // One empty page per kind, in kind order; ShowPage fills it when the
    // kind is first chosen, so a start builds only the page it shows.
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto* page = new QWidget;
        page->setWindowTitle(QCoreApplication::translate("Content", kKindCaptions[kind]));
        Notebook->addWidget(page);
    }
}

void TQRDialog::ShowPage(int kind)
{
    static constexpr std::array<void (TQRDialog::*)(QWidget*), kKindCount> kBuilders{
        &TQRDialog::BuildTextPage,    &TQRDialog::BuildSmsPage, &TQRDialog::BuildPhonePage, &TQRDialog::BuildEmailPage,
        &TQRDialog::BuildContactPage, &TQRDialog::BuildUrlPage, &TQRDialog::BuildGeoPage,   &TQRDialog::BuildWiFiPage,
        &TQRDialog::BuildEventPage,   &TQRDialog::BuildPaymentPage};
    QWidget* page = Notebook->widget(kind);
    if (!page) return;
    // Every builder gives its page a layout.
    if (!page->layout()) {
        (this->*kBuilders[static_cast<std::size_t>(kind)])(page);
        // Controls made inside a page already shown stay hidden until shown.
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->show();
        // Every field of a page rebuilds the payload.
        for (QPlainTextEdit* memo : page->findChildren<QPlainTextEdit*>())
            connect(memo, &QPlainTextEdit::textChanged, this, &TQRDialog::DoDataChange);
        for (QLineEdit* edit : page->findChildren<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, &TQRDialog::DoDataChange);
        for (QComboBox* box : page->findChildren<QComboBox*>())
            connect(box, &QComboBox::currentIndexChanged, this, &TQRDialog::DoDataChange);
        for (TRadioGroup* group : page->findChildren<TRadioGroup*>())
            connect(group, &TRadioGroup::Click, this, &TQRDialog::DoDataChange);
        for (QCheckBox* box : page->findChildren<QCheckBox*>())
            connect(box, &QCheckBox::toggled, this, &TQRDialog::DoDataChange);
        for (QDateTimeEdit* picker : page->findChildren<QDateTimeEdit*>())
            connect(picker, &QDateTimeEdit::dateTimeChanged, this, &TQRDialog::DoDataChange);
    }
    Notebook->setCurrentIndex(kind);
    // A page built now may be wider or taller than the panel was; the
    // window stays on its screen.
    if (FShown) {
        FitPanels();
        if (screen() && !screen()->availableGeometry().contains(frameGeometry())) {
            FPlace = {geometry().x(), geometry().y(), width(), height(), true};
            KeepOnScreen();
        }
    }
}

void TQRDialog::ConnectEvents()
{
    connect(KindMenu, &QComboBox::currentIndexChanged, this, &TQRDialog::KindMenuChange);

    // The caption inputs rebuild the payload, as the fields of the pages do
    // (ShowPage connects those).
    connect(edCaption, &QLineEdit::textChanged, this, &TQRDialog::DoDataChange);
    connect(cbCaptionPos, &QComboBox::currentIndexChanged, this, &TQRDialog::DoDataChange);
    connect(rgCaptionAlign, &TRadioGroup::Click, this, &TQRDialog::DoDataChange);

    connect(Zoom, &TRadioGroup::Click, this, &TQRDialog::ZoomClick);
    connect(rgECLevel, &TRadioGroup::Click, this, &TQRDialog::rgECLevelClick);
    connect(cbMinVer, &QComboBox::currentIndexChanged, this, &TQRDialog::cbMinVerChange);
    connect(cbModuleStyle, &QComboBox::currentIndexChanged, this, &TQRDialog::cbModuleStyleChange);
    connect(cbFinderStyle, &QComboBox::currentIndexChanged, this, &TQRDialog::cbFinderStyleChange);
    connect(btLogoFile, &QPushButton::clicked, this, &TQRDialog::btLogoFileClick);
    connect(seLogoSize, &QSpinBox::valueChanged, this, &TQRDialog::seLogoSizeChange);
    connect(btLogoRemove, &QPushButton::clicked, this, &TQRDialog::btLogoRemoveClick);
    // Also runs when the state is set from code (settings).
    connect(chbMonochrome, &QCheckBox::toggled, this, &TQRDialog::chbMonochromeClick);
    connect(clForeground, &TColorBox::Change, this, &TQRDialog::clForegroundChange);
    connect(clBackground, &TColorBox::Change, this, &TQRDialog::clBackgroundChange);
    connect(btCaptionFont, &QPushButton::clicked, this, &TQRDialog::btCaptionFontClick);

    connect(acSave, &QAction::triggered, this, &TQRDialog::acSaveExecute);
    connect(acCopy, &QAction::triggered, this, &TQRDialog::acCopyExecute);
    connect(acPrint, &QAction::triggered, this, &TQRDialog::acPrintExecute);
    connect(acFit, &QAction::toggled, this, &TQRDialog::acFitExecute);
    connect(mi_Exit, &QAction::triggered, this, &TQRDialog::mi_ExitClick);
    connect(mi_HomePage, &QAction::triggered, this, &TQRDialog::mi_HomePageClick);
    connect(mi_About, &QAction::triggered, this, &TQRDialog::mi_AboutClick);
    connect(mi_DeclareUtf8, &QAction::triggered, this, &TQRDialog::mi_DeclareUtf8Click);
}
