// Start-up from process start to the first painted frame, beside its two floors:
// an empty window of the same size, and decoding the pictures alone.
#include "look.h"
#include "motorolawindow.h"
#include "startup.h"
#include "pixels.h"
#include "proc.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawn, so each probe inherits QT_QPA_PLATFORM as main sets it.
extern char** environ;

namespace {

// Reports the moment the window has painted its first frame, then ends.
class FirstFrame final : public QObject {
public:
    explicit FirstFrame(QWidget* window) : window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the first paint of the watched window itself counts; paints of its children and
        // later paints are ignored.
        if (watched == window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once this paint is done and flushed.
            QTimer::singleShot(0, [] {
                std::printf("%.3f %ld\n", bench::monotonicMs(), bench::statusKb("VmHWM"));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

// In window mode the decoding object is built before QApplication and the window is opened through
// openWindow; in empty mode a bare widget with the look applied is shown, with nothing decoded.
int probe(int argc, char* argv[], bool withWindow)
{
    // As the program's own main does.
    if (withWindow) {
        viewer_qt::PictureDecoding decoding;
        QApplication app(argc, argv);
        const auto window = viewer_qt::openWindow(decoding);
        FirstFrame frame(window.get());
        return QApplication::exec();
    }
    QApplication app(argc, argv);
    viewer_qt::applyLook();
    QWidget empty;
    empty.setFixedSize(707, 482);
    FirstFrame frame(&empty);
    empty.show();
    return QApplication::exec();
}

struct Sample {
    double ms;
    long peakKb;
};

// The clock starts in the parent just before the spawn. The child prints its own CLOCK_MONOTONIC
// reading, which is the same clock across processes, so the difference runs from spawn to the
// first frame.
Sample spawnProbe(const char* self, const char* mode)
{
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child's copy of the read end is closed, so only the parent holds it.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char probeFlag[] = "--probe";
    std::string modeText = mode;
    char* args[] = {const_cast<char*>(self), probeFlag, modeText.data(), nullptr};
    pid_t pid = 0;
    const double start = bench::monotonicMs();
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        std::abort();
    close(out[1]);
    char line[128] = {};
    std::size_t used = 0;
    for (ssize_t n; (n = read(out[0], line + used, sizeof line - 1 - used)) > 0;)
        used += static_cast<std::size_t>(n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    double at = 0;
    long peak = 0;
    // Both the moment and the peak must have been printed; otherwise the run ends with status 1.
    if (std::sscanf(line, "%lf %ld", &at, &peak) != 2) {
        std::fprintf(stderr, "probe %s printed nothing\n", mode);
        std::exit(1);
    }
    return {at - start, peak};
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Decodes in this process, not in a fresh one, and discards the pictures; only the elapsed
// milliseconds are returned.
double decodeMs(unsigned threads)
{
    const double start = bench::monotonicMs();
    const viewer_qt::DecodedPictures decoded = viewer_qt::decodePictures(viewer_qt::builtInPictures(), threads);
    return bench::monotonicMs() - start;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv, std::strcmp(argv[2], "window") == 0);

    // The last argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    // At least one thread, whatever Qt reports.
    const unsigned cores = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    std::vector<double> window, empty, oneThread, allCores;
    std::vector<long> windowPeak, emptyPeak;
    for (int run = 0; run < runs; ++run) {
        const Sample w = spawnProbe(argv[0], "window");
        const Sample e = spawnProbe(argv[0], "empty");
        window.push_back(w.ms);
        windowPeak.push_back(w.peakKb);
        empty.push_back(e.ms);
        emptyPeak.push_back(e.peakKb);
        oneThread.push_back(decodeMs(1));
        allCores.push_back(decodeMs(cores)); // the program itself leaves some to Qt
    }

    const qsizetype pixelBytes = viewer_qt::pixelBytes(viewer_qt::decodePictures());

    // The floor is the empty window plus the all-core decode: empty 120 ms plus decode 60 ms gives
    // 180 ms, and a start-up of 200 ms gives a ratio of 1.11.
    const double startup = median(window), floor = median(empty) + median(allCores);
    std::printf("start-up (median of %d runs, %u cores, offscreen)\n", runs, cores);
    std::printf("  opened window, first frame   %8.1f ms\n", startup);
    std::printf("  empty window, first frame    %8.1f ms\n", median(empty));
    std::printf("  decode alone, one thread     %8.1f ms\n", median(oneThread));
    std::printf("  decode alone, %2u threads     %8.1f ms\n", cores, median(allCores));
    std::printf("  ratio start-up / (empty + all-core decode) = %.2f (goal <= 1.2)\n", startup / floor);

    // VmHWM is in kB; dividing by 1024 gives MB.
    const double windowMb = static_cast<double>(median(windowPeak)) / 1024;
    const double emptyMb = static_cast<double>(median(emptyPeak)) / 1024;
    const double pixelsMb = static_cast<double>(pixelBytes) / (1024 * 1024);
    std::printf("memory (peak resident at the first frame)\n");
    std::printf("  opened window %.1f MB, empty window %.1f MB, decoded pixels %.1f MB\n", windowMb, emptyMb,
                pixelsMb);
    // The window's extra peak over the empty window, in multiples of the decoded pixels.
    std::printf("  window - empty = %.2f x decoded pixels (goal <= 1.2)\n", (windowMb - emptyMb) / pixelsMb);
    return 0;
}
