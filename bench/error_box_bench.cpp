// SPDX-FileCopyrightText: The Fokus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the error box takes to appear after "Начало" when a box holds a huge
// text, against the same with a one-character text (the floor): two forms, clicked
// alternately in one body (PairedRun.h), so each ratio is of boxes that appeared
// side by side.
#include "PairedRun.h"
#include "ui/Application.h"
#include "ui/Unit1.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// From the click until the box is up; the box is dismissed at once. Negative: no box.
double secondsUntilBoxAppears(TForm1& form)
{
    QElapsedTimer clock;
    double seconds = -1;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            box->close();
        }
    });
    poll.start(0);
    clock.start();
    form.Button1->click();
    return seconds;
}

// A form shown, with a text that "Начало" rejects; the line edit lays it out once here, untimed.
bool prepare(TForm1& form, qsizetype digits)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.Edit1->setText(QString(digits, QLatin1Char('7')) + QLatin1Char('x'));
    QApplication::processEvents();
    return true;
}

void BM_ErrorBoxPaired(benchmark::State& state)
{
    TForm1 huge;
    TForm1 small;
    if (!prepare(huge, 10'000'000) || !prepare(small, 0)) {
        state.SkipWithError("a form never appeared");
        return;
    }
    PairedRun run(state, "ErrorBox");
    bool failed = false;
    const auto appear = [&failed](TForm1& form) {
        failed = failed || secondsUntilBoxAppears(form) < 0;
        QApplication::processEvents();
    };
    for (auto _ : state) {
        run.step([&] { appear(huge); }, [&] { appear(small); });
        if (failed) {
            state.SkipWithError("no error box");
            return;
        }
    }
    run.report(1);
}
BENCHMARK(BM_ErrorBoxPaired)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(16);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    PairedRun::seed(); // printed, and in the JSON's context, before any benchmark runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
