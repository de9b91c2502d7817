// Where the window and the picture are shown: on screen, at 1:1 or fitted,
// and without controls overlapping.
#include "app/ColorBox.h"
#include "app/QRDialog.h"
#include "app/RadioGroup.h"
#include "app/ScanWorker.h"
#include "component/QRCode.h"
#include "tests/app/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QMap>
#include <QMenuBar>
#include <QFile>
#include "app/SettingsFile.h"

#include <memory>

class TViewTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keepsWindowOnScreen();
    void shownPictureSize_data();
    void shownPictureSize();
    void fitView();
    void controlsDoNotOverlap();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
};

// A new settings folder before each test function, so the settings file in fitView holds only what
// its own first window writes.
void TViewTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    QVERIFY(FConfig->Dir.isValid());
}

void TViewTest::keepsWindowOnScreen()
{
    TWindow w;
    // Placed far outside any screen before showing; QTRY retries until the frame lies within the
    // screen's available area.
    w.Window->move(5000, 4000);
    QVERIFY(w.Show());
    const QRect area = w.Window->screen()->availableGeometry();
    QTRY_VERIFY(area.contains(w.Window->frameGeometry()));
}

void TViewTest::shownPictureSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("shown");
    // The rows trace ShownPictureSize. At 1:1 the picture is never shrunk, and a fractional scale
    // still gives a whole multiple of device pixels: 87 at 1.5 gives 174. Fit takes the largest
    // whole multiple both sides allow: 422/87 and 415/87 are both 4, so 348; for 87x110 in 400x300
    // the height gives 2. A picture larger than the area is scaled down with its proportions,
    // 200x100 into width 99 giving 99x49.
    QTest::newRow("1:1") << QSize(87, 87) << QSize(422, 415) << false << 1.0 << QSize(87, 87);
    QTest::newRow("1:1 larger than the area") << QSize(555, 555) << QSize(422, 415) << false << 1.0 << QSize(555, 555);
    QTest::newRow("1:1 at scale 2") << QSize(87, 87) << QSize(844, 830) << false << 2.0 << QSize(174, 174);
    QTest::newRow("1:1 at scale 1.5: whole device pixels") << QSize(87, 87) << QSize(633, 622) << false << 1.5
                                                             << QSize(174, 174);
    QTest::newRow("fit: largest whole multiple") << QSize(87, 87) << QSize(422, 415) << true << 1.0 << QSize(348, 348);
    QTest::newRow("fit: the shorter side decides") << QSize(87, 110) << QSize(400, 300) << true << 1.0
                                                   << QSize(174, 220);
    QTest::newRow("fit: exactly twice") << QSize(100, 50) << QSize(200, 100) << true << 1.0 << QSize(200, 100);
    QTest::newRow("fit: down to the area") << QSize(555, 555) << QSize(422, 415) << true << 1.0 << QSize(415, 415);
    QTest::newRow("fit: down, proportions kept") << QSize(200, 100) << QSize(99, 1000) << true << 1.0 << QSize(99, 49);
    QTest::newRow("fit: no picture") << QSize() << QSize(422, 415) << true << 1.0 << QSize(0, 0);
}

void TViewTest::shownPictureSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(bool, fit);
    QFETCH(double, ratio);
    QFETCH(QSize, shown);
    QCOMPARE(ShownPictureSize(picture, area, fit, ratio), shown);
}

void TViewTest::fitView()
{
    {
        TWindow w;
        QVERIFY(w.Show());
        // 200x100 beyond the minimum size leaves room for a fit of at least double.
        w.Window->resize(w.Window->minimumSize() + QSize(200, 100));
        // Typing into the memo makes a code to show.
        QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "fit");
        auto* view = w.Get<TPictureView>("BarImage");
        const QSize real = w.Picture().size();
        QCOMPARE(view->ShownSize(), real);  // centred, not stretched, by default

        w.Get<QAction>("mi_Fit")->trigger();
        QVERIFY(w.Get<QAction>("acFit")->isChecked());
        QVERIFY(view->Fit());
        const QSize area = view->viewport()->size();
        // The expected multiple, by the same rule as the table above: the smaller of the two whole
        // quotients.
        const int k = std::min(area.width() / real.width(), area.height() / real.height());
        QVERIFY(k >= 2);
        QCOMPARE(view->ShownSize(), real * k);
        // Only the view is scaled: the picture handed on keeps its size.
        QCOMPARE(w.Picture().size(), real);

        // Scaled without smoothing: the shown pixels are the picture's own
        // two colours.
        const QImage shot = view->viewport()->grab().toImage();
        // Centred; an odd margin splits as Qt rounds it, one pixel either way.
        const QRect picture = view->widget()->geometry();
        QCOMPARE(picture.size(), real * k);
        QVERIFY(std::abs(picture.left() - (area.width() - picture.width()) / 2) <= 1);
        QVERIFY(std::abs(picture.top() - (area.height() - picture.height()) / 2) <= 1);
        // Every third pixel in each direction is sampled; the alpha is masked off, so only pure
        // black or pure white passes.
        for (int y = picture.top(); y <= picture.bottom(); y += 3)
            for (int x = picture.left(); x <= picture.right(); x += 3) {
                const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
                QVERIFY2(c == 0 || c == 0xFFFFFF, qPrintable(QString::number(c, 16)));
            }
        // With four modules of quiet zone at zoom z, the first black pixel sits at 4 × z × k in
        // both directions: zoom 3 at k 2 gives 24, and the pixel one before it is still white.
        const int corner = 4 * w.Code().Zoom() * k;  // the finder pattern's corner, inside the quiet zone
        QCOMPARE(shot.pixel(picture.topLeft() + QPoint(corner, corner)) & 0xFFFFFF, 0u);
        QCOMPARE(shot.pixel(picture.topLeft() + QPoint(corner - 1, corner - 1)) & 0xFFFFFF, 0xFFFFFFu);

        // A window shrunk below the picture's size shows it whole, smaller.
        w.Get<QPlainTextEdit>("Memo")->setPlainText(QString(2000, QLatin1Char('x')));
        // Two thousand characters make a larger code; the shown size stays within the viewport and
        // below the picture's own width.
        QVERIFY(view->ShownSize().width() <= view->viewport()->width());
        QVERIFY(view->ShownSize().height() <= view->viewport()->height());
        QVERIFY(view->ShownSize().width() < w.Picture().width());
        // The block ends here, so the window is gone and its settings are written before the file
        // is read.
        QVERIFY(w.Window->close());
    }
    // Remembered in the settings file.
    QFile file(GetSettingsFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The entry is matched with CRLF on both sides, as the settings file writes it.
    QVERIFY(file.readAll().contains("\r\nFit=1\r\n"));
    // A second window reads the setting back and starts fitted.
    TWindow w;
    QVERIFY(w.Show());
    QVERIFY(w.Get<QAction>("acFit")->isChecked());
    QVERIFY(w.Get<TPictureView>("BarImage")->Fit());
}

// The direct children of the panels and of every page are compared pair by pair on each page
// shown; each visible child must lie inside its container.
void TViewTest::controlsDoNotOverlap()
{
    TWindow w;
    QVERIFY(w.Show());
    auto* notebook = w.Get<QStackedWidget>("Notebook");
    std::vector<QWidget*> containers{w.Get<QWidget>("PropPan"), w.Get<QWidget>("gbColor"), w.Get<QWidget>("MenuPan")};
    for (int kind = 0; kind < notebook->count(); ++kind) containers.push_back(notebook->widget(kind));
    for (int kind = 0; kind < notebook->count(); ++kind) {
        w.SelectKind(kind);
        for (QWidget* container : containers) {
            // Pages of the stack other than the current one are hidden and skipped.
            if (!container->isVisible()) continue;
            const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (int i = 0; i < children.size(); ++i) {
                const QWidget* a = children.at(i);
                if (!a->isVisible()) continue;
                // Nothing is cut off at the initial window size.
                QVERIFY2(container->rect().contains(a->geometry()), qPrintable(a->objectName()));
                for (int j = i + 1; j < children.size(); ++j) {
                    const QWidget* b = children.at(j);
                    QVERIFY2(!b->isVisible() || !a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + QLatin1String(" / ") + b->objectName()));
                }
            }
        }
    }
}

QTEST_MAIN(TViewTest)
#include "ViewTest.moc"
