// The font of the controls' captions.
#pragma once

#include <windows.h>

namespace viewer::win32 {

// The system's dialog face at a fixed size in pixels, which fits every caption
// of the layout, also those the view buttons take later, into its control on
// the window's screen. nullptr if no font could be made. The caller deletes it.
[[nodiscard]] HFONT createCaptionFont(HWND window);

} // namespace viewer::win32
