// The window Motorola made of plain Win32 controls, and the toolkit through
// which the Click handlers change it.
#pragma once

#include "layout.h"
#include "toolkit.h"

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace viewer::win32 {

class WicDecoder;

class Win32Window : public Toolkit {
public:
    explicit Win32Window(HINSTANCE instance);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Builds the window and all its controls in the stored layout, every picture
    // decoded and attached. False, with failure() saying why, if anything could
    // not be made.
    [[nodiscard]] bool create();

    // Shows the window as the show command asks (never maximised), gives the
    // focus to the first control in tab order (whose Click then runs, by the
    // focus rule) and runs the message loop until the program ends. Returns the
    // exit status: 0 after Exit or the close box, non-zero after a failed
    // toolkit operation.
    int run(int showCommand);

    // What run() does before its message loop: shows the window and opens it.
    void show(int showCommand);

    // Where a failed operation is reported before the program ends; by default a
    // message box.
    using FailureReporter = std::function<void(const std::wstring& message)>;
    void setFailureReporter(FailureReporter reporter);

    // What failed and why: the last failed operation or the reason create()
    // gave up.
    const std::wstring& failure() const { return failure_; }

    HWND handle() const { return window_; }
    // The child window of a control, or of one element of a control array.
    HWND child(ControlId id, int element = 0) const;

    [[nodiscard]] bool Item(ControlId array, int index, Control& element) override;
    [[nodiscard]] bool Visible(Control control, Boolean visible) override;
    [[nodiscard]] bool Caption(Control button, std::string_view caption) override;
    [[nodiscard]] bool Value(Control option, Boolean& value) override;
    void End() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self);
    static LRESULT CALLBACK cbtProc(int code, WPARAM wParam, LPARAM lParam);
    LRESULT onWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

    bool createControl(const LayoutRow& row, int element);
    bool attachPicture(WicDecoder& decoder, HWND control, const LayoutRow& row, int element);
    void stackControls();
    void open();

    void onButtonClicked(HWND control);
    void onFocus(HWND control, bool wasSelected);
    bool onKey(ControlId id, WPARAM key);
    void moveFocus(ControlId id);
    bool canFocus(ControlId id) const;
    bool isSelected(ControlId option) const;
    void select(ControlId option);
    void raiseClick(ControlId id);

    // The element a handler addresses, or nullptr after recording why not.
    HWND resolve(const wchar_t* operation, Control control);
    bool fail(const std::wstring& operation, const std::wstring& why);
    void reportFailureAndEnd();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HICON icon_ = nullptr;
    HHOOK maximiseGuard_ = nullptr;
    bool classRegistered_ = false;
    std::array<std::vector<HWND>, kControlCount> children_{};
    std::vector<HBITMAP> bitmaps_;

    HWND lastFocus_ = nullptr;
    bool mouseDown_ = false;  // a mouse press is giving a control the focus
    // A button is handling its own WM_SETFOCUS: a click it notifies then is its
    // own take on the focus rule, which onFocus applies instead.
    bool inSetFocus_ = false;
    bool inHandler_ = false;   // a Click handler is running
    bool ended_ = false;
    int exitStatus_ = 0;
    std::wstring failure_;
    FailureReporter reporter_;
};

} // namespace viewer::win32
