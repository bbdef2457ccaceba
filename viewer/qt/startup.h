// What the program does before its event loop runs.
#pragma once

#include "motorolawindow.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace viewer_qt {

// Why no window can be shown in this environment, or nothing when one can: Qt
// would abort with a core dump where it finds no display. `variable` reads the
// environment.
std::optional<QString> displayProblem(const std::function<QString(const char* variable)>& variable);

// Reports start-up failures, one per line, before the program gives up.
using StartFailureReporter = std::function<void(const QStringList& failures)>;

// Standard error, and one message box listing them all.
void reportOnScreen(const QStringList& failures);

// Loads the look, takes every picture from `decoding`, creates the window in its
// stored layout and opens it. Call once the QApplication exists. If a picture does
// not decode, nothing is shown: the failures go to `report` and the result is null.
std::unique_ptr<MotorolaWindow> openWindow(PictureDecoding& decoding,
                                           const StartFailureReporter& report = reportOnScreen);

// The same, with the decoding started here.
std::unique_ptr<MotorolaWindow> openWindow(const EncodedPictures& encoded = builtInPictures(),
                                           const StartFailureReporter& report = reportOnScreen);

} // namespace viewer_qt
