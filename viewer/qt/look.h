// The Qt program's font and style, the same on every machine.
#pragma once


namespace viewer_qt {

// The layout was drawn for an 8-point system font; this embedded condensed face at
// the same pixel height keeps every caption inside its own rectangle.
inline constexpr int kFontPixelSize = 11;

// Call once the QApplication exists, before the window is built.
void applyLook();

} // namespace viewer_qt
