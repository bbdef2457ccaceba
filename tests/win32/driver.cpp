// Drives the running program from outside, as a user would: starts it, finds
// its window by the caption, reads which controls are visible, what they read
// and where the focus is, and presses buttons and keys.
//
//   sondrik_driver SCENARIO PROGRAM [VARIANT]
//
// Prints one line per check and "N passed, M failed"; exits non-zero on any
// failure.

#include "control_ids.h"
#include "report.h"
#include "layout.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using win32_tests::check;
using win32_tests::narrow;

using namespace viewer;
using viewer::win32::controlId;
using viewer::win32::elementOf;

// Bounds for things that take a while under Wine; a passing run never waits them out.
constexpr DWORD kStartTimeoutMs = 60000;
// Bounds each synchronous message and each polled wait. kStartTimeoutMs bounds start-up and the
// wait for the program to end.
constexpr DWORD kStepTimeoutMs = 10000;



// Maps each byte to the wchar_t of the same value, as used for kWindow.caption.
std::wstring widen(std::string_view text) { return {text.begin(), text.end()}; }

// Reads at most 255 characters of another process's window text, narrowed.
std::string windowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return narrow(text);
}

std::string join(const std::vector<int>& values)
{
    std::string text = "{";
    for (int value : values) {
        if (text.size() > 1)
            text += ',';
        text += std::to_string(value);
    }
    return text + "}";
}

// Holds the process and the two windows of the program under test. The destructor ends the program
// if it is still running.
struct App {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    HWND frame = nullptr;

    HWND control(ControlId id, int element = 0) const
    {
        // GetDlgItem searches only direct children, so a control that the layout puts in Frame1 is
        // looked up under the frame.
        HWND parent = layoutOf(id).container == Container::Frame1 ? frame : window;
        return GetDlgItem(parent, controlId(id, element));
    }

    // Waits until the program has handled everything sent to it so far.
    void sync() const
    {
        DWORD_PTR ignored = 0;
        // Returns once the program's thread has handled this WM_NULL, or after kStepTimeoutMs if
        // it does not answer.
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored);
    }

    // A message to the window, handled before this returns.
    void send(UINT message, WPARAM wParam) const
    {
        DWORD_PTR ignored = 0;
        // lParam is always 0, which holds for the system commands sent here.
        SendMessageTimeoutW(window, message, wParam, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored);
    }

    void click(ControlId id) const
    {
        DWORD_PTR ignored = 0;
        // BM_CLICK makes the button run its own press and release. The sync after it makes sure
        // the handler has finished before the state is read.
        SendMessageTimeoutW(control(id), BM_CLICK, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored);
        sync();
    }

    ~App()
    {
        // A zero wait tells whether the program is still running. Only then is it ended, with
        // status 99; the handles are closed either way.
        if (process.hProcess) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process.hProcess, 99);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
};

// Carries what EnumWindows looks for, and the result, through its LPARAM.
struct WindowSearch {
    DWORD processId;
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    // Both the owning process and the exact caption must match. Returning FALSE stops the
    // enumeration at the first match.
    if (owner == search->processId && search->caption == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A Unix path (as ctest passes it) becomes the same file on Wine's Z: drive.
std::wstring windowsPath(std::wstring path)
{
    // For example, "/tmp/a/b.exe" becomes "Z:\tmp\a\b.exe". A path not starting with '/' gets no
    // drive, but its slashes are still turned round.
    if (!path.empty() && path.front() == L'/')
        path = L"Z:" + path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// Starts the program as a shell would, with a show command for its window when
// one is given (a shortcut's "Run: Minimized" passes SW_SHOWMINNOACTIVE).
bool launch(App& app, const std::wstring& program, std::optional<WORD> showCommand = std::nullopt)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showCommand;
    }
    // The program path is quoted so that spaces in it survive. CreateProcessW may write into the
    // command line, hence the writable buffer.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &app.process)) {
        check(false, "start the program", "CreateProcess failed, error " + std::to_string(GetLastError()));
        return false;
    }
    // Idle means the window is built, shown and the opening Click has run.
    WaitForInputIdle(app.process.hProcess, kStartTimeoutMs);
    WindowSearch search{app.process.dwProcessId, widen(kWindow.caption)};
    const DWORD start = GetTickCount();
    // Polls every 50 ms until the window appears or kStartTimeoutMs runs out. The unsigned
    // subtraction stays right across a tick-count wrap.
    while (!search.found && GetTickCount() - start < kStartTimeoutMs) {
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(50);
    }
    app.window = search.found;
    check(app.window != nullptr, "a window captioned \"" + std::string(kWindow.caption) + "\" appears");
    if (!app.window)
        return false;
    // Frame1 is a direct child of the window. Without it the launch counts as failed, since
    // control() needs it.
    app.frame = GetDlgItem(app.window, controlId(Frame1));
    app.sync();
    return app.frame != nullptr;
}

// What the user sees of the state the handlers change.
struct State {
    // Image1 slots with WS_VISIBLE, in ascending order; handsets likewise for Image2.
    std::vector<int> boards;
    std::vector<int> handsets;
    bool command2 = false;
    bool command3 = false;
    std::string caption2;
    std::string caption3;
    std::vector<int> selected; // option numbers
    std::string focus;         // name of the focused control, "" if none of ours

    std::string describe() const
    {
        return "boards " + join(boards) + ", handsets " + join(handsets) + ", Command2 " +
               (command2 ? "shown" : "hidden") + " \"" + caption2 + "\", Command3 " +
               (command3 ? "shown" : "hidden") + " \"" + caption3 + "\", selected options " + join(selected) +
               ", focus " + (focus.empty() ? "(none)" : focus);
    }
};

// Counts from Option1, which gives 1. The expectations rely on Option10 giving 10, and so on.
int optionNumber(ControlId id) { return toInt(id) - toInt(Option1) + 1; }

// Whether the program shows a control, also while its window is minimised or
// hidden (where IsWindowVisible says no for every child).
bool shown(HWND control) { return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

State read(const App& app)
{
    State state;
    for (int slot = 0; slot < layoutOf(Image1).elements; ++slot)
        if (shown(app.control(Image1, slot)))
            state.boards.push_back(slot);
    for (int slot = 0; slot < layoutOf(Image2).elements; ++slot)
        if (shown(app.control(Image2, slot)))
            state.handsets.push_back(slot);
    state.command2 = shown(app.control(Command2));
    state.command3 = shown(app.control(Command3));
    state.caption2 = windowText(app.control(Command2));
    state.caption3 = windowText(app.control(Command3));
    // Every option row is asked and the numbers are sorted, so two checked options show as a
    // two-element list and fail a single expectation.
    for (const LayoutRow& row : kLayout)
        if (row.kind == Kind::OptionButton && SendMessageW(app.control(row.id), BM_GETCHECK, 0, 0) == BST_CHECKED)
            state.selected.push_back(optionNumber(row.id));
    std::sort(state.selected.begin(), state.selected.end());
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // GetFocus only sees the caller's own thread, so the program's main thread is asked instead. A
    // focus on a window with no table id leaves focus empty.
    if (GetGUIThreadInfo(app.process.dwThreadId, &info) && info.hwndFocus)
        if (const auto element = elementOf(GetDlgCtrlID(info.hwndFocus)))
            state.focus = std::string(layoutOf(element->id).name);
    return state;
}

// What a step should lead to. Unset parts are not checked.
struct Expect {
    // board, handset and selected each require exactly that one value to be shown or selected,
    // with no other alongside.
    std::optional<int> board = std::nullopt;
    std::optional<int> handset = std::nullopt;
    std::optional<bool> viewButtons = std::nullopt;
    const char* caption2 = nullptr;
    const char* caption3 = nullptr;
    std::optional<int> selected = std::nullopt; // option number
    const char* focus = nullptr;

    bool matches(const State& state) const
    {
        // Each unset part is skipped; every set part must match the state exactly.
        return (!board || state.boards == std::vector<int>{*board}) &&
               (!handset || state.handsets == std::vector<int>{*handset}) &&
               (!viewButtons || (state.command2 == *viewButtons && state.command3 == *viewButtons)) &&
               (!caption2 || state.caption2 == caption2) && (!caption3 || state.caption3 == caption3) &&
               (!selected || state.selected == std::vector<int>{*selected}) && (!focus || state.focus == focus);
    }
};

void expect(const App& app, const Expect& expected, const std::string& what)
{
    // Reads once, straight away; for steps sent synchronously, which are finished by the time it
    // runs.
    const State state = read(app);
    check(expected.matches(state), what, expected.matches(state) ? "" : state.describe());
}

// Real keyboard input goes to the window in front, asynchronously: wait (bounded)
// until the expected state shows.
void expectEventually(const App& app, const Expect& expected, const std::string& what)
{
    // Reads every 20 ms until the state matches or kStepTimeoutMs has passed, then checks the last
    // reading.
    const DWORD start = GetTickCount();
    State state = read(app);
    while (!expected.matches(state) && GetTickCount() - start < kStepTimeoutMs) {
        Sleep(20);
        state = read(app);
    }
    check(expected.matches(state), what, expected.matches(state) ? "" : state.describe());
}

void press(WORD key, bool shift = false)
{
    // Goes through SendInput to whichever window is in front, and returns before the program has
    // handled it; callers therefore wait with expectEventually.
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    // Shift is pressed before the key and released after it, so the key is read with Shift held.
    if (shift)
        add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift)
        add(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// ---------------------------------------------------------------------------

// The controls of a container in z-order, front to back.
std::vector<std::pair<ControlId, int>> zOrder(HWND parent)
{
    std::vector<std::pair<ControlId, int>> order;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT steps towards the back. Children with no
    // table id are skipped.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (const auto element = elementOf(GetDlgCtrlID(child)))
            order.emplace_back(element->id, element->element);
    return order;
}

void opening(const App& app)
{
    // The view buttons are hidden at the opening, yet they must already carry the captions "Option
    // 1" and "Option 2".
    expect(app,
           {.board = 0, .handset = 0, .viewButtons = false, .caption2 = "Option 1", .caption3 = "Option 2",
            .selected = 1, .focus = "Option1"},
           "opens on A630: board 0, handset 0, view buttons hidden and still captioned, Option1 selected "
           "and focused");

    RECT client{};
    GetClientRect(app.window, &client);
    check(client.right == 707 && client.bottom == 482, "client area is 707x482",
          std::to_string(client.right) + "x" + std::to_string(client.bottom));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(app.window, GWL_STYLE));
    // The style must have a caption and a close box, with neither a sizing border nor a minimise
    // or maximise box.
    check((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) && !(style & WS_THICKFRAME) &&
              !(style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX),
          "fixed border, caption and close box, no minimise or maximise box");

    // Every control and every slot where the layout puts it, relative to its container.
    std::string misplaced;
    for (const LayoutRow& row : kLayout)
        for (int element = 0; element < row.elements; ++element) {
            HWND control = app.control(row.id, element);
            RECT rect{};
            GetWindowRect(control, &rect);
            MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
            // The layout's values are converted with pixels() before comparing. A missing control
            // is listed too, since its rectangle cannot be read.
            if (!control || rect.left != pixels(row.left) || rect.top != pixels(row.top) ||
                rect.right - rect.left != pixels(row.width) || rect.bottom - rect.top != pixels(row.height))
                misplaced += std::string(row.name) + "(" + std::to_string(element) + ") ";
        }
    check(misplaced.empty(), "every control and slot in its place and size", misplaced);

    std::string wrong;
    for (const LayoutRow& row : kLayout)
        for (int element = 0; element < row.elements; ++element) {
            HWND control = app.control(row.id, element);
            // Each kind is held to its own style: the group box type, the radio button type, and
            // so on.
            const auto controlStyle = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
            bool ok = true;
            switch (row.kind) {
            case Kind::Frame:
                ok = (controlStyle & BS_TYPEMASK) == BS_GROUPBOX && windowText(control).empty();
                break;
            case Kind::OptionButton:
                // (The button itself keeps WS_TABSTOP only while checked; Tab
                // reaching every option is the keyboard scenario's to show.)
                ok = (controlStyle & BS_TYPEMASK) == BS_AUTORADIOBUTTON && windowText(control) == row.caption;
                break;
            case Kind::PushButton:
                ok = (controlStyle & BS_TYPEMASK) == BS_PUSHBUTTON && (controlStyle & WS_TABSTOP);
                break;
            case Kind::PictureArray:
            case Kind::Picture:
                // STM_GETIMAGE returns nonzero only when a bitmap is attached to the picture.
                ok = (controlStyle & SS_TYPEMASK) == SS_BITMAP && SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0);
                break;
            case Kind::Label:
                ok = (controlStyle & SS_TYPEMASK) == SS_CENTER && windowText(control) == row.caption;
                break;
            }
            if (!ok)
                wrong += std::string(row.name) + "(" + std::to_string(element) + ") ";
        }
    check(wrong.empty(),
          "group box without title, auto radio buttons, push buttons as tab stops, captions, "
          "pictures attached, centred labels",
          wrong);

    // Stacking: the z-order of each container, front to back.
    const std::vector<ControlId> frameFrontToBack{
        Option28, Option26, Option25, Option27, Option24, Option23, Command3, Command2, Option22, Option21,
        Option20, Option19, Option18, Option17, Option16, Option15, Option14, Option13, Option12, Option11,
        Option10, Option9,  Option8,  Option7,  Option6,  Option5,  Option4,  Option3,  Option2,  Option1};
    std::vector<ControlId> frameOrder;
    // Slots are dropped and only the ids compared. Frame1 holds only options and the two view
    // buttons, each appearing once.
    for (const auto& [id, element] : zOrder(app.frame))
        frameOrder.push_back(id);
    check(frameOrder == frameFrontToBack,
          "inside Frame1 the view buttons lie in front of the rows they cover, lower rows in front");

    const auto windowOrder = zOrder(app.window);
    auto rank = [&windowOrder](ControlId id, int element) {
        const auto found = std::find(windowOrder.begin(), windowOrder.end(), std::pair{id, element});
        // A control missing from the list ranks as the list's size, behind every control that is
        // present.
        return found - windowOrder.begin(); // smaller is further in front
    };
    bool handsetsInFront = true;
    // Slot 0 is only compared with Image3; every later slot must also stand in front of the slot
    // before it.
    for (int slot = 0; slot < layoutOf(Image2).elements; ++slot)
        handsetsInFront = handsetsInFront && rank(Image2, slot) < rank(Image3, 0) &&
                          (slot == 0 || rank(Image2, slot) < rank(Image2, slot - 1));
    check(handsetsInFront, "every handset slot in front of Image3, a higher slot in front of a lower one");
    bool boardsByIndex = true;
    // Starts at slot 1, since each slot is compared with the one before it.
    for (int slot = 1; slot < layoutOf(Image1).elements; ++slot)
        boardsByIndex = boardsByIndex && rank(Image1, slot) < rank(Image1, slot - 1);
    check(boardsByIndex, "a higher board slot in front of a lower one");
    check(rank(Label2, 0) < rank(Label1, 0), "Label2 in front of Label1");
}

void hiddenButtons(const App& app)
{
    // At the opening the view buttons are hidden: pressing them must do nothing.
    for (ControlId button : {Command2, Command3}) {
        // Both a click and a Space press, sent straight to the hidden button, must leave the
        // opening state as it was.
        app.click(button);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(app.control(button), WM_KEYDOWN, VK_SPACE, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored);
        SendMessageTimeoutW(app.control(button), WM_KEYUP, VK_SPACE, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored);
        app.sync();
        expect(app, {.board = 0, .handset = 0, .viewButtons = false, .selected = 1, .focus = "Option1"},
               std::string("a hidden ") + std::string(layoutOf(button).name) + " cannot be pressed");
    }
}

void models(const App& app)
{
    struct Step {
        const char* what;
        ControlId press;
        Expect expected;
    };
    // The steps run in order and each builds on the state the one before left. For example, the
    // "pressed again while its second view shows" step needs the Command3 step just above it.
    // Unset parts, such as the captions in most steps, are not checked.
    const Step steps[] = {
        {"C38x, C390", Option2, {.board = 1, .handset = 1, .viewButtons = false, .selected = 2}},
        {"V3x shows board 24", Option23, {.board = 24, .handset = 22, .viewButtons = false, .selected = 23}},
        {"E770 shows board 23", Option24, {.board = 23, .handset = 23, .viewButtons = false, .selected = 24}},
        {"V22x", Option25, {.board = 27, .handset = 25, .viewButtons = false, .selected = 25}},
        {"A1000", Option27, {.board = 26, .handset = 24, .viewButtons = false, .selected = 27}},
        {"V557", Option28, {.board = 30, .handset = 27, .viewButtons = false, .selected = 28}},
        {"V3i: first view and its captions", Option10,
         {.board = 9, .handset = 9, .viewButtons = true, .caption2 = "V3i - 1", .caption3 = "V3i - 2", .selected = 10}},
        {"V3i: second view", Command3,
         {.board = 22, .handset = 9, .viewButtons = true, .caption2 = "V3i - 1", .caption3 = "V3i - 2", .selected = 10}},
        {"V3i: first view again", Command2, {.board = 9, .handset = 9, .viewButtons = true, .selected = 10}},
        {"V3i: second view again", Command3, {.board = 22, .handset = 9, .viewButtons = true, .selected = 10}},
        {"V3i pressed again while its second view shows: first view", Option10,
         {.board = 9, .handset = 9, .viewButtons = true, .selected = 10}},
        {"L7 replaces both captions", Option7,
         {.board = 6, .handset = 6, .viewButtons = true, .caption2 = "L7 - 1", .caption3 = "L7 - 2", .selected = 7}},
        {"L7: second view", Command3, {.board = 25, .handset = 6, .viewButtons = true, .selected = 7}},
        {"L7: first view", Command2, {.board = 6, .handset = 6, .viewButtons = true, .selected = 7}},
        {"a one-view model hides the view buttons, captions kept", Option8,
         {.board = 7, .handset = 7, .viewButtons = false, .caption2 = "L7 - 1", .caption3 = "L7 - 2", .selected = 8}},
        {"E1070: board 28, handset 26, captions without blanks", Option26,
         {.board = 28, .handset = 26, .viewButtons = true, .caption2 = "E1070-1", .caption3 = "E1070-2",
          .selected = 26}},
        {"E1070: second view", Command3, {.board = 29, .handset = 26, .viewButtons = true, .selected = 26}},
        {"E1070: first view", Command2, {.board = 28, .handset = 26, .viewButtons = true, .selected = 26}},
        {"E1070: second view, pressed twice", Command3, {.board = 29, .handset = 26, .viewButtons = true}},
        {"E1070: second view stays", Command3,
         {.board = 29, .handset = 26, .viewButtons = true, .caption2 = "E1070-1", .caption3 = "E1070-2",
          .selected = 26}},
        {"V535 listed twice: Option14 has its own slots", Option14,
         {.board = 13, .handset = 13, .viewButtons = false, .selected = 14}},
        {"back to A630", Option1, {.board = 0, .handset = 0, .viewButtons = false, .selected = 1}},
    };
    for (const Step& step : steps) {
        // The control is pressed with BM_CLICK and the state checked at once, since click() waits
        // for the handler.
        app.click(step.press);
        expect(app, step.expected, std::string(layoutOf(step.press).name) + " pressed: " + step.what);
    }
}

void keyboard(const App& app)
{
    // Assumes the program has just started, so A630 is selected and Option1 has the focus.
    expect(app, {.selected = 1, .focus = "Option1"}, "the focus starts on Option1");

    // The arrows move the selection through the group, wrapping at its ends.
    press(VK_DOWN);
    expectEventually(app, {.board = 1, .handset = 1, .selected = 2, .focus = "Option2"}, "Down selects C38x");
    press(VK_UP);
    expectEventually(app, {.board = 0, .handset = 0, .selected = 1, .focus = "Option1"}, "Up selects A630");
    press(VK_UP);
    expectEventually(app, {.board = 30, .handset = 27, .selected = 28, .focus = "Option28"},
                     "Up from the first option wraps to V557");
    press(VK_RIGHT);
    expectEventually(app, {.board = 0, .handset = 0, .selected = 1, .focus = "Option1"},
                     "Right from the last option wraps to A630");
    // Clicking selects V980 and gives it the focus, so the next Down starts from there.
    app.click(Option18);
    press(VK_DOWN);
    expectEventually(app, {.board = 18, .handset = 18, .selected = 19, .focus = "Option19"},
                     "Down from V980 goes on to E1000 at the top of the second column");
    // Back to A630, so the Tab cycle below starts from Option1.
    app.click(Option1);

    // Tab walks the tab indices: the Exit button between V980 and E1000, the hidden
    // view buttons skipped, A1000 between E770 and V22x. Each option that takes the
    // focus becomes selected.
    struct Stop {
        const char* focus;
        int selected;
    };
    // At Command1 the selection stays at 18, because a push button takes the focus without
    // selecting any option. Option27 comes between Option24 and Option25 in the tab order.
    const Stop cycle[] = {
        {"Option2", 2},   {"Option3", 3},   {"Option4", 4},   {"Option5", 5},   {"Option6", 6},
        {"Option7", 7},   {"Option8", 8},   {"Option9", 9},   {"Option10", 10}, {"Option11", 11},
        {"Option12", 12}, {"Option13", 13}, {"Option14", 14}, {"Option15", 15}, {"Option16", 16},
        {"Option17", 17}, {"Option18", 18}, {"Command1", 18}, {"Option19", 19}, {"Option20", 20},
        {"Option21", 21}, {"Option22", 22}, {"Option23", 23}, {"Option24", 24}, {"Option27", 27},
        {"Option25", 25}, {"Option26", 26}, {"Option28", 28}, {"Option1", 1},
    };
    for (const Stop& stop : cycle) {
        press(VK_TAB);
        expectEventually(app, {.selected = stop.selected, .focus = stop.focus},
                         std::string("Tab reaches ") + stop.focus);
    }
    // After the full cycle the focus is back on Option1, so Shift+Tab wraps round to the last
    // option.
    press(VK_TAB, true);
    expectEventually(app, {.board = 30, .selected = 28, .focus = "Option28"}, "Shift+Tab from A630 wraps to V557");
    press(VK_TAB, true);
    expectEventually(app, {.board = 28, .viewButtons = true, .selected = 26, .focus = "Option26"},
                     "Shift+Tab reaches E1070, which shows the view buttons");

    // A view button pressed with the space bar hides itself inside its handler:
    // the selection must survive and the focus come back to it.
    app.click(Option10);
    app.click(Command3);
    expect(app, {.board = 22, .selected = 10, .focus = "Command3"}, "clicking Command3 focuses it");
    // Space and Shift+Tab are queued together; one waited check covers both.
    press(VK_SPACE);
    press(VK_TAB, true);
    expectEventually(app, {.board = 22, .handset = 9, .viewButtons = true, .selected = 10, .focus = "Command2"},
                     "Space on Command3 keeps V3i's second view; Shift+Tab goes to Command2");
    press(VK_SPACE);
    expectEventually(app, {.board = 9, .handset = 9, .viewButtons = true, .selected = 10, .focus = "Command2"},
                     "Space on Command2 shows V3i's first view, selection and focus kept");
    press(VK_TAB);
    press(VK_RETURN);
    expectEventually(app, {.board = 22, .handset = 9, .viewButtons = true, .selected = 10, .focus = "Command3"},
                     "Enter on Command3 shows V3i's second view");
    press(VK_TAB, true);
    press(VK_RETURN);
    expectEventually(app, {.board = 9, .selected = 10, .focus = "Command2"}, "Enter on Command2: first view again");
    press(VK_TAB);
    expectEventually(app, {.board = 9, .selected = 10, .focus = "Command3"}, "Tab from Command2 to Command3");
    // Tab moves to Option23, which selects the one-view V3x, so the view buttons hide.
    press(VK_TAB);
    expectEventually(app, {.board = 24, .handset = 22, .viewButtons = false, .selected = 23, .focus = "Option23"},
                     "Tab from Command3 to V3x");
}

void ending(App& app, const std::string& variant)
{
    // Only E1070's second view is set up here. The exit itself then takes the default path, a
    // click on Exit.
    if (variant == "second-view") {
        app.click(Option26);
        app.click(Command3);
        expect(app, {.board = 29}, "E1070's second view shows before Exit");
    }
    if (variant == "close-box") {
        // Posted rather than sent, so the driver goes straight on to waiting for the process to
        // end.
        PostMessageW(app.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (variant == "keyboard") {
        // From Option1, Command1 is the 18th stop in the Tab cycle.
        for (int tab = 0; tab < 18; ++tab)
            press(VK_TAB);
        const DWORD start = GetTickCount();
        while (read(app).focus != "Command1" && GetTickCount() - start < kStepTimeoutMs)
            Sleep(20);
        check(read(app).focus == "Command1", "Tab reaches Exit", read(app).describe());
        press(VK_SPACE);
    } else {
        DWORD_PTR ignored = 0;
        // Sent without the sync that click() adds, because the window may be gone once the handler
        // has run.
        SendMessageTimeoutW(app.control(Command1), BM_CLICK, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &ignored);
    }
    // Waits up to kStartTimeoutMs for the process to end. A process that is still running fails
    // the check as "still running".
    const bool ended = WaitForSingleObject(app.process.hProcess, kStartTimeoutMs) == WAIT_OBJECT_0;
    DWORD status = 259;
    GetExitCodeProcess(app.process.hProcess, &status);
    check(ended && status == 0, "the program ends with status 0, nothing asked (" + variant + ")",
          ended ? "status " + std::to_string(status) : "still running");
}

// How the window stands once started with a show command, before the user
// brings it up.
enum class Shown { Normal, Minimised, Hidden };

// Pairs a show command with how the window must stand after it and whether it must be the
// program's active window.
struct StartCommand {
    const char* name;
    WORD command;
    Shown shown;
    bool active; // the command makes the window the active one
};

const StartCommand kStartCommands[] = {
    {"SW_SHOWNORMAL", SW_SHOWNORMAL, Shown::Normal, true},
    {"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE, Shown::Minimised, false}, // a shortcut's "Run: Minimized"
    {"SW_SHOWMINIMIZED", SW_SHOWMINIMIZED, Shown::Minimised, true},
    {"SW_MINIMIZE", SW_MINIMIZE, Shown::Minimised, false},
    {"SW_HIDE", SW_HIDE, Shown::Hidden, false},
    // A shortcut's "Run: Maximized": a window of fixed size shows as it is.
    {"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED, Shown::Normal, true},
};

const StartCommand* findStartCommand(const std::string& name)
{
    for (const StartCommand& start : kStartCommands)
        if (name == start.name)
            return &start;
    return nullptr;
}

std::string clientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return std::to_string(client.right) + "x" + std::to_string(client.bottom);
}

std::string windowState(HWND window)
{
    return std::string(IsWindowVisible(window) ? "visible" : "hidden") + (IsIconic(window) ? ", minimised" : "") +
           (IsZoomed(window) ? ", maximised" : "") + ", client " + clientSize(window);
}

void start(const App& app, const StartCommand& start)
{
    const bool visible = IsWindowVisible(app.window);
    const bool iconic = IsIconic(app.window);
    const bool zoomed = IsZoomed(app.window);
    // A minimised window must be visible and iconic, and a hidden one only not visible. The rest
    // must be visible, neither iconic nor zoomed, and at 707x482.
    const bool asAsked = start.shown == Shown::Minimised ? visible && iconic
                         : start.shown == Shown::Hidden  ? !visible
                                                         : visible && !iconic && !zoomed && clientSize(app.window) == "707x482";
    check(asAsked,
          std::string("started with ") + start.name + ", the window is " +
              (start.shown == Shown::Minimised ? "minimised" : start.shown == Shown::Hidden ? "hidden" : "shown normally at 707x482"),
          windowState(app.window));

    // The opening must not take the activation a show command leaves elsewhere.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // hwndActive is read from the program's own thread, so the answer holds whichever window the
    // system keeps in front.
    GetGUIThreadInfo(app.process.dwThreadId, &info);
    check((info.hwndActive == app.window) == start.active,
          std::string("the window is ") + (start.active ? "" : "not ") + "the program's active window");

    // Whatever the show command, the opening has run before the user sees the window.
    const Expect opened{.board = 0, .handset = 0, .viewButtons = false, .caption2 = "Option 1", .caption3 = "Option 2",
                        .selected = 1};
    // The focus is left out here, because a window that has not been brought up yet need not have
    // one.
    expect(app, opened, "the opening has run: A630 shown, view buttons hidden, Option1 selected");

    // The user brings it up: the taskbar restores a minimised window through its
    // system command; a hidden one is shown by the program that started it.
    if (start.shown == Shown::Minimised)
        app.send(WM_SYSCOMMAND, SC_RESTORE);
    else if (start.shown == Shown::Hidden)
        ShowWindow(app.window, SW_SHOWNORMAL);
    Expect focused = opened;
    focused.focus = "Option1";
    // Waited for, since the activation and the focus settle only after the restore or show has
    // been handled.
    expectEventually(app, focused, "brought up, it shows A630 with Option1 selected and focused");
    check(IsWindowVisible(app.window) && !IsIconic(app.window) && !IsZoomed(app.window) &&
              clientSize(app.window) == "707x482",
          "brought up, the window stands at 707x482", windowState(app.window));

    // Nothing maximises a window of fixed size: neither the system command (a
    // double-click on a title bar) nor another program's ShowWindow.
    RECT before{};
    GetWindowRect(app.window, &before);
    // The window must keep its exact rectangle, stay unzoomed and keep a 707x482 client area.
    auto unchanged = [&app, &before] {
        RECT now{};
        GetWindowRect(app.window, &now);
        return !IsZoomed(app.window) && EqualRect(&now, &before) && clientSize(app.window) == "707x482";
    };
    app.send(WM_SYSCOMMAND, SC_MAXIMIZE);
    check(unchanged(), "SC_MAXIMIZE leaves the window as it was", windowState(app.window));
    ShowWindow(app.window, SW_MAXIMIZE);
    // ShowWindow on another process's window can return before that window has handled it, hence
    // the sync.
    app.sync();
    check(unchanged(), "ShowWindow(SW_MAXIMIZE) from outside leaves the window as it was", windowState(app.window));
    expect(app, focused, "and it still shows A630 with Option1 selected and focused");
}

// Leaves the program running in a state worth looking at, for a screenshot, and
// prints where its client area lies on the screen.
void pose(const App& app, const std::string& variant)
{
    // With no variant the pose is the opening, with board slot 0 shown.
    std::vector<int> board{0};
    if (variant == "v3i-second-view") {
        app.click(Option10);
        app.click(Command3);
        board = {22};
    } else if (!variant.empty()) {
        check(false, "known pose", variant);
        return;
    }
    POINT origin{0, 0};
    ClientToScreen(app.window, &origin);
    // Prints the screen position of the client area's top-left corner, where a screenshot of the
    // pose is to be cut.
    std::printf("client %ld %ld\n", origin.x, origin.y);
    const State state = read(app);
    check(state.boards == board, "posed (" + (variant.empty() ? std::string("opening") : variant) + ")",
          state.describe());
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // A scenario and a program are required; usage errors end with status 2.
    if (argc < 3) {
        std::fprintf(stderr, "usage: sondrik_driver opening|hidden-buttons|models|keyboard|exit|pose PROGRAM [VARIANT]\n"
                             "       sondrik_driver start PROGRAM SW_COMMAND\n");
        return 2;
    }
    const std::string scenario = narrow(argv[1]);
    const std::string variant = argc > 3 ? narrow(argv[3]) : "";
    // For "start" the third argument names the show command; for the other scenarios it is the
    // variant.
    const StartCommand* startCommand = scenario == "start" ? findStartCommand(variant) : nullptr;
    if (scenario == "start" && !startCommand) {
        std::fprintf(stderr, "unknown show command: %s\n", variant.c_str());
        return 2;
    }
    // Declared before the launch, so its destructor ends the program whenever wmain returns.
    App app;
    if (launch(app, windowsPath(argv[2]),
               startCommand ? std::optional<WORD>(startCommand->command) : std::nullopt)) {
        if (scenario == "opening")
            opening(app);
        else if (scenario == "hidden-buttons")
            hiddenButtons(app);
        else if (scenario == "models")
            models(app);
        else if (scenario == "keyboard")
            keyboard(app);
        else if (scenario == "start")
            start(app, *startCommand);
        else if (scenario == "exit")
            ending(app, variant.empty() ? "click" : variant);
        else if (scenario == "pose") {
            pose(app, variant);
            // Closing the handles and clearing process keeps the destructor from ending the
            // program, which stays running for the screenshot.
            CloseHandle(app.process.hProcess);
            CloseHandle(app.process.hThread);
            app.process = {};
        } else
            check(false, "known scenario", scenario);
    }
    return win32_tests::finish();
}
