// The Win32 adapter from inside: where the keyboard moves the focus, the child
// ids the driver relies on, and the status every toolkit operation reports.
// Runs under Wine; prints one line per check and "N passed, M failed".

#include "control_ids.h"
#include "navigation.h"
#include "win32_window.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace viewer;
using namespace viewer::win32;

int passed = 0;
int failed = 0;

void check(bool ok, const std::string& what, const std::string& details = {})
{
    ++(ok ? passed : failed);
    std::printf("%s - %s%s%s\n", ok ? "ok" : "FAILED", what.c_str(), ok || details.empty() ? "" : ": ",
                ok ? "" : details.c_str());
}

std::string name(std::optional<ControlId> id) { return id ? std::string(layoutOf(*id).name) : "(none)"; }

std::string narrow(const std::wstring& text)
{
    std::string result;
    for (wchar_t c : text)
        result += c < 128 ? static_cast<char>(c) : '?';
    return result;
}

void tabOrder()
{
    // canFocus stands for the window's state: the view buttons shown or hidden.
    struct Case {
        ControlId from;
        bool backwards;
        bool viewButtonsShown;
        ControlId expected;
    };
    const Case cases[] = {
        {Frame1, false, false, Option1},     // the opening: the first control that can take the focus
        {Option1, false, false, Option2},
        {Option18, false, false, Command1},  // Exit sits between V980 and E1000
        {Command1, false, false, Option19},  // the labels hold places but take no focus
        {Label1, false, false, Option19},
        {Option22, false, false, Option23},  // hidden view buttons are skipped
        {Option22, false, true, Command2},
        {Command2, false, true, Command3},
        {Command3, false, true, Option23},
        {Option24, false, false, Option27},  // A1000 stands between E770 and V22x
        {Option27, false, false, Option25},
        {Option28, false, false, Option1},   // wraps past Frame1
        {Option1, true, false, Option28},
        {Option19, true, false, Command1},
        {Option23, true, true, Command3},
        {Option23, true, false, Option22},
        {Image1, false, false, Option1},     // no place in the tab order: from the start
    };
    for (const Case& c : cases) {
        const auto next = nextInTabOrder(c.from, c.backwards, [&c](ControlId id) {
            return c.viewButtonsShown || (id != Command2 && id != Command3);
        });
        check(next == c.expected,
              std::string(c.backwards ? "Shift+Tab" : "Tab") + " from " + name(c.from) +
                  (c.viewButtonsShown ? " (view buttons shown)" : "") + " goes to " + name(c.expected),
              "got " + name(next));
    }
    check(!nextInTabOrder(Option1, false, [](ControlId) { return false; }),
          "Tab goes nowhere when nothing can take the focus");

    struct Arrow {
        ControlId from;
        bool backwards;
        std::optional<ControlId> expected;
    };
    const Arrow arrows[] = {
        {Option1, false, Option2},  {Option18, false, Option19}, {Option24, false, Option27},
        {Option27, true, Option24}, {Option28, false, Option1},  {Option1, true, Option28},
        {Command2, false, std::nullopt}, // arrows move only among the options
    };
    for (const Arrow& a : arrows)
        check(nextOption(a.from, a.backwards) == a.expected,
              std::string(a.backwards ? "Up" : "Down") + " from " + name(a.from) + " goes to " + name(a.expected),
              "got " + name(nextOption(a.from, a.backwards)));
}

void childIds()
{
    std::set<int> seen;
    bool roundTrip = true;
    for (const LayoutRow& row : kLayout)
        for (int element = 0; element < row.elements; ++element) {
            const int id = controlId(row.id, element);
            const auto back = elementOf(id);
            roundTrip = roundTrip && back && back->id == row.id && back->element == element && id > 0 && id < 0x10000;
            seen.insert(id);
        }
    check(roundTrip, "every control and slot's child id leads back to it and fits a WM_COMMAND");
    check(seen.size() == 31 + 28 + kLayout.size() - 2, "no two controls or slots share a child id");
    check(!elementOf(0) && !elementOf(kFirstId - 1), "ids outside the table belong to no control");
}

// The title bar's icon is the window icon of the picture set, decoded: a maroon
// square with a black edge, every pixel opaque.
void windowIcon(const Win32Window& window)
{
    const auto big = reinterpret_cast<HICON>(SendMessageW(window.handle(), WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageW(window.handle(), WM_GETICON, ICON_SMALL, 0));
    ICONINFO info{};
    const bool hasIcon = big && small && GetIconInfo(big, &info);
    check(hasIcon, "the window bears its icon, big and small");
    if (!hasIcon)
        return;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = 32;
    format.bmiHeader.biHeight = -32;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(32 * 32);
    HDC screen = GetDC(nullptr);
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    const int rows = GetDIBits(screen, info.hbmColor, 0, 32, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y * 32 + x)]; };
    check(colour.bmWidth == 32 && colour.bmHeight == 32 && rows == 32, "the icon is 32x32",
          std::to_string(colour.bmWidth) + "x" + std::to_string(colour.bmHeight));
    bool edge = true;
    for (int i = 0; i < 32; ++i)
        edge = edge && at(i, 0) == 0xFF000000 && at(i, 31) == 0xFF000000 && at(0, i) == 0xFF000000 &&
               at(31, i) == 0xFF000000;
    check(edge, "its one-pixel edge is opaque black");
    check(at(28, 28) == 0xFF800000 && at(3, 28) == 0xFF800000, "inside the edge it is opaque maroon",
          std::to_string(at(28, 28)));
}

void toolkitStatus(Win32Window& window)
{
    // Operations a handler could get wrong: each must fail with a status and a
    // report that names the operation and the reason.
    struct Failure {
        const char* call;
        std::function<bool(Toolkit&)> operation;
        const wchar_t* names;
        const wchar_t* reason;
    };
    Control element{Frame1};
    Boolean value = False;
    const Failure failures[] = {
        {"Item(Image1, 31)", [&](Toolkit& t) { return t.Item(Image1, 31, element); }, L"Item", L"out of range"},
        {"Item(Image2, 28)", [&](Toolkit& t) { return t.Item(Image2, 28, element); }, L"Item", L"0 to 27"},
        {"Item(Image1, -1)", [&](Toolkit& t) { return t.Item(Image1, -1, element); }, L"Item", L"-1"},
        {"Item(Command2, 0)", [&](Toolkit& t) { return t.Item(Command2, 0, element); }, L"Item", L"not a control array"},
        {"Visible(Option1)", [](Toolkit& t) { return t.Visible({Option1}, True); }, L"Visible", L"Option1"},
        {"Visible(Image1) without Item", [](Toolkit& t) { return t.Visible({Image1}, False); }, L"Visible", L"Item"},
        {"Visible(Image2(28))", [](Toolkit& t) { return t.Visible({Image2, 28}, False); }, L"Visible", L"out of range"},
        {"Visible(Image3(0))", [](Toolkit& t) { return t.Visible({Image3, 0}, False); }, L"Visible", L"not a control array"},
        {"Caption(Option1)", [](Toolkit& t) { return t.Caption({Option1}, "x"); }, L"Caption", L"not a push button"},
        {"Caption(Label2)", [](Toolkit& t) { return t.Caption({Label2}, "x"); }, L"Caption", L"not a push button"},
        {"Value(Command1)", [&](Toolkit& t) { return t.Value({Command1}, value); }, L"Value", L"not a model option"},
        {"Value(Image1(0))", [&](Toolkit& t) { return t.Value({Image1, 0}, value); }, L"Value", L"not a model option"},
    };
    for (const Failure& f : failures) {
        const bool succeeded = f.operation(window);
        const std::wstring& report = window.failure();
        check(!succeeded && report.rfind(f.names, 0) == 0 && report.find(f.reason) != std::wstring::npos,
              std::string(f.call) + " fails and the report says so", narrow(report));
    }

    Control slot{Frame1};
    check(window.Item(Image1, 30, slot) && slot == Control{Image1, 30}, "Item(Image1, 30) gives that slot");
    check(window.Item(Image2, 0, slot) && slot == Control{Image2, 0}, "Item(Image2, 0) gives that slot");

    auto shown = [&window](ControlId id, int index) {
        return (GetWindowLongPtrW(window.child(id, index), GWL_STYLE) & WS_VISIBLE) != 0;
    };
    check(window.Visible({Image1, 30}, True) && shown(Image1, 30), "Visible True shows a board slot");
    check(window.Visible({Image1, 30}, False) && !shown(Image1, 30), "Visible False hides it again");
    check(window.Visible({Image3}, False) && !shown(Image3, 0) && window.Visible({Image3}, True) && shown(Image3, 0),
          "Visible works on a plain picture");
    check(window.Visible({Command2}, False) && !shown(Command2, 0), "Visible False hides a push button");

    wchar_t text[64] = {};
    const bool captioned = window.Caption({Command3}, "E1070-2");
    GetWindowTextW(window.child(Command3), text, 64);
    check(captioned && std::wstring(text) == L"E1070-2", "Caption sets exactly the text", narrow(text));

    value = True;
    check(window.Value({Option1}, value) && value == False, "Value is False (0) for an unselected option");
    SendMessageW(window.child(Option7), BM_SETCHECK, BST_CHECKED, 0);
    check(window.Value({Option7}, value) && value == True, "Value is True (-1) for the selected option");
}

} // namespace

int main()
{
    tabOrder();
    childIds();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        Win32Window window(GetModuleHandleW(nullptr));
        const bool created = window.create();
        check(created, "the window is created with every picture decoded", narrow(window.failure()));
        if (created) {
            windowIcon(window);
            toolkitStatus(window);
        }
    }
    CoUninitialize();

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
