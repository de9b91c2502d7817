// One keystroke in the real window: a character typed into the text memo
// that holds a version-40-H payload, through the payload rebuild, the
// regeneration and the status texts, until the window has laid out and
// painted the new picture.
#include "bench/BenchKeystroke.h"

#include "app/QRDialog.h"
#include "app/RadioGroup.h"
#include "component/QRCode.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_Keystroke(benchmark::State& state)
{
    QTemporaryDir settings;  // the user's settings stay untouched
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    TQRDialog window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not shown");
        return;
    }
    window.findChild<TRadioGroup*>("rgECLevel")->Button(3)->click();  // H
    window.findChild<TRadioGroup*>("Zoom")->Button(9)->click();       // 10 pixels per module
    auto* memo = window.findChild<QPlainTextEdit*>("Memo");
    memo->setFocus();
    memo->setPlainText(QString(1272, QLatin1Char('q')));  // 1273 bytes fill 40-H
    memo->moveCursor(QTextCursor::End);
    QApplication::processEvents();

    int pictures = 0;
    QObject::connect(&window, &TQRDialog::PictureShown, [&pictures] { ++pictures; });
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(memo, add ? Qt::Key_Q : Qt::Key_Backspace);
        QApplication::processEvents();  // layout and paint
        add = !add;
    }
    if (pictures != state.iterations()) state.SkipWithError("a keystroke did not give exactly one picture");
    state.counters["version"] = window.QRCode().ActualVersion();
}

}  // namespace

void RegisterKeystrokeBenchmarks()
{
    benchmark::RegisterBenchmark("BM_Keystroke/v40H_zoom10", BM_Keystroke)->Unit(benchmark::kMillisecond);
}
