// What the program does between the application's creation and its event loop.
#pragma once

#include "motorolawindow.h"

#include <memory>

namespace viewer_qt {

// Loads the look, decodes every picture, creates the window in its stored layout
// and opens it. Call once the QApplication exists.
std::unique_ptr<MotorolaWindow> openWindow();

} // namespace viewer_qt
