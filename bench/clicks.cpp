// The cost of one Click: in the core against a toolkit that does nothing, through
// the Qt adapter's real widgets, and from a mouse click to the repainted window.
#include "handlers.h"
#include "look.h"
#include "window_fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

using namespace viewer;
using viewer_qt::testing::OpenedWindow;

class NullToolkit final : public Toolkit {
public:
    bool Item(ControlId array, int index, Control& element) override
    {
        ++items;
        element = {array, index};
        return true;
    }
    bool Visible(Control, Boolean) override { return ++operations > 0; }
    bool Caption(Control, std::string_view) override { return ++operations > 0; }
    // Item only resolves a slot; the figure that matters counts the others.
    bool Value(Control option, Boolean& value) override
    {
        ++operations;
        value = option.id == Option10 ? True : False;
        return true;
    }
    void End() override {}
    long items = 0;
    long operations = 0;
};

void coreClick(benchmark::State& state, ControlId control)
{
    NullToolkit toolkit;
    for (auto _ : state)
        benchmark::DoNotOptimize(onClick(toolkit, control));
    const auto perClick = [&](long count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["operations"] = perClick(toolkit.operations);
    state.counters["items"] = perClick(toolkit.items);
}
BENCHMARK_CAPTURE(coreClick, one_view_option, Option5);
BENCHMARK_CAPTURE(coreClick, two_view_option, Option10);
BENCHMARK_CAPTURE(coreClick, view_button, Command3);

// Made on first use, gone before the application is.
std::unique_ptr<OpenedWindow> opened;

OpenedWindow& window()
{
    if (!opened)
        opened = std::make_unique<OpenedWindow>();
    return *opened;
}

// Alternating between two options so every Click really changes what is shown.
void qtClick(benchmark::State& state, ControlId selected, ControlId first, ControlId second)
{
    OpenedWindow& w = window();
    w->option(selected)->setChecked(true);
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(onClick(*w, flip ? second : first));
        flip = !flip;
    }
    QCoreApplication::processEvents();
}
BENCHMARK_CAPTURE(qtClick, one_view_options, Option5, Option5, Option6);
BENCHMARK_CAPTURE(qtClick, two_view_options, Option7, Option7, Option10);
BENCHMARK_CAPTURE(qtClick, view_buttons, Option10, Command2, Command3);

// A synthetic mouse click on an option until the window has painted the change.
void clickToRepaint(benchmark::State& state)
{
    OpenedWindow& w = window();
    struct Painted final : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } painted;
    w->installEventFilter(&painted);
    for (QWidget* child : w->findChildren<QWidget*>())
        child->installEventFilter(&painted);
    bool flip = false;
    for (auto _ : state) {
        painted.seen = false;
        w.click(flip ? Option3 : Option4);
        flip = !flip;
        while (!painted.seen)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(clickToRepaint)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    viewer_qt::applyLook();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    opened.reset();
    return 0;
}
