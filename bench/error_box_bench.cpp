// How long the error box takes to appear after "Начало" when a box holds a
// huge text, against the same with a one-character text (the floor).
#include "ui/Application.h"
#include "ui/Unit1.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// From the click until the box is up; the box is dismissed at once.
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

void BM_ErrorBoxAppears(benchmark::State& state)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the form never appeared");
        return;
    }
    // Not a number, so "Начало" reports it; the line edit lays it out once here, untimed.
    form.Edit1->setText(QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('7')) + QLatin1Char('x'));
    QApplication::processEvents();
    for (auto _ : state) {
        const double seconds = secondsUntilBoxAppears(form);
        if (seconds < 0) {
            state.SkipWithError("no error box");
            return;
        }
        state.SetIterationTime(seconds);
        QApplication::processEvents();
    }
    state.counters["typed_chars"] = static_cast<double>(state.range(0) + 1);
}
BENCHMARK(BM_ErrorBoxAppears)->Arg(0)->Arg(10'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
