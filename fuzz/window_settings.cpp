// The window's load of any settings file: every control and the component
// hold values within their ranges and agree with each other, the window is
// on the screen and the picture within the size limit; and the file the
// window writes when it closes loads into the same state and is written
// back unchanged (no value walks from one start to the next).
#include "app/QRDialog.h"
#include "app/RadioGroup.h"
#include "app/SettingsFile.h"
#include "component/QRCode.h"
#include "encoder/LogoBudget.h"
#include "fuzz/FuzzSupport.h"
#include "image/Raster.h"
#include "tests/app/TestDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

template <class T>
T* Get(const TQRDialog& w, const char* name)
{
    T* child = w.findChild<T*>(QLatin1String(name));
    if (!child) FuzzFail("control", "no control %s", name);
    return child;
}

struct TState {
    int Zoom, Level, MinVersion, Page, CaptionPos, CaptionAlign, Standard, ModuleStyle, FinderStyle, LogoSize;
    bool Monochrome, HasLogo;
    QString LogoFile;
    TFont Font;
    bool operator==(const TState&) const = default;
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) FuzzFail("write", "cannot write %s", qPrintable(path));
}

// Opens the window on the current settings file, checks it, closes it
// (which writes the file) and returns what it showed.
TState OpenAndClose()
{
    TQRDialog w(std::make_shared<TTestDialogs>());
    w.show();
    const TQRCode& q = w.QRCode();
    TState s{};
    s.Zoom = q.Zoom();
    s.Level = q.ECLevel();
    s.MinVersion = q.MinVersion();
    s.Font = q.Font();
    FUZZ_CHECK(s.Zoom >= 1 && s.Zoom <= 10, "zoom %d", s.Zoom);
    FUZZ_CHECK(s.Level >= 0 && s.Level <= 3, "level %d", s.Level);
    FUZZ_CHECK(s.MinVersion >= 1 && s.MinVersion <= 40, "version %d", s.MinVersion);
    FUZZ_CHECK(FontHeightInRange(s.Font.Height), "font height %d", s.Font.Height);
    FUZZ_CHECK(Get<TRadioGroup>(w, "Zoom")->ItemIndex() + 1 == s.Zoom);
    FUZZ_CHECK(Get<TRadioGroup>(w, "rgECLevel")->ItemIndex() == s.Level);
    FUZZ_CHECK(Get<QComboBox>(w, "cbMinVer")->currentIndex() + 1 == s.MinVersion);
    s.ModuleStyle = static_cast<int>(q.ModuleStyle());
    s.FinderStyle = static_cast<int>(q.FinderStyle());
    FUZZ_CHECK(s.ModuleStyle <= static_cast<int>(TModuleStyle::Dots) && s.FinderStyle <= static_cast<int>(TFinderStyle::Rounded));
    FUZZ_CHECK(Get<QComboBox>(w, "cbModuleStyle")->currentIndex() == s.ModuleStyle, "module style %d", s.ModuleStyle);
    FUZZ_CHECK(Get<QComboBox>(w, "cbFinderStyle")->currentIndex() == s.FinderStyle, "finder style %d", s.FinderStyle);
    // The note shows exactly when a style is drawn square.
    FUZZ_CHECK(Get<QLabel>(w, "lbStyleNote")->text().isEmpty() == !q.StyleFallsBack());
    // The logo's size is in range and shown; a named file either gave the
    // logo or is said to be missing or unusable (the name is kept either way).
    s.LogoSize = q.LogoSize();
    FUZZ_CHECK(s.LogoSize >= kMinLogoPercent && s.LogoSize <= kMaxLogoPercent, "logo size %d", s.LogoSize);
    FUZZ_CHECK(Get<QSpinBox>(w, "seLogoSize")->value() == s.LogoSize);
    s.HasLogo = q.HasLogo();
    s.LogoFile = Get<QLabel>(w, "lbLogoFile")->text();
    if (s.LogoFile != QLatin1String("No logo") && !s.HasLogo)
        FUZZ_CHECK(!Get<QLabel>(w, "lbLogoNote")->text().isEmpty(), "the logo %s is neither drawn nor said to fail",
                   qPrintable(s.LogoFile));
    const auto inList = [](int index, int count) { return index >= 0 && index < count; };
    const auto* kinds = Get<QComboBox>(w, "KindMenu");
    s.Page = kinds->currentIndex();
    FUZZ_CHECK(inList(s.Page, kinds->count()) && s.Page == Get<QStackedWidget>(w, "Notebook")->currentIndex());
    const auto* captionPos = Get<QComboBox>(w, "cbCaptionPos");
    s.CaptionPos = captionPos->currentIndex();
    FUZZ_CHECK(inList(s.CaptionPos, captionPos->count()));
    const auto* align = Get<TRadioGroup>(w, "rgCaptionAlign");
    s.CaptionAlign = align->ItemIndex();
    FUZZ_CHECK(inList(s.CaptionAlign, align->Count()), "caption alignment %d", s.CaptionAlign);
    // The URL page is built when first shown; its standard is checked there,
    // and the file written back below keeps it either way.
    const auto* standard = w.findChild<TRadioGroup*>(QStringLiteral("URLStandard"));
    s.Standard = standard ? standard->ItemIndex() : -1;
    if (standard) FUZZ_CHECK(inList(s.Standard, standard->Count()), "URL standard %d", s.Standard);
    s.Monochrome = q.Monochrome();
    // On the screen, and not larger than it.
    const QRect area = w.screen()->availableGeometry();
    FUZZ_CHECK(area.contains(w.geometry()), "window at %d,%d %dx%d, screen %dx%d", w.geometry().x(),
               w.geometry().y(), w.width(), w.height(), area.width(), area.height());
    const TRaster& raster = const_cast<TQRCode&>(q).GetBitmap();
    FUZZ_CHECK(raster.Width() <= kMaxPictureSide && raster.Height() <= kMaxPictureSide);
    w.close();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The settings folder in memory where there is one: every input writes
    // the file several times.
    // An object, not a pointer: removed with its files when the fuzzer exits.
    static QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/ovistrel-fuzz-XXXXXX")
                                                                       : QString());
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ovistrel";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // for the life of the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size > (1 << 16)) return -1;
    const QString path = GetSettingsFileName();
    WriteFile(path, QByteArray(reinterpret_cast<const char*>(input), static_cast<qsizetype>(size)));
    const TState first = OpenAndClose();
    const QByteArray written = ReadFile(path);
    const TState second = OpenAndClose();
    FUZZ_CHECK(second == first, "the written settings load into another state");
    FUZZ_CHECK(ReadFile(path) == written, "the settings changed from one start to the next:\n%s\n----\n%s",
               written.constData(), ReadFile(path).constData());
    return 0;
}
