// The Win32 adapter from inside, on real windows under Wine: the table of cases
// both adapters must pass alike, the window as a person reads it, and the path
// of a failed operation. Prints one line per check and "N passed, M failed".

#include "conformance.h"
#include "control_ids.h"
#include "report.h"
#include "layout.h"
#include "window_as_seen.h"
#include "win32_window.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using win32_tests::check;
using win32_tests::narrow;

using namespace viewer;
using namespace viewer::win32;



// Reads at most 255 characters of a control's text and narrows them for comparison with the
// conformance table's strings.
std::string textOf(HWND control)
{
    wchar_t text[256] = {};
    GetWindowTextW(control, text, static_cast<int>(std::size(text)));
    return narrow(text);
}

// Handles everything the window has been sent or posted so far.
void settle()
{
    MSG message;
    // Drains the queue three times, 5 ms apart, so messages that handlers post while being
    // dispatched, or that arrive just after a pass, are handled as well.
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

void sendKeys(std::initializer_list<std::pair<WORD, bool>> keys)
{
    // Each pair is a virtual key and whether it is the release. The keys go out as one SendInput
    // batch, so they reach the foreground window in the given order.
    std::vector<INPUT> inputs;
    for (auto [code, up] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        // Fills in the scan code alongside the virtual key, as a real keyboard would report both.
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Runs the conformance cases on a real Win32Window that it owns. Each open() replaces the window
// with a fresh one, so every case starts from the opening state.
class Win32Harness final : public conformance::Harness {
public:
    void open() override
    {
        // press() sends only a button-down, after which a button can keep the mouse capture.
        // Releasing it first stops that state from carrying into the next case.
        ReleaseCapture();
        window_.reset();
        // The old window is destroyed and its remaining messages drained before the new one is
        // built, so nothing from the last case reaches the next.
        settle();
        window_ = std::make_unique<Win32Window>(GetModuleHandleW(nullptr));
        if (!window_->create()) {
            check(false, "the window is created", narrow(window_->failure()));
            return;
        }
        window_->show(SW_SHOWNORMAL);
        // Real keyboard input from key() goes to the foreground window, so the new window has to
        // be in front.
        SetForegroundWindow(window_->handle());
        settle();
    }

    Toolkit& toolkit() override { return *window_; }

    // The mouse messages go to the control itself, as they would to a control
    // under the pointer, so a hidden control meets them too.
    void click(ControlId control) override
    {
        // The release follows the press, so the control gets the whole down-up pair it turns into
        // a click.
        press(control);
        HWND target = window_->child(control);
        SendMessageW(target, WM_LBUTTONUP, 0, centre(target));
        settle();
    }

    void press(ControlId control) override
    {
        HWND target = window_->child(control);
        // MK_LBUTTON in wParam tells the control that the left button is down during the message.
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, centre(target));
        settle();
    }

    void key(conformance::Key key) override
    {
        using conformance::Key;
        // ShiftTab maps to the same VK_TAB as Tab; the Shift key is added around it below. at()
        // throws for a key that has no entry.
        static const std::map<Key, WORD> codes{{Key::Up, VK_UP},       {Key::Down, VK_DOWN},
                                               {Key::Left, VK_LEFT},   {Key::Right, VK_RIGHT},
                                               {Key::Space, VK_SPACE}, {Key::Enter, VK_RETURN},
                                               {Key::Tab, VK_TAB},     {Key::ShiftTab, VK_TAB}};
        const WORD code = codes.at(key);
        // Shift goes down before Tab and comes up after it, so Tab is read as Shift+Tab.
        if (key == Key::ShiftTab)
            sendKeys({{VK_SHIFT, false}, {code, false}, {code, true}, {VK_SHIFT, true}});
        else
            sendKeys({{code, false}, {code, true}});
        settle();
    }

    void keyTo(ControlId control, conformance::Key key) override
    {
        HWND target = window_->child(control);
        // Only Space and Enter have a code here; any other key is sent as code 0.
        const WPARAM code = key == conformance::Key::Space ? VK_SPACE : key == conformance::Key::Enter ? VK_RETURN : 0;
        SendMessageW(target, WM_KEYDOWN, code, 1);
        // The key-up lParam carries a repeat count of 1, with the previous-state and transition
        // bits set as WM_KEYUP expects.
        SendMessageW(target, WM_KEYUP, code, 0xC0000001);
        settle();
    }

    conformance::Observed observe() override
    {
        // Settling first lets the reading include the effects of anything still queued.
        settle();
        conformance::Observed seen;
        // Reads the WS_VISIBLE style rather than IsWindowVisible, so a control counts as shown by
        // its own flag whatever its parent's state.
        auto shown = [](HWND control) { return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; };
        for (int slot = 0; slot < layoutOf(Image1).elements; ++slot)
            if (shown(window_->child(Image1, slot)))
                seen.boards.push_back(slot);
        for (int slot = 0; slot < layoutOf(Image2).elements; ++slot)
            if (shown(window_->child(Image2, slot)))
                seen.handsets.push_back(slot);
        seen.command2 = shown(window_->child(Command2));
        seen.command3 = shown(window_->child(Command3));
        seen.caption2 = textOf(window_->child(Command2));
        seen.caption3 = textOf(window_->child(Command3));
        // Every model's option is asked, so a second checked option shows up as an extra entry in
        // selected.
        for (const ModelRow& row : kModels)
            if (SendMessageW(window_->child(row.option), BM_GETCHECK, 0, 0) == BST_CHECKED)
                seen.selected.push_back(row.option);
        // GetDlgCtrlID of no window gives 0, which names no control. A focus outside the table
        // leaves seen.focus unset.
        if (const auto element = elementOf(GetDlgCtrlID(GetFocus())); element && GetFocus())
            seen.focus = element->id;
        return seen;
    }

    // Gives checks the concrete window; it is valid only after open() has run.
    Win32Window& window() { return *window_; }

private:
    static LPARAM centre(HWND control)
    {
        RECT r{};
        GetClientRect(control, &r);
        return MAKELPARAM(r.right / 2, r.bottom / 2);
    }

    // Null until the first open().
    std::unique_ptr<Win32Window> window_;
};

void conformanceTable(Win32Harness& harness)
{
    // Each row of the table becomes one check here, carrying the table's details when it fails.
    conformance::runAll(harness, [](const std::string& row, bool ok, const std::string& details) {
        check(ok, row, details);
    });
}

// Every control where a person sees it, with its caption, read off the live windows.
void windowAsSeen(Win32Harness& harness)
{
    // A fresh window, so the places and captions read below are the opening's and not what the
    // conformance table left.
    harness.open();
    Win32Window& window = harness.window();
    RECT client{};
    GetClientRect(window.handle(), &client);
    check(client.right == conformance::kClientWidth && client.bottom == conformance::kClientHeight,
          "the client area is 707x482", std::to_string(client.right) + "x" + std::to_string(client.bottom));
    wchar_t title[256] = {};
    GetWindowTextW(window.handle(), title, 256);
    check(narrow(title) == conformance::kTitle, "the title bar reads the caption", narrow(title));

    for (const conformance::SeenControl& seen : conformance::kSeenControls) {
        const LayoutRow& row = layoutOf(seen.id);
        // Every slot of a picture array is checked; any other control has a single element.
        const int elements = row.kind == Kind::PictureArray ? row.elements : 1;
        HWND parent = seen.inFrame ? window.child(Frame1) : window.handle();
        bool placed = true;
        std::string got;
        for (int element = 0; element < elements; ++element) {
            HWND control = window.child(seen.id, element);
            RECT r{};
            GetWindowRect(control, &r);
            // Turns the screen rectangle, as its two POINTs, into the parent's client coordinates,
            // where the table's positions are given.
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
            const bool here = GetParent(control) == parent && r.left == seen.left && r.top == seen.top &&
                              r.right - r.left == seen.width && r.bottom - r.top == seen.height;
            // got keeps only the last misplaced element's place and size.
            if (!here)
                got = std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                      "x" + std::to_string(r.bottom - r.top);
            placed = placed && here;
        }
        check(placed, std::string(row.name) + " stands where a person sees it", got);
        // Pictures and the frame carry no caption to compare.
        const bool pictured = row.kind == Kind::Picture || row.kind == Kind::PictureArray || row.kind == Kind::Frame;
        if (!pictured)
            check(textOf(window.child(seen.id)) == seen.caption,
                  std::string(row.name) + " reads \"" + std::string(seen.caption) + "\"", textOf(window.child(seen.id)));
    }
    for (const conformance::SeenViews& views : conformance::kSeenViews) {
        // Each listed option is clicked in turn, and the view buttons' captions must change to
        // that model's pair.
        harness.click(views.option);
        const std::string first = textOf(window.child(Command2)), second = textOf(window.child(Command3));
        check(first == views.first && second == views.second,
              std::string(layoutOf(views.option).name) + " captions the view buttons", first + " / " + second);
    }
}

// A window whose Visible fails at one chosen call.
class FailingWindow final : public Win32Window {
public:
    using Win32Window::Win32Window;
    // Counts every Visible call. At call number failAt it asks instead for Image1 slot 31, which
    // the adapter rejects as out of range. With failAt at 0 no call matches, since counting starts
    // at 1.
    bool Visible(Control control, Boolean visible) override
    {
        // The original visibility value is passed on, so only the control differs from the call
        // that was asked for.
        if (++calls == failAt)
            return Win32Window::Visible({Image1, 31}, visible); // no such slot
        return Win32Window::Visible(control, visible);
    }
    int calls = 0;
    int failAt = 0;
};

// A failed operation in the opening Click is reported once and the program
// ends with a non-zero status, having done nothing after it.
void failurePath()
{
    FailingWindow window(GetModuleHandleW(nullptr));
    if (!window.create()) {
        check(false, "the failing window is created", narrow(window.failure()));
        return;
    }
    std::vector<std::wstring> reports;
    // Reports are collected here rather than shown, so they can be counted and read.
    window.setFailureReporter([&reports](const std::wstring& message) { reports.push_back(message); });
    window.failAt = 40; // hiding Image2(8) in the opening's ResetView
    // run() shows the window and runs the program, returning its exit status.
    const int status = window.run(SW_SHOWNORMAL);
    check(status == 1, "a failed operation ends the program with status 1", std::to_string(status));
    check(reports.size() == 1, "the failure is reported once", std::to_string(reports.size()));
    check(!reports.empty() && reports[0].find(L"Visible") != std::wstring::npos &&
              reports[0].find(L"Image1") != std::wstring::npos,
          "the report names the operation and the control", reports.empty() ? "" : narrow(reports[0]));
    // Still 40 shows that the failed call was the last Visible call the program made.
    check(window.calls == 40, "no operation runs after the failed one", std::to_string(window.calls));
    check(window.handle() == nullptr, "the window is gone");
}

// A system that hands the focus of a hidden button to the next control in tab
// order, as some do: that must select nothing while the button's handler runs.
class FocusPassingWindow final : public Win32Window {
public:
    using Win32Window::Win32Window;
    // Imitates a system that moves the focus on to Option23 when a focused control is hidden, the
    // way tab order might.
    bool Visible(Control control, Boolean visible) override
    {
        // A whole control has a negative index and is compared as its slot 0.
        const bool focused = GetFocus() == child(control.id, control.index < 0 ? 0 : control.index);
        // The focus is read before the hiding, because the hiding itself may move it.
        const bool ok = Win32Window::Visible(control, visible);
        if (focused && visible == False)
            SetFocus(child(Option23));
        return ok;
    }
};

void focusMovedByAHandler()
{
    FocusPassingWindow window(GetModuleHandleW(nullptr));
    if (!window.create()) {
        check(false, "the window is created", narrow(window.failure()));
        return;
    }
    window.show(SW_SHOWNORMAL);
    SetForegroundWindow(window.handle());
    settle();
    // Selects V3i, whose two views bring up the view buttons.
    SendMessageW(window.child(Option10), BM_CLICK, 0, 0);
    settle();
    // Command3 hides itself in its handler. The override then hands the focus to Option23, which
    // must not become selected.
    SendMessageW(window.child(Command3), BM_CLICK, 0, 0);
    settle();
    const bool v3iStays = SendMessageW(window.child(Option10), BM_GETCHECK, 0, 0) == BST_CHECKED &&
                          SendMessageW(window.child(Option23), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
    // Image1 slot 22 is V3i's second view.
    const bool secondView = (GetWindowLongPtrW(window.child(Image1, 22), GWL_STYLE) & WS_VISIBLE) != 0;
    check(v3iStays && secondView,
          "the focus passed on while a view button hides itself selects nothing, and the view shows");
}

} // namespace

int main()
{
    // COM is initialised before any window exists and uninitialised only after every window is
    // gone.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        Win32Harness harness;
        conformanceTable(harness);
        windowAsSeen(harness);
    }
    failurePath();
    focusMovedByAHandler();
    CoUninitialize();

    return win32_tests::finish();
}
