// Start-up as a person sees it: the real program started as a fresh process on an
// X server of its own (Xvfb), timed from exec to the first frame on the screen whose
// board slot shows board picture 0; beside it, in the same run, a text window's first
// frame and decoding the pictures alone in a fresh process. Then the resident memory
// of both windows once they are at rest, and mouse clicks on an option until the
// board slot on the screen shows the newly selected board.
//   display_bench PROGRAM TEXT_WINDOW [runs] [--cores LIST]
// --cores runs the X server, the programs and the decoding on those cores only (a
// smaller machine); the observer then runs on the others.
#include "decoding.h"
#include "layout.h"
#include "pixels.h"
#include "proc.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Last: Xlib's macros (None, Bool, Status...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

extern char** environ;

namespace {

// Upper bound on every wait for the screen in waitFor and waitGone, 20 seconds; waitFor reports a
// timeout as a negative moment and main then fails.
constexpr double kTimeoutMs = 20000;

// Writes the message to stderr with the program's prefix and ends the process with status 1
// without returning; every check in main that cannot go on calls it.
[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "display_bench: %s\n", message.c_str());
    std::exit(1);
}

// Sorts its own copy and takes the element at size / 2, so for an even count it is the upper of
// the two middle values: for {4, 1, 3, 2}, sorted {1, 2, 3, 4}, index 2 gives 3. The vector must
// not be empty.
template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- where processes run ---------------------------------------------------------

cpu_set_t allowedCores()
{
    // The cores this process may run on at the moment of the call; main reads it before changing
    // its own affinity.
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

// Parses a comma-separated list of cores and inclusive ranges: "0-2,5" gives cores 0, 1, 2 and 5.
// std::stoi throws on an item that does not start with a number.
cpu_set_t parseCores(const std::string& list)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        const auto dash = item.find('-');
        const int first = std::stoi(item.substr(0, dash));
        // Without a dash the item is a single core: "3" gives first = last = 3.
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int core = first; core <= last; ++core)
            CPU_SET(static_cast<unsigned>(core), &set);
    }
    return set;
}

// Every set core in ascending order, joined by commas with no ranges: cores 0, 1, 2 and 5 give
// "0,1,2,5".
std::string describe(const cpu_set_t& set)
{
    std::string text;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(static_cast<unsigned>(core), &set))
        {
            if (!text.empty())
                text += ',';
            text += std::to_string(core);
        }
    return text;
}

struct Placement {
    cpu_set_t machine;  // the X server, the programs, the decoding
    cpu_set_t observer; // this process while it watches
};

// Children inherit the affinity of the moment they are spawned.
pid_t spawn(const Placement& where, const std::vector<std::string>& command, int outputFd = -1)
{
    std::vector<char*> args;
    for (const std::string& arg : command)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    // This process takes on the machine cores just for the spawn, so the child inherits them, and
    // then goes back to the observer cores. If the observer set were restored before posix_spawn,
    // the child would run beside the observer.
    sched_setaffinity(0, sizeof where.machine, &where.machine);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a path to the executable. It returns an
    // error number instead of setting errno, which is why strerror takes its result.
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    sched_setaffinity(0, sizeof where.observer, &where.observer);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        fail("cannot start " + command[0] + ": " + std::strerror(error));
    return pid;
}

// Asks the child to end with SIGTERM, then blocks until it has exited and reaps it, so no zombie
// is left between runs.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// --- the process under test -----------------------------------------------------

struct Memory {
    long rss = 0, anon = 0, file = 0, shmem = 0; // kB
};

// User plus system processor time in clock ticks, read from /proc/PID/stat. Parsing starts after
// the last ')' because the command name in field 2 may hold spaces or parentheses; the + 2 skips
// ") ".
long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // The first word after ") " is field 3, the state; fields 14 and 15 are utime and stime, and
    // the loop reads nothing beyond them.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

// Once the process has used no processor time for a while.
Memory atRest(pid_t pid)
{
    // Polls every 50 ms. Four unchanged readings in a row, about 200 ms without processor time,
    // count as rest; any change resets the count. After 100 polls, about 5 s, memory is read
    // anyway.
    long last = cpuTicks(pid);
    int quiet = 0;
    for (int i = 0; i < 100 && quiet < 4; ++i) {
        usleep(50'000);
        const long now = cpuTicks(pid);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
    const std::string process = std::to_string(pid);
    // Each field comes from /proc/PID/status in kB, or -1 where the kernel has no such field.
    return {bench::statusKb("VmRSS", process), bench::statusKb("RssAnon", process), bench::statusKb("RssFile", process),
            bench::statusKb("RssShmem", process)};
}

// --- the screen -----------------------------------------------------------------

struct Rect {
    int x, y, width, height;
};

// Holds one connection to the X server. A damage object on the root turns any drawing into an
// event, and SubstructureNotify on the root feeds track, which keeps the top-level windows and
// where they are. waitFor reads the screen's pixels with XGetImage after each drawing.
class ScreenWatch {
public:
    explicit ScreenWatch(const std::string& name)
    {
        display_ = XOpenDisplay(name.c_str());
        if (display_ == nullptr)
            fail("cannot open display " + name);
        root_ = XDefaultRootWindow(display_);
        int error = 0;
        // The damage event base is needed to tell XDamageNotify from the window events that track
        // handles.
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            fail("the X server has no DAMAGE extension");
        int major = 0, minor = 0;
        // `error` receives both the event and the error base here; only whether the extension
        // exists matters.
        if (!XTestQueryExtension(display_, &error, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        // Drawing into any window reaches the root's damage; the root's children are
        // the top-level windows, as no window manager reparents them.
        damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        // The damage object and the input selection exist on the server before any program is
        // spawned, so its first drawing is reported.
        XSync(display_, False);
    }
    ~ScreenWatch() { XCloseDisplay(display_); }
    // A copy would close the same display a second time.
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Waits until `shown` holds for the mapped window of the given size, checking
    // after each drawing; returns the moment that drawing reached the server, or a
    // negative value after the timeout.
    double waitFor(int width, int height, const std::function<bool(const ScreenWatch&, const Rect&)>& shown)
    {
        const double deadline = bench::monotonicMs() + kTimeoutMs;
        for (;;) {
            bool drawn = false;
            double drawnAt = 0;
            // Drains the whole queue. drawnAt is the moment the last damage event of this batch
            // was read, and every other event still goes through track, so find sees windows that
            // were just mapped or moved.
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify) {
                    drawn = true;
                    drawnAt = bench::monotonicMs();
                } else {
                    track(event);
                }
            }
            if (drawn) {
                // Whatever is drawn from now on reports anew.
                XDamageSubtract(display_, damage_, 0, 0);
                const auto window = find(width, height);
                // A window not found yet, or not yet showing what is wanted, means waiting for the
                // next drawing.
                if (window && shown(*this, *window))
                    return drawnAt;
            }
            const double left = deadline - bench::monotonicMs();
            if (left <= 0)
                return -1;
            // Reading the screen may have queued events already: no waiting then.
            if (XEventsQueued(display_, QueuedAlready) == 0) {
                pollfd fd{XConnectionNumber(display_), POLLIN, 0};
                // Waits at most 100 ms, so the deadline is checked regularly; the remaining time
                // is truncated to whole milliseconds.
                poll(&fd, 1, static_cast<int>(std::min(left, 100.0)));
            }
        }
    }

    // Until no top-level window of this size is left on the screen.
    void waitGone(int width, int height)
    {
        const double deadline = bench::monotonicMs() + kTimeoutMs;
        // Ends either when no mapped window of that size is left or at the deadline; a timeout
        // here is not reported.
        while (find(width, height) && bench::monotonicMs() < deadline) {
            if (XEventsQueued(display_, QueuedAlready) == 0) {
                pollfd fd{XConnectionNumber(display_), POLLIN, 0};
                poll(&fd, 1, 50);
            }
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                track(event);
            }
        }
        // Damage from the closing window is discarded, so it does not count as drawing by the next
        // program.
        XDamageSubtract(display_, damage_, 0, 0);
        XSync(display_, False);
    }

    // The screen's pixels in a rectangle of the root, as 0xRRGGBB.
    std::vector<std::uint32_t> pixels(const Rect& r) const
    {
        // Coordinates are in the root window, and all planes are read as a ZPixmap. A failed read
        // gives an empty vector, which showsBoard and showsCaption treat as not shown.
        XImage* image = XGetImage(display_, root_, r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), ~0UL, ZPixmap);
        if (image == nullptr)
            return {};
        std::vector<std::uint32_t> result;
        result.reserve(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                result.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        XDestroyImage(image);
        return result;
    }

    void click(int x, int y)
    {
        // Screen -1 means the current screen. The pointer moves first, and the pause lets any
        // hover repaint finish before the press and release of button 1.
        XTestFakeMotionEvent(display_, -1, x, y, 0);
        XFlush(display_);
        usleep(30'000); // any hover repaint is over before the click
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
        // Only sends the queued requests without waiting for replies; callers time from the moment
        // this returns.
        XFlush(display_);
    }

    // The mapped top-level window of this size, where it is now.
    std::optional<Rect> find(int width, int height) const
    {
        // Iterates in window id order and returns the first match, so with two mapped windows of
        // the same size the lower id wins.
        for (const auto& [id, top] : windows_)
            if (top.mapped && top.place.width == width && top.place.height == height)
                return top.place;
        return std::nullopt;
    }

    // Damage reported so far is of no interest to what comes next.
    void settle()
    {
        // After XSync the server has handled every earlier request and sent its events, so the
        // drain below catches all damage reported so far.
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // Damage events are dropped, while window events still update the window map.
            if (event.type != damageEvent_ + XDamageNotify)
                track(event);
        }
        XDamageSubtract(display_, damage_, 0, 0);
        XSync(display_, False);
    }

private:
    struct Top {
        Rect place;
        bool mapped = false;
    };

    void track(const XEvent& event)
    {
        switch (event.type) {
        case CreateNotify:
            // Only direct children of the root are tracked. A new window starts unmapped;
            // MapNotify flips it.
            if (event.xcreatewindow.parent == root_)
                windows_[event.xcreatewindow.window] = {
                    {event.xcreatewindow.x, event.xcreatewindow.y, event.xcreatewindow.width,
                     event.xcreatewindow.height},
                    false};
            break;
        case ConfigureNotify:
            // Positions are relative to the parent, which for these windows is the root; windows
            // created elsewhere are not in the map and are ignored.
            if (auto found = windows_.find(event.xconfigure.window); found != windows_.end())
                found->second.place = {event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                                       event.xconfigure.height};
            break;
        case MapNotify:
            if (auto found = windows_.find(event.xmap.window); found != windows_.end())
                found->second.mapped = true;
            break;
        case UnmapNotify:
            if (auto found = windows_.find(event.xunmap.window); found != windows_.end())
                found->second.mapped = false;
            break;
        case DestroyNotify:
            windows_.erase(event.xdestroywindow.window);
            break;
        default:
            break;
        }
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
    // Every top-level window seen since the connection opened, keyed by its id, with its last
    // known place and whether it is mapped.
    std::map<Window, Top> windows_;
};

// --- what the screen must show --------------------------------------------------

const int kWidth = viewer::pixels(viewer::kWindow.clientWidth);
// The client area's size in pixels. find uses it to pick out the program's window, and the text
// window is found by the same size.
const int kHeight = viewer::pixels(viewer::kWindow.clientHeight);

// The control's rectangle relative to the client area. A control inside Frame1 is shifted by the
// frame's own position; only that one level of nesting is handled.
Rect placeOf(viewer::ControlId id)
{
    const viewer::LayoutRow& row = viewer::layoutOf(id);
    Rect r{viewer::pixels(row.left), viewer::pixels(row.top), viewer::pixels(row.width), viewer::pixels(row.height)};
    if (row.container == viewer::Container::Frame1) {
        r.x += viewer::pixels(viewer::layoutOf(viewer::Frame1).left);
        r.y += viewer::pixels(viewer::layoutOf(viewer::Frame1).top);
    }
    return r;
}

Rect within(const Rect& window, const Rect& inner)
{
    // Moves a client-relative rectangle into root coordinates and keeps its size: window (100, 50)
    // with inner (10, 20, 30, 40) gives (110, 70, 30, 40).
    return {window.x + inner.x, window.y + inner.y, inner.width, inner.height};
}

// The board slot on the screen shows this picture: every pixel within the rounding
// of the screen's 8 bits a channel.
bool showsBoard(const ScreenWatch& screen, const Rect& window, const QImage& board)
{
    const auto shown = screen.pixels(within(window, placeOf(viewer::Image1)));
    // The slot must be exactly the picture's size, so an empty read or a slot of another size
    // never matches.
    if (shown.size() != static_cast<std::size_t>(board.width()) * static_cast<std::size_t>(board.height()))
        return false;
    std::size_t i = 0;
    for (int y = 0; y < board.height(); ++y) {
        // Reads the board as 32-bit QRgb scan lines and walks it row by row, the same order in
        // which pixels() fills its vector, so index i pairs the same pixel.
        const auto* line = reinterpret_cast<const QRgb*>(board.constScanLine(y));
        for (int x = 0; x < board.width(); ++x, ++i) {
            const QRgb want = line[x];
            const std::uint32_t got = shown[i];
            // Up to 2 apart in each channel: a wanted red of 200 accepts 198 and rejects 197.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
            if (!near(qRed(want), static_cast<int>(got >> 16 & 0xFF)) ||
                !near(qGreen(want), static_cast<int>(got >> 8 & 0xFF)) ||
                !near(qBlue(want), static_cast<int>(got & 0xFF)))
                return false;
        }
    }
    return true;
}

// The first option's caption is drawn: dark text pixels in its rectangle.
bool showsCaption(const ScreenWatch& screen, const Rect& window)
{
    const auto shown = screen.pixels(within(window, placeOf(viewer::Option1)));
    // A pixel is dark when all three channels are below 96; at least 8 such pixels in the option's
    // rectangle mean its caption has been drawn.
    const auto dark = std::count_if(shown.begin(), shown.end(), [](std::uint32_t p) {
        return (p >> 16 & 0xFF) < 96 && (p >> 8 & 0xFF) < 96 && (p & 0xFF) < 96;
    });
    return dark >= 8;
}

// --- the floors -----------------------------------------------------------------

int decodeProbe(unsigned threads)
{
    // Runs in the child started with --decode and prints only the elapsed milliseconds on stdout.
    // On a decoding failure it prints nothing and returns 1, so the parent's sscanf fails.
    const double start = bench::monotonicMs();
    const viewer_qt::DecodedPictures decoded = viewer_qt::decodePictures(viewer_qt::builtInPictures(), threads);
    const double ms = bench::monotonicMs() - start;
    if (!decoded.failures.isEmpty())
        return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

// Runs this binary again as a decode probe with stdout on a pipe, so the decode starts in a fresh
// process.
double decodeInFreshProcess(const Placement& where, const std::string& self, unsigned threads)
{
    int out[2];
    if (pipe(out) != 0)
        fail("pipe");
    const pid_t pid = spawn(where, {self, "--decode", std::to_string(threads)}, out[1]);
    // The parent's write end must be closed, or read would never see end of file after the child
    // exits.
    close(out[1]);
    char text[64] = {};
    std::size_t used = 0;
    // Reads until end of file and keeps one byte free, so the zero-filled buffer stays terminated
    // for sscanf.
    for (ssize_t n; (n = read(out[0], text + used, sizeof text - 1 - used)) > 0;)
        used += static_cast<std::size_t>(n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = 0;
    if (std::sscanf(text, "%lf", &ms) != 1)
        fail("the decoding probe failed");
    return ms;
}

struct XServer {
    pid_t pid;
    std::string display;
};

// With -displayfd, Xvfb writes its display number and a newline to that descriptor once it accepts
// connections, so reading it also waits until the server is ready.
XServer startXServer(const Placement& where)
{
    int fds[2];
    if (pipe(fds) != 0)
        fail("pipe");
    const pid_t pid = spawn(where, {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                    "1024x768x24", "-nolisten", "tcp"});
    // Once the parent's end is closed, an Xvfb that exits without writing makes read return 0, and
    // used stays 0.
    close(fds[1]);
    char text[32] = {};
    std::size_t used = 0;
    // Stops at the newline or when the buffer is full, without waiting for Xvfb to close its end.
    for (ssize_t n; used < sizeof text - 1 && (n = read(fds[0], text + used, sizeof text - 1 - used)) > 0;) {
        used += static_cast<std::size_t>(n);
        if (std::strchr(text, '\n'))
            break;
    }
    close(fds[0]);
    if (used == 0)
        fail("Xvfb did not start");
    // The text up to the newline becomes the display name: "1\n" gives ":1".
    return {pid, std::string(":").append(text, std::strcspn(text, "\n"))};
}

} // namespace

int main(int argc, char* argv[])
{
    // The decode probe is checked first, so the child runs started by decodeInFreshProcess skip
    // all of the set-up below.
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0)
        return decodeProbe(static_cast<unsigned>(std::atoi(argv[2])));

    std::vector<std::string> positional;
    // Without --cores the programs and the observer share every allowed core.
    Placement where{allowedCores(), allowedCores()};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cores") == 0 && i + 1 < argc) {
            const cpu_set_t all = allowedCores();
            where.machine = parseCores(argv[++i]);
            // Only cores this process may use are kept.
            CPU_AND(&where.machine, &where.machine, &all);
            // XOR of all allowed cores with a subset of them leaves the rest: allowed 0-7 and
            // --cores 0-3 give the observer 4-7.
            CPU_XOR(&where.observer, &all, &where.machine);
            if (CPU_COUNT(&where.machine) == 0)
                fail("none of those cores is available");
            // If the list takes every allowed core, the observer shares them.
            if (CPU_COUNT(&where.observer) == 0)
                where.observer = all;
        } else {
            positional.emplace_back(argv[i]);
        }
    }
    if (positional.size() < 2)
        fail("usage: display_bench PROGRAM TEXT_WINDOW [runs] [--cores LIST]");
    const std::string program = positional[0], textWindow = positional[1];
    // 15 runs unless a third positional argument is given; std::stoi throws if it is not a number.
    const int runs = positional.size() > 2 ? std::stoi(positional[2]) : 15;
    // From here on this process watches on the observer cores; spawn moves it to the machine cores
    // only for the moment of each spawn.
    sched_setaffinity(0, sizeof where.observer, &where.observer);
    // Passed to spawn as the path of the decode probe, so argv[0] must name the executable by a
    // path.
    const std::string self = argv[0];

    // The pictures as the program decodes them: what the screen must show.
    const viewer_qt::DecodedPictures expected = viewer_qt::decodePictures();
    if (!expected.failures.isEmpty())
        fail("the built-in pictures do not decode");
    // The memory figures at the end are set against this total.
    const qsizetype pixelBytes = viewer_qt::pixelBytes(expected);
    // A click on the second option, then on the first, and so on.
    const Rect first = placeOf(viewer::Option1), second = placeOf(viewer::Option2);
    // Model 0's board slot is what the first option must show and model 1's what the second must
    // show; the first frame must already show the first board.
    const QImage& firstBoard = expected.boards.at(static_cast<std::size_t>(viewer::kModels[0].boardSlot));
    const QImage& secondBoard = expected.boards.at(static_cast<std::size_t>(viewer::kModels[1].boardSlot));

    const XServer server = startXServer(where);
    // Set in this process's environment, which spawn passes through environ to every later child.
    // Without QT_QPA_PLATFORM and WAYLAND_DISPLAY, Qt in those children has no other platform
    // pointed out to it than the X server.
    setenv("DISPLAY", server.display.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    // As a desktop session provides it; Qt warns on every start without it.
    char runtime[] = "/tmp/display-bench-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so `runtime` then holds the real directory name.
    if (mkdtemp(runtime) == nullptr)
        fail("mkdtemp");
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    auto screenWatch = std::make_unique<ScreenWatch>(server.display);
    ScreenWatch& screen = *screenWatch;

    std::vector<double> viewerMs, textMs, decodeAll, decodeOne, clickMs;
    std::vector<long> viewerRss, textRss, viewerAnon, viewerFile, viewerShmem;
    for (int run = 0; run < runs; ++run) {
        // Clears damage left from the previous run, so the first drawing counted belongs to the
        // new program.
        screen.settle();
        // The clock starts before the spawn, so the figure includes exec and process start.
        double start = bench::monotonicMs();
        pid_t pid = spawn(where, {program});
        // The window may draw several times before the board appears; only the first drawing after
        // which the slot matches counts.
        double at = screen.waitFor(kWidth, kHeight, [&firstBoard](const ScreenWatch& s, const Rect& w) {
            return showsBoard(s, w, firstBoard);
        });
        if (at < 0)
            fail("the program never showed board picture 0");
        viewerMs.push_back(at - start);
        // Memory is read once the program is idle and before any click.
        const Memory viewer = atRest(pid);
        viewerRss.push_back(viewer.rss);
        viewerAnon.push_back(viewer.anon);
        viewerFile.push_back(viewer.file);
        viewerShmem.push_back(viewer.shmem);
        // Even clicks go to the second option and odd clicks back to the first, so each of the six
        // clicks a run makes changes the board.
        for (int click = 0; click < 6; ++click) {
            const bool toSecond = click % 2 == 0;
            const Rect option = toSecond ? second : first;
            // Settling before each click leaves only drawing caused by the click to be reported.
            screen.settle();
            const auto window = screen.find(kWidth, kHeight);
            if (!window)
                fail("the window is gone");
            screen.click(window->x + option.x + option.width / 2, window->y + option.y + option.height / 2);
            // The clock starts after click() returns, so its 30 ms hover pause is not counted.
            const double clicked = bench::monotonicMs();
            const double shown = screen.waitFor(kWidth, kHeight, [&](const ScreenWatch& s, const Rect& w) {
                return showsBoard(s, w, toSecond ? secondBoard : firstBoard);
            });
            if (shown < 0)
                fail("a click never showed its board");
            clickMs.push_back(shown - clicked);
        }
        stop(pid);
        // Waiting for the window to go keeps the next program's window, which is found by the same
        // size, from being mistaken for the old one.
        screen.waitGone(kWidth, kHeight);

        screen.settle();
        start = bench::monotonicMs();
        pid = spawn(where, {textWindow});
        // The text window is found by the same size, so it must open at the viewer's client size.
        at = screen.waitFor(kWidth, kHeight, showsCaption);
        if (at < 0)
            fail("the text window never showed its caption");
        textMs.push_back(at - start);
        textRss.push_back(atRest(pid).rss);
        stop(pid);
        screen.waitGone(kWidth, kHeight);

        // The floor decodes on every core; the program itself leaves some to Qt.
        decodeAll.push_back(decodeInFreshProcess(where, self, static_cast<unsigned>(CPU_COUNT(&where.machine))));
        decodeOne.push_back(decodeInFreshProcess(where, self, 1));
    }
    // The connection is closed before the server it talks to is stopped.
    screenWatch.reset();
    stop(server.pid);
    rmdir(runtime);

    // The rounded lowest and highest values as "low-high".
    const auto range = [](const std::vector<double>& v) {
        return std::to_string(static_cast<int>(std::lround(*std::min_element(v.begin(), v.end())))) + "-" +
               std::to_string(static_cast<int>(std::lround(*std::max_element(v.begin(), v.end()))));
    };
    const int cores = CPU_COUNT(&where.machine);
    std::printf("first frame on an X server (Xvfb), median of %d runs, %d cores (%s)\n", runs, cores,
                describe(where.machine).c_str());
    std::printf("  viewer, board picture 0 shown      %7.1f ms  (%s)\n", median(viewerMs), range(viewerMs).c_str());
    std::printf("  text window, caption shown         %7.1f ms  (%s)\n", median(textMs), range(textMs).c_str());
    std::printf("  decode alone, fresh, %2d threads    %7.1f ms  (%s)\n", cores, median(decodeAll),
                range(decodeAll).c_str());
    std::printf("  decode alone, fresh, one thread    %7.1f ms  (%s)\n", median(decodeOne), range(decodeOne).c_str());
    // E.g. viewer 300 ms, text window 200 ms and all-core decode 80 ms give 300 / 280 = 1.07.
    std::printf("  ratio viewer / (text window + all-core decode) = %.2f (goal <= 1.0)\n",
                median(viewerMs) / (median(textMs) + median(decodeAll)));
    const auto mb = [](long kb) { return static_cast<double>(kb) / 1024; };
    const double pixelsMb = static_cast<double>(pixelBytes) / (1024 * 1024);
    std::printf("resident memory at rest (median)\n");
    std::printf("  viewer %.1f MiB (anonymous %.1f, file %.1f, shared %.1f), text window %.1f MiB\n",
                mb(median(viewerRss)), mb(median(viewerAnon)), mb(median(viewerFile)), mb(median(viewerShmem)),
                mb(median(textRss)));
    // The viewer's extra resident memory over the text window, in multiples of the decoded pixels:
    // 60 MiB extra over 50 MiB of pixels gives 1.20.
    std::printf("  decoded pixels %.1f MiB; viewer - text window = %.2f x decoded pixels (goal <= 1.2)\n", pixelsMb,
                (mb(median(viewerRss)) - mb(median(textRss))) / pixelsMb);
    // Sorted so that back() is the slowest click; median sorts its own copy.
    std::sort(clickMs.begin(), clickMs.end());
    std::printf("mouse click on an option to the new board on the screen, %zu clicks\n", clickMs.size());
    std::printf("  median %.2f ms, slowest %.2f ms (goal within one 60 Hz frame, 16.7 ms)\n", median(clickMs),
                clickMs.back());
    return 0;
}
