// The program file's entry: build the window Motorola and run it.
#include "layout.h"
#include "win32_window.h"

#include <objbase.h>

#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The pictures are decoded by WIC, a COM library; the one GUI thread is a
    // single-threaded apartment.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    int status = 1;
    {
        viewer::win32::Win32Window window(instance);
        if (com && window.create()) {
            status = window.run(showCommand);
        } else {
            const std::wstring why = com ? window.failure() : L"COM could not be initialised";
            MessageBoxW(nullptr, (L"The window could not be created.\n" + why).c_str(), L"Motorola",
                        MB_OK | MB_ICONERROR);
        }
    }
    if (com)
        CoUninitialize();
    return status;
}
