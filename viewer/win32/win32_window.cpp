#include "win32_window.h"

#include "caption_font.h"
#include "control_ids.h"
#include "navigation.h"
#include "handlers.h"
#include "pictures.h"
#include "wic_decoder.h"

#include <commctrl.h>

#include <cstdio>

namespace viewer::win32 {

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = 0;

std::wstring widen(std::string_view text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::wstring systemMessage(DWORD error)
{
    wchar_t text[256] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        0, text, static_cast<DWORD>(std::size(text)), nullptr);
    std::wstring message(text, length);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    wchar_t code[32];
    std::swprintf(code, std::size(code), L"error %lu", error);
    return message.empty() ? std::wstring(code) : message + L" (" + code + L")";
}

std::wstring nameOf(Control control)
{
    std::wstring name = widen(layoutOf(control.id).name);
    if (control.index >= 0)
        name += L"(" + std::to_wstring(control.index) + L")";
    return name;
}

const wchar_t* windowClass(Kind kind)
{
    switch (kind) {
    case Kind::Frame:
    case Kind::OptionButton:
    case Kind::PushButton:
        return L"BUTTON";
    case Kind::PictureArray:
    case Kind::Picture:
    case Kind::Label:
        return L"STATIC";
    }
    return L"STATIC";
}

DWORD controlStyle(Kind kind)
{
    // Siblings clip one another so that overlapping controls paint in their
    // stacking order.
    constexpr DWORD common = WS_CHILD | WS_CLIPSIBLINGS;
    switch (kind) {
    case Kind::Frame:
        return common | WS_CLIPCHILDREN | BS_GROUPBOX;
    case Kind::OptionButton:
        return common | WS_TABSTOP | BS_AUTORADIOBUTTON;
    case Kind::PushButton:
        return common | WS_TABSTOP | BS_PUSHBUTTON;
    case Kind::PictureArray:
    case Kind::Picture:
        return common | SS_BITMAP;
    case Kind::Label:
        return common | SS_CENTER;
    }
    return common;
}

std::wstring outOfRange(const LayoutRow& row, int index)
{
    return L"index " + std::to_wstring(index) + L" out of range: " + widen(row.name) + L" has elements 0 to " +
           std::to_wstring(row.elements - 1);
}

bool subclassed(Kind kind) { return kind == Kind::Frame || takesFocus(kind); }

} // namespace

Win32Window::Win32Window(HINSTANCE instance) : instance_(instance) {}

Win32Window::~Win32Window()
{
    if (window_)
        DestroyWindow(window_);
    // The class holds this window's icon; the next window of the process
    // registers it afresh with its own.
    if (classRegistered_)
        UnregisterClassW(widen(kWindow.name).c_str(), instance_);
    if (maximiseGuard_)
        UnhookWindowsHookEx(maximiseGuard_);
    if (font_)
        DeleteObject(font_);
    for (HBITMAP bitmap : bitmaps_)
        DeleteObject(bitmap);
    if (icon_)
        DestroyIcon(icon_);
}

HWND Win32Window::child(ControlId id, int element) const
{
    const auto& elements = children_[static_cast<std::size_t>(toInt(id))];
    return element >= 0 && static_cast<std::size_t>(element) < elements.size()
               ? elements[static_cast<std::size_t>(element)]
               : nullptr;
}

bool Win32Window::create()
{
    WicDecoder decoder;
    icon_ = decoder.icon(pictures::icon(), 32, 32);
    if (!icon_)
        return fail(L"Decoding the window icon", decoder.error());

    const std::wstring className = widen(kWindow.name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = icon_;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass))
        return fail(L"Registering the window class", systemMessage(GetLastError()));
    classRegistered_ = true;

    // The layout fixes the client area; the frame adds whatever the system draws.
    RECT outer{0, 0, pixels(kWindow.clientWidth), pixels(kWindow.clientHeight)};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, kWindowExStyle);
    window_ = CreateWindowExW(kWindowExStyle, className.c_str(), widen(kWindow.caption).c_str(), kWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                              nullptr, nullptr, instance_, this);
    if (!window_)
        return fail(L"Creating the window", systemMessage(GetLastError()));
    // Without a maximise box and with a fixed border the window still maximises
    // when asked to: by the start command of a shortcut set to "Run: Maximized",
    // by the system command, by another program's ShowWindow. The hook vetoes
    // that on this thread, where every such request is carried out.
    maximiseGuard_ = SetWindowsHookExW(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
    if (!maximiseGuard_)
        return fail(L"Hooking the window's maximise requests", systemMessage(GetLastError()));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));

    // No font is set in the layout: every control takes the system's dialog font,
    // at a size that fits the layout's pixels whatever the DPI.
    font_ = createCaptionFont(window_);
    if (!font_)
        return fail(L"Creating the dialog font", systemMessage(GetLastError()));

    for (const LayoutRow& row : kLayout) {
        for (int element = 0; element < row.elements; ++element) {
            if (!createControl(row, element) || !attachPicture(decoder, child(row.id, element), row, element))
                return false;
        }
    }
    stackControls();
    return true;
}

bool Win32Window::createControl(const LayoutRow& row, int element)
{
    HWND parent = row.container == Container::Frame1 ? child(Frame1) : window_;
    if (!parent)
        return fail(L"Creating " + widen(row.name), L"its container does not exist yet");
    DWORD style = controlStyle(row.kind);
    if ((row.visibleAt >> element) & 1U)
        style |= WS_VISIBLE;
    const std::wstring caption = widen(row.caption);
    HWND control = CreateWindowExW(0, windowClass(row.kind), caption.c_str(), style, pixels(row.left),
                                   pixels(row.top), pixels(row.width), pixels(row.height), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(row.id, element))),
                                   instance_, nullptr);
    if (!control)
        return fail(L"Creating " + widen(row.name), systemMessage(GetLastError()));
    children_[static_cast<std::size_t>(toInt(row.id))].push_back(control);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (subclassed(row.kind) &&
        !SetWindowSubclass(control, &Win32Window::controlProc, 0, reinterpret_cast<DWORD_PTR>(this)))
        return fail(L"Subclassing " + widen(row.name), systemMessage(GetLastError()));
    return true;
}

bool Win32Window::attachPicture(WicDecoder& decoder, HWND control, const LayoutRow& row, int element)
{
    pictures::Bytes encoded;
    switch (row.artwork) {
    case Artwork::Board:
        encoded = pictures::board(element);
        break;
    case Artwork::Handset:
        encoded = pictures::handset(element);
        break;
    case Artwork::Frame:
        encoded = pictures::frame();
        break;
    case Artwork::Banner:
        encoded = pictures::banner();
        break;
    case Artwork::None:
        return true;
    }
    HBITMAP bitmap = decoder.bitmap(encoded, pixels(row.width), pixels(row.height));
    if (!bitmap) {
        const Control picture{row.id, row.kind == Kind::PictureArray ? element : -1};
        return fail(L"Decoding the picture of " + nameOf(picture), decoder.error());
    }
    bitmaps_.push_back(bitmap);
    SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    return true;
}

void Win32Window::stackControls()
{
    // The child z-order is the stacking order: bring the controls to the top from
    // the back one to the front one, the elements of an array by index.
    for (ControlId id : kStackOrder)
        for (HWND control : children_[static_cast<std::size_t>(toInt(id))])
            SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int Win32Window::run(int showCommand)
{
    show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return exitStatus_;
}

void Win32Window::show(int showCommand)
{
    ShowWindow(window_, showCommand);
    open();
}

void Win32Window::open()
{
    const auto first = firstInTabOrder([this](ControlId id) { return canFocus(id); });
    if (!first)
        return;
    HWND control = child(*first);
    // Only a control of the active window can take the focus, and none of a
    // minimised one. Started minimised, hidden or without activation, the window
    // opens all the same: the focus rule runs as if the control had taken the
    // focus, and WM_ACTIVATE hands it the focus once the user brings the window up.
    if (GetActiveWindow() == window_)
        SetFocus(control);
    if (GetFocus() != control)
        onFocus(control, layoutOf(*first).kind == Kind::OptionButton && isSelected(*first));
}

LRESULT CALLBACK Win32Window::cbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Returning non-zero prevents the operation; a window that was hidden is then
    // shown as it is.
    if (code == HCBT_MINMAX && LOWORD(lParam) == SW_MAXIMIZE &&
        !(GetWindowLongPtrW(reinterpret_cast<HWND>(wParam), GWL_STYLE) & WS_MAXIMIZEBOX))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Win32Window::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->window_)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->onWindowMessage(message, wParam, lParam);
}

LRESULT Win32Window::onWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam)
            onButtonClicked(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATE:
        // Coming back to the window, the focus returns to the control that had it
        // rather than to the window itself.
        if (LOWORD(wParam) != WA_INACTIVE && lastFocus_ && IsWindowVisible(lastFocus_))
            SetFocus(lastFocus_);
        return 0;
    case WM_KEYDOWN:
        if (onKey(Frame1, wParam))
            return 0;
        break;
    case WM_DESTROY:
        window_ = nullptr;
        PostQuitMessage(exitStatus_);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self)
{
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, &Win32Window::controlProc, 0);
    return reinterpret_cast<Win32Window*>(self)->onControlMessage(control, message, wParam, lParam);
}

LRESULT Win32Window::onControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto element = elementOf(GetDlgCtrlID(control));
    const ControlId id = element ? element->id : Frame1;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Frame1 holds the options and the view buttons: their notices and colour
        // requests go on to the window, as if they were its own children.
        if (id == Frame1 && window_)
            return SendMessageW(window_, message, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        // A group box paints only its outline; the window clips its children, so
        // the frame fills its own ground.
        if (id == Frame1) {
            RECT client;
            GetClientRect(control, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowVisible(control))
            return 0; // a hidden control takes neither the press nor the focus
        mouseDown_ = true;
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        mouseDown_ = false;
        return result;
    }
    case WM_KEYDOWN:
        if (onKey(id, wParam))
            return 0;
        break;
    case WM_SETFOCUS: {
        // The button's own focus handling may notify a click of its own; the focus
        // rule below decides instead, once.
        const bool wasSelected = layoutOf(id).kind == Kind::OptionButton && isSelected(id);
        inSetFocus_ = true;
        const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
        inSetFocus_ = false;
        onFocus(control, wasSelected);
        return result;
    }
    default:
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

void Win32Window::onButtonClicked(HWND control)
{
    // Every press of a button, by mouse, key or message, arrives here: a hidden
    // one raises nothing, whatever reached it.
    const auto element = elementOf(GetDlgCtrlID(control));
    if (!element || inSetFocus_ || !IsWindowVisible(control))
        return;
    const Kind kind = layoutOf(element->id).kind;
    if (kind == Kind::OptionButton) {
        select(element->id);
        raiseClick(element->id);
    } else if (kind == Kind::PushButton) {
        raiseClick(element->id);
        // A view button hides itself inside its handler, which sends the focus
        // to its container; once shown again it takes the focus back.
        const HWND focus = GetFocus();
        if (!ended_ && window_ && IsWindowVisible(control) &&
            (focus == nullptr || focus == child(Frame1) || focus == window_))
            SetFocus(control);
    }
}

void Win32Window::onFocus(HWND control, bool wasSelected)
{
    const auto element = elementOf(GetDlgCtrlID(control));
    if (!element || !takesFocus(layoutOf(element->id).kind))
        return;
    lastFocus_ = control;
    // An unselected option that takes the focus other than by a mouse press
    // becomes selected and raises its Click. Focus moving while a handler runs
    // (a view button hiding itself) selects nothing.
    if (layoutOf(element->id).kind == Kind::OptionButton && !wasSelected && !mouseDown_ && !inHandler_ &&
        !ended_) {
        select(element->id);
        raiseClick(element->id);
    }
}

bool Win32Window::onKey(ControlId id, WPARAM key)
{
    // Moving the focus by keyboard shows the focus rectangle, as in any dialog.
    const auto showFocus = [this] {
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    };
    switch (key) {
    case VK_TAB: {
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
            return false;
        const bool backwards = GetKeyState(VK_SHIFT) < 0;
        showFocus();
        if (const auto next = nextInTabOrder(id, backwards, [this](ControlId c) { return canFocus(c); }))
            moveFocus(*next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (layoutOf(id).kind != Kind::OptionButton)
            return false;
        showFocus();
        if (const auto next = nextOption(id, key == VK_LEFT || key == VK_UP))
            moveFocus(*next);
        return true;
    case VK_RETURN:
        // Enter presses the focused push button, as it does in a dialog.
        if (layoutOf(id).kind != Kind::PushButton)
            return false;
        SendMessageW(child(id), BM_CLICK, 0, 0);
        return true;
    default:
        return false;
    }
}

void Win32Window::moveFocus(ControlId id)
{
    if (HWND control = child(id))
        SetFocus(control);
}

bool Win32Window::canFocus(ControlId id) const
{
    // The control's own visibility: in a window not shown (yet), IsWindowVisible
    // says no for every control.
    HWND control = child(id);
    return control && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(control);
}

bool Win32Window::isSelected(ControlId option) const
{
    return SendMessageW(child(option), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Window::select(ControlId option)
{
    for (const LayoutRow& row : kLayout)
        if (row.kind == Kind::OptionButton)
            SendMessageW(child(row.id), BM_SETCHECK, row.id == option ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32Window::raiseClick(ControlId id)
{
    if (ended_ || inHandler_)
        return;
    inHandler_ = true;
    const bool succeeded = onClick(*this, id);
    inHandler_ = false;
    if (!succeeded)
        reportFailureAndEnd();
}

void Win32Window::setFailureReporter(FailureReporter reporter) { reporter_ = std::move(reporter); }

void Win32Window::reportFailureAndEnd()
{
    ended_ = true;
    exitStatus_ = 1;
    const std::wstring message = L"Run-time error: " + failure_;
    if (reporter_)
        reporter_(message);
    else
        MessageBoxW(window_, message.c_str(), widen(kWindow.caption).c_str(), MB_OK | MB_ICONERROR);
    if (window_)
        DestroyWindow(window_);
}

bool Win32Window::fail(const std::wstring& operation, const std::wstring& why)
{
    failure_ = operation + L": " + why;
    return false;
}

HWND Win32Window::resolve(const wchar_t* operation, Control control)
{
    const LayoutRow& row = layoutOf(control.id);
    const bool isArray = row.kind == Kind::PictureArray;
    if (isArray && control.index < 0) {
        fail(operation, nameOf(control) + L" is a control array: address an element with Item");
        return nullptr;
    }
    if (!isArray && control.index >= 0) {
        fail(operation, widen(row.name) + L" is not a control array");
        return nullptr;
    }
    if (isArray && control.index >= row.elements) {
        fail(operation, outOfRange(row, control.index));
        return nullptr;
    }
    HWND handle = child(control.id, isArray ? control.index : 0);
    if (!handle)
        fail(operation, nameOf(control) + L" does not exist");
    return handle;
}

bool Win32Window::Item(ControlId array, int index, Control& element)
{
    const LayoutRow& row = layoutOf(array);
    if (row.kind != Kind::PictureArray)
        return fail(L"Item", widen(row.name) + L" is not a control array");
    if (index < 0 || index >= row.elements || !child(array, index))
        return fail(L"Item", outOfRange(row, index));
    element = {array, index};
    return true;
}

bool Win32Window::Visible(Control control, Boolean visible)
{
    const Kind kind = layoutOf(control.id).kind;
    if (kind != Kind::Picture && kind != Kind::PictureArray && kind != Kind::PushButton)
        return fail(L"Visible", nameOf(control) + L" is not a picture or a push button");
    HWND handle = resolve(L"Visible", control);
    if (!handle)
        return false;
    if (visible != True && visible != False)
        return fail(L"Visible", std::to_wstring(visible) + L" is neither True (-1) nor False (0), for " +
                                    nameOf(control));
    const bool show = visible == True;
    // Hiding the focused button moves the focus to its container; no event comes of it.
    ShowWindow(handle, show ? SW_SHOWNA : SW_HIDE);
    const bool shown = (GetWindowLongPtrW(handle, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != show)
        return fail(L"Visible", L"the system did not " + std::wstring(show ? L"show " : L"hide ") + nameOf(control));
    return true;
}

bool Win32Window::Caption(Control button, std::string_view caption)
{
    if (layoutOf(button.id).kind != Kind::PushButton)
        return fail(L"Caption", nameOf(button) + L" is not a push button");
    HWND handle = resolve(L"Caption", button);
    if (!handle)
        return false;
    if (!SetWindowTextW(handle, widen(caption).c_str()))
        return fail(L"Caption", systemMessage(GetLastError()));
    return true;
}

bool Win32Window::Value(Control option, Boolean& value)
{
    if (layoutOf(option.id).kind != Kind::OptionButton)
        return fail(L"Value", nameOf(option) + L" is not a model option");
    if (!resolve(L"Value", option))
        return false;
    value = isSelected(option.id) ? True : False;
    return true;
}

void Win32Window::End()
{
    ended_ = true;
    if (window_)
        DestroyWindow(window_);
}

} // namespace viewer::win32
