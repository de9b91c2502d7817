// One keystroke in the real window: a character typed into the text memo
// that holds a version-40-H payload, through the payload rebuild, the
// regeneration and the status texts, until the window has laid out and
// painted the new picture.
#include "bench/BenchKeystroke.h"

#include "app/QRDialog.h"
#include "app/RadioGroup.h"
#include "component/QRCode.h"

#include <QApplication>
#include <QLineEdit>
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

// One character typed into the caption: the caption is set again, the
// symbol regenerated and redrawn with the caption's text through the
// toolkit's fonts, the status rewritten, and the window laid out and
// painted. range(0) is the payload's length: 19 bytes (version 2 at L)
// or 1272 (40-H). The counter "frame" is the keystroke's share of a 60 Hz
// frame (16.7 ms): below 1, typing keeps up with the screen.
void BM_CaptionKeystroke(benchmark::State& state)
{
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    TQRDialog window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not shown");
        return;
    }
    const bool large = state.range(0) > 100;
    if (large) {
        window.findChild<TRadioGroup*>("rgECLevel")->Button(3)->click();  // H
        window.findChild<TRadioGroup*>("Zoom")->Button(9)->click();       // 10 pixels per module
    }
    auto* memo = window.findChild<QPlainTextEdit*>("Memo");
    memo->setPlainText(QString(static_cast<int>(state.range(0)), QLatin1Char('q')));
    auto* caption = window.findChild<QLineEdit*>("edCaption");
    caption->setFocus();
    caption->setText(QStringLiteral("Scan me for the menu"));
    caption->end(false);
    QApplication::processEvents();

    int pictures = 0;
    QObject::connect(&window, &TQRDialog::PictureShown, [&pictures] { ++pictures; });
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(caption, add ? Qt::Key_X : Qt::Key_Backspace);
        QApplication::processEvents();  // layout and paint
        add = !add;
    }
    if (pictures != state.iterations()) state.SkipWithError("a keystroke did not give exactly one picture");
    state.counters["version"] = window.QRCode().ActualVersion();
    constexpr double kFramesPerSecond = 60;  // a 16.7 ms frame
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) / kFramesPerSecond,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

void RegisterKeystrokeBenchmarks()
{
    benchmark::RegisterBenchmark("BM_Keystroke/v40H_zoom10", BM_Keystroke)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CaptionKeystroke", BM_CaptionKeystroke)
        ->Arg(19)
        ->Arg(1272)
        ->Unit(benchmark::kMillisecond);
}
