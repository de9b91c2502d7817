// Saving, copying and printing from the window: when the actions are
// offered, what the save dialog is asked, and what lands in the file and on
// the clipboard.
#include "app/ImageOutput.h"
#include "app/SettingsFile.h"
#include "tests/app/WindowDriver.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QFileDialog>
#include <QTimer>
#include <QFile>
#include <QImageReader>
#include <QCheckBox>
#include <QMimeData>
#include <QStatusBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

// The actions and the menu items that show them.
void CheckActions(const TWindow& w, bool picture)
{
    QCOMPARE(w.Get<QAction>("acSave")->isEnabled(), picture);
    QCOMPARE(w.Get<QAction>("acCopy")->isEnabled(), picture);
    QCOMPARE(w.Get<QAction>("acPrint")->isEnabled(), picture);
    QCOMPARE(w.Get<QAction>("mi_Save")->isEnabled(), picture);
    QCOMPARE(w.Get<QAction>("mi_Copy")->isEnabled(), picture);
    QCOMPARE(w.Get<QAction>("mi_Print")->isEnabled(), picture);
}

}  // namespace

class TImageOutputTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void actionsNeedData();
    void saveWithCtrlS();
    void writerByExtension_data();
    void writerByExtension();
    void writeErrorIsReported();
    void realSaveDialogFollowsTheType();
    void copyToClipboard();
    void transparentBackgroundFromTheWindow();
    void printSizeReachesTheFiles_data();
    void printSizeReachesTheFiles();
    void printAsksFirstAndKeepsTheChoice();
    void printThatFailsMidwayIsReported();
    void printIsADrawingInsideTheMargins();
    void printerChoiceAndMissingPrinter();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
};

void TImageOutputTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    QVERIFY(FConfig->Dir.isValid());
}

void TImageOutputTest::actionsNeedData()
{
    TWindow w;
    QVERIFY(w.Show());
    CheckActions(w, false);
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "x");
    CheckActions(w, true);
    // A missing required field empties Data: nothing to hand on.
    w.SelectKind(6);
    w.Get<QLineEdit>("edLongitude")->setText(QStringLiteral("13.4"));
    CheckActions(w, false);
    w.Get<QLineEdit>("edLatitude")->setText(QStringLiteral("52.5"));
    CheckActions(w, true);

    // Disabled actions do nothing, also through their shortcut.
    w.Get<QLineEdit>("edLatitude")->clear();
    QVERIFY(w.Activate());
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.Dialogs->SaveRequests.empty());
}

void TImageOutputTest::saveWithCtrlS()
{
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(5);
    QTest::keyClicks(w.Get<QLineEdit>("edURL"), "https://example.org");
    QVERIFY(w.Activate());

    const QString path = FConfig->Dir.filePath(QStringLiteral("code.png"));
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{path, 3});
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.Dialogs->SaveRequests.size(), size_t(1));
    const TSaveFileRequest& request = w.Dialogs->SaveRequests.back();
    // The proposal carries the extension of the type the dialog opens on.
    QCOMPARE(request.FileName, QStringLiteral("URL_https___example.org.bmp"));
    QCOMPARE(request.Filters, (QStringList{QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("GIF Image (*.gif)"),
                                           QStringLiteral("PNG Image (*.png)"), QStringLiteral("SVG Drawing (*.svg)"),
                                           QStringLiteral("PDF Document (*.pdf)"),
                                           QStringLiteral("Encapsulated PostScript (*.eps)")}));
    QCOMPARE(request.FilterIndex, 1);
    QCOMPARE(request.DefaultSuffix, QStringLiteral("bmp"));
    QVERIFY(w.Dialogs->Errors.empty());

    const QImage saved(path);
    QCOMPARE(saved.size(), w.Picture().size());
    const std::optional<TDecoded> decoded = DecodeImage(saved);
    QVERIFY(decoded);
    QCOMPARE(decoded->Bytes, std::string("https://example.org"));

    // The file type chosen last opens the next dialog and is kept at closing.
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.Dialogs->SaveRequests.back().FilterIndex, 3);
    QCOMPARE(w.Dialogs->SaveRequests.back().FileName, QStringLiteral("URL_https___example.org.png"));
    QVERIFY(w.Window->close());
    QFile settings(GetSettingsFileName());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("[SaveDialog]\r\nFilterIndex=3\r\n"));
}

void TImageOutputTest::writerByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filterIndex");  // left selected in the dialog
    QTest::addColumn<QString>("written");  // the file that comes of it
    QTest::addColumn<QByteArray>("format");  // empty: nothing written
    QTest::newRow("gif whatever the file type") << "a.gif" << 3 << "a.gif" << QByteArray("gif");
    QTest::newRow("upper-case PNG") << "a.PNG" << 1 << "a.PNG" << QByteArray("png");
    QTest::newRow("bmp") << "a.bmp" << 2 << "a.bmp" << QByteArray("bmp");
    QTest::newRow("jpg writes nothing") << "a.jpg" << 3 << "a.jpg" << QByteArray();
    QTest::newRow("svg drawing") << "a.Svg" << 3 << "a.Svg" << QByteArray("svg");
    // A name typed without an extension is saved as the selected type, not
    // as PNG whatever the type says.
    QTest::newRow("no extension, GIF selected") << "a" << 2 << "a.gif" << QByteArray("gif");
    QTest::newRow("no extension, Bitmaps selected") << "a" << 1 << "a.bmp" << QByteArray("bmp");
    QTest::newRow("a point but no extension") << "example.org" << 3 << "example.org.png" << QByteArray("png");
}

void TImageOutputTest::writerByExtension()
{
    QFETCH(QString, name);
    QFETCH(int, filterIndex);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "by extension");
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{FConfig->Dir.filePath(name), filterIndex});
    w.Get<QAction>("acSave")->trigger();
    const QString path = FConfig->Dir.filePath(written);
    // Nothing but the one file.
    const QStringList files = QDir(FConfig->Dir.path()).entryList(QDir::Files);
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^(a|example)\\."))),
             format.isEmpty() ? QStringList() : QStringList{written});
    if (format.isEmpty()) {
        // Nothing written, and the error box names every format the save
        // dialog offers.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
        const QString error = w.Dialogs->Errors.back();
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        for (const QString& filter : w.Dialogs->SaveRequests.back().Filters) {
            const QString suffix = filter.section(QLatin1String("(*"), 1).chopped(1);  // ".png"
            QVERIFY2(error.contains(suffix), qPrintable(error + QLatin1String(" lacks ") + suffix));
        }
        return;
    }
    QVERIFY(w.Dialogs->Errors.empty());
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const std::optional<TDecoded> decoded = DecodeImage(reader.read());
    QVERIFY(decoded);
    QCOMPARE(decoded->Bytes, std::string("by extension"));
}

void TImageOutputTest::writeErrorIsReported()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "x");
    const QString path = FConfig->Dir.filePath(QStringLiteral("missing/folder/a.png"));
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{path, 3});
    w.Get<QAction>("acSave")->trigger();
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY(w.Dialogs->Errors.back().contains(QStringLiteral("a.png")));
    QVERIFY(!QFile::exists(path));
    // The window goes on working.
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "y");
    QCOMPARE(w.Code().Data(), std::string("xy"));
}

// The desktop's save dialog itself, driven while it runs: it opens on the
// type of the proposed name, and a name typed without an extension comes
// back with the extension of the type selected when it was accepted.
void TImageOutputTest::realSaveDialogFollowsTheType()
{
    TSaveFileRequest request;
    for (const TImageFormatInfo& format : ImageFormats()) request.Filters << QLatin1String(format.Filter);
    request.FileName = QStringLiteral("proposed.gif");
    request.FilterIndex = 3;  // PNG: the name's extension wins
    const QString typed = FConfig->Dir.filePath(QStringLiteral("typed"));
    QString openedOn;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        openedOn = dialog->selectedNameFilter();
        dialog->selectFile(typed);
        dialog->selectNameFilter(request.Filters.at(0));  // Bitmaps
        QMetaObject::invokeMethod(dialog, "accept");  // as the Save button does
    });
    TQtDialogs dialogs;
    const std::optional<TSaveFileAnswer> answer = dialogs.GetSaveFileName(nullptr, request);
    QCOMPARE(openedOn, request.Filters.at(1));
    QVERIFY(answer.has_value());
    QCOMPARE(answer->FileName, typed + QStringLiteral(".bmp"));
    QCOMPARE(answer->FilterIndex, 1);
}

void TImageOutputTest::copyToClipboard()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "clip");
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    w.Get<QAction>("acCopy")->trigger();
    // Four flavours: the image as shown, PNG and SVG files that decode, and
    // the payload as text in place of the old text.
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), w.Picture().convertToFormat(QImage::Format_RGB32));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), QStringLiteral("clip"));
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), w.Picture().convertToFormat(QImage::Format_RGB32));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    QImage drawn(w.Picture().size() * 2, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    const std::optional<TDecoded> decoded = DecodeImage(drawn);
    QVERIFY(decoded);
    QCOMPARE(decoded->Bytes, std::string("clip"));
}

// The check box clears the background of a saved PNG; a BMP keeps it and
// the status bar says so.
void TImageOutputTest::transparentBackgroundFromTheWindow()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "clear");
    QTest::keyClick(w.Get<QCheckBox>("chbTransparent"), Qt::Key_Space);
    const QString png = FConfig->Dir.filePath(QStringLiteral("t.png"));
    const QString bmp = FConfig->Dir.filePath(QStringLiteral("t.bmp"));
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{png, 3});
    w.Get<QAction>("acSave")->trigger();
    const QImage image = QImage(png).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(13, 13)), 255);
    QVERIFY(w.Window->statusBar()->currentMessage().isEmpty());
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{bmp, 1});
    w.Get<QAction>("acSave")->trigger();
    QCOMPARE(QImage(bmp).pixel(0, 0), qRgb(255, 255, 255));
    QVERIFY(w.Window->statusBar()->currentMessage().contains(QLatin1String("BMP")));
}

void TImageOutputTest::printSizeReachesTheFiles_data()
{
    QTest::addColumn<double>("moduleMm");  // chosen in the dialog; -1: nothing chosen
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("expectedModuleMm");  // printed size of a module at zoom 3
    QTest::newRow("nothing chosen: 96 dpi") << -1.0 << 0 << 3 * 25.4 / 96;
    QTest::newRow("module 0.5 mm") << 0.5 << 96 << 0.5;
    QTest::newRow("300 dpi") << 0.0 << 300 << 3 * 25.4 / 300;
    QTest::newRow("module size over dpi") << 1.7 << 600 << 1.7;
}

// The size chosen in the save dialog is the SVG's width in millimetres and
// the PNG's recorded resolution, and the dialog offers it again.
void TImageOutputTest::printSizeReachesTheFiles()
{
    QFETCH(double, moduleMm);
    QFETCH(int, dpi);
    QFETCH(double, expectedModuleMm);
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "print size");
    const QString svg = FConfig->Dir.filePath(QStringLiteral("p.svg"));
    const QString png = FConfig->Dir.filePath(QStringLiteral("p.png"));
    std::optional<TPrintSize> chosen;
    if (moduleMm >= 0) chosen = TPrintSize{moduleMm, dpi};
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{svg, 3, chosen});
    w.Get<QAction>("acSave")->trigger();
    w.Dialogs->NextSaveFile.push_back(TSaveFileAnswer{png, 3});  // left as offered
    w.Get<QAction>("acSave")->trigger();
    QVERIFY(w.Dialogs->Errors.empty());
    QCOMPARE(w.Dialogs->SaveRequests.back().PrintSize, chosen.value_or(TPrintSize{}));

    const QImage image(png);
    QVERIFY(!image.isNull());
    const double expectedMm = image.width() / 3.0 * expectedModuleMm;
    const double pngMm = image.width() * 1000.0 / image.dotsPerMeterX();
    QVERIFY2(std::abs(pngMm - expectedMm) < 0.1, qPrintable(QStringLiteral("PNG %1 mm, not %2").arg(pngMm).arg(expectedMm)));

    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch width =
        QRegularExpression(QStringLiteral("<svg [^>]*width=\"([0-9.]+)mm\"")).match(QString::fromUtf8(file.readAll()));
    QVERIFY(width.hasMatch());
    const double svgMm = width.captured(1).toDouble();
    QVERIFY2(std::abs(svgMm - expectedMm) < 0.1, qPrintable(QStringLiteral("SVG %1 mm, not %2").arg(svgMm).arg(expectedMm)));
}

void TImageOutputTest::printAsksFirstAndKeepsTheChoice()
{
    TWindow w;
    QVERIFY(w.Show());
    auto* print = w.Get<QAction>("acPrint");
    // Offered with a picture, printer or not: the dialog can always write a PDF.
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "print me");
    QVERIFY(print->isEnabled());

    // The handler runs as the enabled action's would (a disabled action
    // ignores even trigger()). Cancelled: nothing printed.
    emit print->triggered();
    QCOMPARE(w.Dialogs->PrintRequests.size(), size_t(1));

    const QString pdf = FConfig->Dir.filePath(QStringLiteral("print.pdf"));
    w.Dialogs->NextPrint.push_back(TTestDialogs::TPrintChoice{pdf, {}});
    emit print->triggered();
    QCOMPARE(w.Dialogs->PrintRequests.size(), size_t(2));
    QVERIFY(w.Dialogs->Errors.empty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    // The next print starts from the choice made.
    emit print->triggered();
    QCOMPARE(w.Dialogs->PrintRequests.size(), size_t(3));
    QCOMPARE(w.Dialogs->PrintRequests.back().OutputFileName, pdf);
}

// A print whose output fails half way (a PDF onto a full disk) ends in one
// error box naming the file and the cause, and nothing else.
void TImageOutputTest::printThatFailsMidwayIsReported()
{
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "print me");
    w.Dialogs->NextPrint.push_back(TTestDialogs::TPrintChoice{QStringLiteral("/dev/full"), {}});
    emit w.Get<QAction>("acPrint")->triggered();
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QVERIFY2(w.Dialogs->Errors.front().contains(QLatin1String("/dev/full")) &&
                 w.Dialogs->Errors.front().contains(QLatin1String("No space left on device")),
             qPrintable(w.Dialogs->Errors.front()));
    QVERIFY(w.Dialogs->Messages.empty());
}

// The printed page holds the picture as a drawing (no JPEG, no image at
// all), inside the page's margins, and it reads back.
void TImageOutputTest::printIsADrawingInsideTheMargins()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // scripts/install-deps installs it: without it the set-up is broken, and
    // a skip would read as a pass.
    QVERIFY2(!pdftoppm.isEmpty(), "pdftoppm (poppler-utils) is not installed: run scripts/install-deps");
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QLineEdit>("edCaption"), "Printed");
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "print me sharp");
    const QString pdf = FConfig->Dir.filePath(QStringLiteral("page.pdf"));
    w.Dialogs->NextPrint.push_back(TTestDialogs::TPrintChoice{pdf, {}});
    emit w.Get<QAction>("acPrint")->triggered();
    QVERIFY2(w.Dialogs->Errors.empty(), qPrintable(w.Dialogs->Errors.empty() ? QString() : w.Dialogs->Errors.front()));

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY2(!bytes.contains("/DCTDecode"), "the picture went to the printer as JPEG");
    QVERIFY2(!bytes.contains("/Subtype /Image"), "the picture went to the printer as an image");

    constexpr int kDpi = 150;
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), pdf, pdf});
    QVERIFY(render.waitForFinished(120000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page = QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.constScanLine(y)[x] < 128) ink |= QRect(x, y, 1, 1);
    const int margin = static_cast<int>(kMinPrintMarginMm / 25.4 * kDpi);
    QVERIFY2(ink.left() >= margin && ink.top() >= margin && ink.right() < page.width() - margin &&
                 ink.bottom() < page.height() - margin,
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4 on a %5x%6 page")
                            .arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())
                            .arg(page.width()).arg(page.height())));
    const std::optional<TDecoded> decoded = DecodeImage(page);
    QVERIFY(decoded);
    QCOMPARE(decoded->Bytes, std::string("print me sharp"));
}

// Without a printer, printing says so. The choices made in the print
// dialog (copies, orientation, the printer where one is installed) are
// what the next dialog opens with, also after a job that could not start,
// and a PDF file chosen after such a job is still printed into.
void TImageOutputTest::printerChoiceAndMissingPrinter()
{
    // The test's CUPS_SERVER (CMakeLists.txt) hides any printer of the
    // machine, which the test would otherwise print on.
    QVERIFY2(QPrinterInfo::availablePrinterNames().isEmpty(), "a printer is visible: the test would print on it");
    TWindow w;
    QVERIFY(w.Show());
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "no printer");
    auto* print = w.Get<QAction>("acPrint");

    // Accepted as opened: no printer and no file to print into.
    w.Dialogs->NextPrint.push_back(TTestDialogs::TPrintChoice{});
    emit print->triggered();
    QCOMPARE(w.Dialogs->Errors.size(), size_t(1));
    QCOMPARE(w.Dialogs->Errors.back(), QStringLiteral("No printer is installed"));

    w.Dialogs->NextPrint.push_back(TTestDialogs::TPrintChoice{{}, {}, 3, true});
    emit print->triggered();
    QCOMPARE(w.Dialogs->Errors.size(), size_t(2));
    emit print->triggered();  // cancelled
    const TTestDialogs::TPrintRequest& next = w.Dialogs->PrintRequests.back();
    QCOMPARE(next.Copies, 3);
    QCOMPARE(next.Orientation, QPageLayout::Landscape);
    QVERIFY(next.OutputFileName.isEmpty());

    const QString pdf = FConfig->Dir.filePath(QStringLiteral("after.pdf"));
    w.Dialogs->NextPrint.push_back(TTestDialogs::TPrintChoice{pdf, {}});
    emit print->triggered();
    QCOMPARE(w.Dialogs->Errors.size(), size_t(2));
    QVERIFY(QFile::exists(pdf));
    // The file chosen is the next dialog's too, with the copies kept.
    emit print->triggered();
    QCOMPARE(w.Dialogs->PrintRequests.back().OutputFileName, pdf);
    QCOMPARE(w.Dialogs->PrintRequests.back().Copies, 3);
}

QTEST_MAIN(TImageOutputTest)
#include "ImageOutputTest.moc"
