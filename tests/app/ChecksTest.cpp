// What the window says about the form and the picture: field checks on the
// labels, and the scan panel's verdict from the readers' worker.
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

class TChecksTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void scanPanel_data();
    void scanPanel();
    void scanResultOfAnOlderPictureIsDropped();
    void fieldChecksMarkLabels_data();
    void fieldChecksMarkLabels();
    void requiredFieldsWaitForAnEditOrAnOutput();

private:
    std::unique_ptr<TSettingsFolder> FConfig;
};

void TChecksTest::init()
{
    FConfig = std::make_unique<TSettingsFolder>();
    QVERIFY(FConfig->Dir.isValid());
}

void TChecksTest::fieldChecksMarkLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("input");   // objectName=text
    QTest::addColumn<QStringList>("red");     // labels marked invalid
    QTest::addColumn<QStringList>("normal");  // checked labels marked valid
    QTest::addColumn<QString>("payload");
    QTest::newRow("geo without latitude")
        << 6 << QStringList{"edLongitude=13,40"} << QStringList{"lbLatitude"}
        << QStringList{"lbLongitude", "lbAltitude"} << "";
    QTest::newRow("geo with bad altitude")
        << 6 << QStringList{"edLatitude=52.5", "edLongitude=13.4", "edAltitude=1,000.5"} << QStringList{"lbAltitude"}
        << QStringList{"lbLatitude", "lbLongitude"} << "";
    QTest::newRow("geo complete")
        << 6 << QStringList{"edLatitude=52,52", "edLongitude=13,40"} << QStringList{}
        << QStringList{"lbLatitude", "lbLongitude", "lbAltitude"} << "GEO:52.52,13.40";
    QTest::newRow("contact without name, bad mail")
        << 4 << QStringList{"edMeCompany=Acme", "edMeEmail=ann@", "edMePhone=+49 30"}
        << QStringList{"lbMeName", "lbMeEmail"} << QStringList{"lbMePhone"} << "";
    QTest::newRow("contact name only")
        << 4 << QStringList{"edMeName=Ann"} << QStringList{} << QStringList{"lbMeName", "lbMeEmail", "lbMePhone"}
        << "MECARD:N:Ann;;";
    QTest::newRow("sms with letters in number")
        << 1 << QStringList{"edSmsTel=12a", "mSmsText=Hi"} << QStringList{"lbSmsTel"} << QStringList{} << "";
    QTest::newRow("email without point") << 3 << QStringList{"edEMail=ann@example"} << QStringList{"lbEmail"}
                                         << QStringList{} << "";
    QTest::newRow("url empty") << 5 << QStringList{} << QStringList{"lbURL"} << QStringList{} << "";
    QTest::newRow("wifi without name")
        << 7 << QStringList{"edWiFiPassword=secret"} << QStringList{"lbWiFiSSID"} << QStringList{} << "";
}

void TChecksTest::fieldChecksMarkLabels()
{
    QFETCH(int, kind);
    QFETCH(QStringList, input);
    QFETCH(QStringList, red);
    QFETCH(QStringList, normal);
    QFETCH(QString, payload);
    TWindow w;
    QVERIFY(w.Show());
    const QColor normalColor = w.TextColor("lbMinVer");
    QVERIFY(normalColor != kRed);
    w.SelectKind(kind);
    for (const QString& entry : input) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
        QWidget* field = w.Get<QWidget>(name.toLatin1().constData());
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(text);
        else
            qobject_cast<QPlainTextEdit*>(field)->setPlainText(text);
    }
    // Fields left untouched turn red once an output is tried (Ctrl+S).
    QTest::keyClick(w.Window.get(), Qt::Key_S, Qt::ControlModifier);
    for (const QString& label : red) QCOMPARE(w.TextColor(label.toLatin1().constData()), kRed);
    for (const QString& label : normal) QCOMPARE(w.TextColor(label.toLatin1().constData()), normalColor);
    QCOMPARE(QString::fromStdString(w.Code().Data()), payload);
    QCOMPARE(w.Status(0), QStringLiteral(" Image Size, pix: %1 x %2").arg(w.Picture().width()).arg(w.Picture().height()));
    // A failed check names its fields, not only by colour.
    QStringList names;
    for (const QString& label : red) {
        const QLabel* shown = w.Get<QLabel>(label.toLatin1().constData());
        QString caption = shown->text();
        caption = caption.remove(QLatin1Char('&')).remove(QLatin1Char('*')).remove(QLatin1Char(':')).trimmed();
        // With the reason where the check gives one; the label's tooltip tells it too.
        names << (shown->toolTip().isEmpty() ? caption : QStringLiteral("%1 (%2)").arg(caption, shown->toolTip()));
    }
    if (names.isEmpty())
        CheckStatus(w);
    else
        QCOMPARE(w.Status(1), (names.size() == 1 ? QStringLiteral("Check the field: %1") : QStringLiteral("Check the fields: %1"))
                                  .arg(names.join(QLatin1String(", "))));
    if (!red.isEmpty()) {
        for (const char* action : {"acSave", "acCopy", "acPrint"}) QVERIFY2(!w.Get<QAction>(action)->isEnabled(), action);
    }
}

// A form just opened is not wrong yet: a failed check shows (red label, the
// reason as the tooltip of label and field, and in the status) only for a
// field that has been edited, or for all once an output was tried by its
// shortcut or a click on its disabled button. Another kind starts afresh.
void TChecksTest::requiredFieldsWaitForAnEditOrAnOutput()
{
    TWindow w;
    QVERIFY(w.Show());
    w.SelectKind(1);  // SMS
    QVERIFY(w.TextColor("lbSmsTel") != kRed);
    QVERIFY(!w.Status(1).startsWith(QLatin1String("Check the field")));
    Type(w.Get<QPlainTextEdit>("mSmsText"), QStringLiteral("Hi"));
    QVERIFY(w.TextColor("lbSmsTel") != kRed);
    QVERIFY(w.Code().Data().empty());

    auto* tel = w.Get<QLineEdit>("edSmsTel");
    Type(tel, QStringLiteral("x"));
    QCOMPARE(w.TextColor("lbSmsTel"), kRed);
    const QString why = w.Get<QLabel>("lbSmsTel")->toolTip();
    QVERIFY(!why.isEmpty());
    QVERIFY2(tel->toolTip().contains(why), qPrintable(tel->toolTip()));
    QCOMPARE(w.Status(1), QStringLiteral("Check the field: Phone number (%1)").arg(why));
    QTest::keyClick(tel, Qt::Key_Backspace);  // emptied: still edited, now missing
    QCOMPARE(w.TextColor("lbSmsTel"), kRed);
    QCOMPARE(w.Status(1), QStringLiteral("Check the field: Phone number (required)"));
    Type(tel, QStringLiteral("+1 555"));
    QVERIFY(w.TextColor("lbSmsTel") != kRed);
    QVERIFY(tel->toolTip().isEmpty());

    // Geo location untouched, then Ctrl+S on the disabled Save.
    w.SelectKind(6);
    QVERIFY(w.TextColor("lbLatitude") != kRed);
    QTest::keyClick(w.Get<QLineEdit>("edAltitude"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.TextColor("lbLatitude"), kRed);
    QCOMPARE(w.TextColor("lbLongitude"), kRed);
    QVERIFY(w.TextColor("lbAltitude") != kRed);
    QCOMPARE(w.Status(1), QStringLiteral("Check the fields: Latitude (required), Longitude (required)"));
    QVERIFY(w.Dialogs->SaveRequests.empty());

    // Wi-Fi untouched, then a click on the disabled Print button.
    w.SelectKind(7);
    QVERIFY(w.TextColor("lbWiFiSSID") != kRed);
    QWidget* printButton = w.Get<QWidget>("ToolButton3");
    QVERIFY(!printButton->isEnabled());
    QTest::mouseClick(printButton, Qt::LeftButton);
    QCOMPARE(w.TextColor("lbWiFiSSID"), kRed);
    QVERIFY(w.Dialogs->PrintRequests.empty());
}

// The fourth panel: the colour advice at once, the readers' verdict once the
// worker has checked the shown picture; red unless it scans with good colours.
void TChecksTest::scanPanel_data()
{
    QTest::addColumn<QString>("fore");  // colour names, "" keeps monochrome
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("red");
    const QString light = QStringLiteral("Light modules on dark: many phone cameras cannot read this");
    QTest::newRow("black on white") << "" << "" << "" << "Scans" << false;
    // A picture that does not scan says what to change.
    QTest::newRow("black on black") << "Black" << "Black" << "Low contrast (1.0 : 1)"
                                    << "Does not scan: contrast 1.0 : 1: lighter background" << true;
    QTest::newRow("yellow on white") << "Yellow" << "White" << "Low contrast (1.0 : 1)"
                                     << "Does not scan: contrast 1.0 : 1: darker foreground" << true;
    QTest::newRow("white on black") << "White" << "Black" << light
                                    << "Does not scan: light modules on dark: swap the colours" << true;
}

void TChecksTest::scanPanel()
{
    QFETCH(QString, fore);
    QFETCH(QString, back);
    QFETCH(QString, advice);
    QFETCH(QString, panel);
    QFETCH(bool, red);
    TWindow w;
    QVERIFY(w.Show());
    if (!fore.isEmpty()) {
        QTest::keyClick(w.Get<QCheckBox>("chbMonochrome"), Qt::Key_Space);
        w.Pick("clForeground", fore);
        w.Pick("clBackground", back);
    }
    // Colour advice needs no reader: it is there before any text.
    QCOMPARE(w.Status(3), advice);
    QTest::keyClicks(w.Get<QPlainTextEdit>("Memo"), "HELLO WORLD");
    QTRY_COMPARE(w.Status(3), panel);
    QCOMPARE(w.TextColor("Panel3") == kRed, red);
    QVERIFY(!w.Get<QLabel>("Panel3")->toolTip().isEmpty());
}

// Driven by hand: a result that comes back after a newer picture has been
// shown is dropped; pictures typed in quick succession are checked once, the
// newest; a waiting picture is replaced by a newer one.
void TChecksTest::scanResultOfAnOlderPictureIsDropped()
{
    TWindow w;
    w.Window->ReplaceScanWorker(std::make_unique<TScanWorker>(false));
    TScanWorker& worker = w.Window->ScanWorker();
    QVERIFY(w.Show());
    auto* memo = w.Get<QPlainTextEdit>("Memo");
    memo->setFocus();
    QTest::keyClicks(memo, "a");
    // Takes the job once it is there; the macro asks more than once.
    const auto take = [&worker](std::optional<TScanJob>& job) {
        if (!job) job = worker.TakeJob();
        return job.has_value();
    };
    std::optional<TScanJob> first;
    QTRY_VERIFY(take(first));
    QCOMPARE(first->Payload, std::string("a"));

    // Two more pictures while the first is being checked.
    QTest::keyClicks(memo, "bc");
    const TScanResult late = TScanWorker::Run(*first);
    QCOMPARE(late.Verdict, TScanVerdict::Scans);
    worker.Deliver(first->Id, late);
    QCOMPARE(w.Status(3), QString());  // still checking the shown picture

    std::optional<TScanJob> newest;
    QTRY_VERIFY(take(newest));
    QCOMPARE(newest->Payload, std::string("abc"));
    worker.Deliver(newest->Id, TScanWorker::Run(*newest));
    QCOMPARE(w.Status(3), QStringLiteral("Scans"));

    // An emptied text has nothing to check; a late verdict does not return.
    memo->clear();
    QCOMPARE(w.Status(3), QString());
    worker.Deliver(newest->Id, late);
    QCOMPARE(w.Status(3), QString());
    QVERIFY(!worker.TakeJob());

    const QImage picture = w.Picture();
    worker.Submit(picture, "older");
    worker.Submit(picture, "newer");
    QCOMPARE(worker.TakeJob()->Payload, std::string("newer"));
    QVERIFY(!worker.TakeJob());
}

QTEST_MAIN(TChecksTest)
#include "ChecksTest.moc"
