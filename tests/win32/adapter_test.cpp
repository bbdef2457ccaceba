// The Win32 adapter from inside: the child ids the driver relies on, whether
// every caption fits its control at the screen's DPI, and the status every
// toolkit operation reports. Runs under Wine; prints one line per check and
// "N passed, M failed".

#include "control_ids.h"
#include "report.h"
#include "win32_window.h"

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using win32_tests::check;
using win32_tests::narrow;

using namespace viewer;
using namespace viewer::win32;




std::wstring widen(std::string_view text) { return {text.begin(), text.end()}; }

std::wstring windowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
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

// A bitmap of the given size, white, drawn into by `draw`, as 0xRRGGBB pixels.
std::vector<std::uint32_t> render(int width, int height, const std::function<void(HDC)>& draw)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    draw(dc);
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                      static_cast<const std::uint32_t*>(bits) + width * height);
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFFU;
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// The box around the pixels where two renderings of one size differ; empty if none.
SIZE inkBetween(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width)
{
    int left = width, right = -1, top = -1, bottom = -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            left = std::min(left, x);
            right = std::max(right, x);
            top = top < 0 ? y : top;
            bottom = y;
        }
    return right < 0 ? SIZE{0, 0} : SIZE{right - left + 1, bottom - top + 1};
}

// How large a caption's ink is as its control draws it (its drawing with the
// caption against its drawing with a blank, which places a check box alike),
// and as the text is drawn unclipped in the control's font. Where the control
// cuts or wraps the caption, they differ.
std::pair<SIZE, SIZE> inkOf(HWND control, const std::wstring& caption)
{
    RECT client{};
    GetClientRect(control, &client);
    auto drawControl = [control](HDC dc) {
        SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    };
    const std::wstring stored = windowText(control);
    SetWindowTextW(control, caption.c_str());
    const auto with = render(client.right, client.bottom, drawControl);
    SetWindowTextW(control, L" ");
    const auto without = render(client.right, client.bottom, drawControl);
    SetWindowTextW(control, stored.c_str());

    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const int width = 400, height = 64;
    auto drawText = [font](HDC dc, const std::wstring& text) {
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, height, height / 4, text.c_str(), static_cast<int>(text.size()));
    };
    const auto text = render(width, height, [&](HDC dc) { drawText(dc, caption); });
    const auto blank = render(width, height, [&](HDC dc) { drawText(dc, L""); });
    return {inkBetween(with, without, client.right), inkBetween(text, blank, width)};
}

// Every caption, also each one a view button takes later, fits its control in
// the font the control was given, at the DPI and with the fonts this runs
// with; and no two option rows' text overlaps. The room is where the system's
// controls draw the text: a radio button after its check box (12 pixels at 96
// DPI plus one, growing with the DPI), a gap of half a "0" and one pixel more;
// a push button inside its 3-D edge and focus rectangle; a label across its
// width.
void captions(const Win32Window& window)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    const std::string atDpi = " at " + std::to_string(dpi) + " DPI";

    struct Band {
        int top, bottom; // the text's rows, in the container
        std::string name;
    };
    std::map<std::pair<HWND, int>, std::vector<Band>> columns; // by container and left edge
    std::string cut, clipped, tall, font;
    for (const LayoutRow& row : kLayout) {
        if (row.kind != Kind::OptionButton && row.kind != Kind::PushButton && row.kind != Kind::Label)
            continue;
        HWND control = window.child(row.id);
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
        const int width = place.right - place.left;
        const int height = place.bottom - place.top;

        HDC dc = GetDC(control);
        const auto own = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        const HGDIOBJ previous = SelectObject(dc, own ? own : GetStockObject(SYSTEM_FONT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        font = narrow(face) + ", " + std::to_string(metrics.tmHeight) + " pixels high";
        int zero = 0;
        GetCharWidth32W(dc, L'0', L'0', &zero);
        int room = width;
        if (row.kind == Kind::OptionButton)
            room -= 12 * dpi / 96 + 1 + zero / 2 + 1;
        else if (row.kind == Kind::PushButton)
            room -= 2 * 3;

        std::vector<std::wstring> texts{windowText(control)};
        for (const ModelRow& model : kModels) {
            if (row.id == Command2 && model.hasTwoViews())
                texts.push_back(widen(model.firstViewCaption));
            if (row.id == Command3 && model.hasTwoViews())
                texts.push_back(widen(model.secondViewCaption));
        }
        for (const std::wstring& text : texts) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            if (size.cx > room)
                cut += std::string(row.name) + " \"" + narrow(text) + "\" takes " + std::to_string(size.cx) +
                       " of " + std::to_string(room) + " pixels; ";
            const auto [drawn, whole] = inkOf(control, text);
            if (drawn.cx != whole.cx || drawn.cy != whole.cy)
                clipped += std::string(row.name) + " \"" + narrow(text) + "\" inks " + std::to_string(drawn.cx) +
                           "x" + std::to_string(drawn.cy) + " of " + std::to_string(whole.cx) + "x" +
                           std::to_string(whole.cy) + " pixels; ";
        }
        if (metrics.tmHeight > height)
            tall += std::string(row.name) + " " + std::to_string(height) + " pixels for " +
                    std::to_string(metrics.tmHeight) + "; ";
        SelectObject(dc, previous);
        ReleaseDC(control, dc);

        // Buttons centre their text on the control's height; labels start it at the top.
        if (row.kind != Kind::PushButton) {
            const int top = place.top + (row.kind == Kind::Label ? 0 : (height - metrics.tmHeight) / 2);
            columns[{GetParent(control), place.left}].push_back({top, top + metrics.tmHeight, std::string(row.name)});
        }
    }
    std::printf("# captions in %s%s\n", font.c_str(), atDpi.c_str());
    check(cut.empty(), "every caption fits its control" + atDpi, cut);
    check(clipped.empty(), "every control draws its whole caption" + atDpi, clipped);
    check(tall.empty(), "every option, button and label is as tall as its text" + atDpi, tall);

    std::string overlapping;
    for (auto& [column, bands] : columns) {
        std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
        for (std::size_t i = 1; i < bands.size(); ++i)
            if (bands[i].top < bands[i - 1].bottom)
                overlapping += bands[i - 1].name + " and " + bands[i].name + "; ";
    }
    check(overlapping.empty(), "the text of neighbouring rows does not overlap" + atDpi, overlapping);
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
    childIds();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        Win32Window window(GetModuleHandleW(nullptr));
        const bool created = window.create();
        check(created, "the window is created with every picture decoded", narrow(window.failure()));
        if (created) {
            windowIcon(window);
            captions(window);
            toolkitStatus(window);
        }
    }
    CoUninitialize();

    return win32_tests::finish();
}
