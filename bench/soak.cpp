// A million random user events on the real widgets, checking the window after
// every one, with the event rate and the resident memory before and after.
#include "look.h"
#include "proc.h"
#include "random_user.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // Offscreen by default, while a platform set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The number of events comes from the first argument, one million without it.
    const long events = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    QApplication app(argc, argv);
    viewer_qt::applyLook();
    viewer_qt::testing::OpenedWindow w;
    viewer_qt::testing::RandomUser user(w, 1);

    // Resident memory before any event, for the final comparison.
    const long startKb = bench::statusKb("VmRSS");
    const double start = bench::monotonicMs();
    for (long event = 0; event < events; ++event) {
        user.act();
        // Stops at the first inconsistency with status 1 and prints the zero-based index of the
        // event that caused it.
        if (const std::string wrong = viewer_qt::testing::inconsistency(w); !wrong.empty()) {
            std::printf("after event %ld: %s\n", event, wrong.c_str());
            return 1;
        }
        // Progress every 100,000 events: index 99,999 prints "100000 events".
        if (event % 100'000 == 99'999)
            std::printf("  %ld events, resident %ld kB\n", event + 1, bench::statusKb("VmRSS"));
    }
    const double seconds = (bench::monotonicMs() - start) / 1000;
    std::printf("soak: %ld events, every state consistent, %.0f events/s\n", events,
                static_cast<double>(events) / seconds);
    std::printf("  resident memory: %ld kB at the start, %ld kB at the end\n", startKb, bench::statusKb("VmRSS"));
    return 0;
}
