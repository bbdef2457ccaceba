// ResetView and the Click handlers. They keep no state: the controls hold it all.
#pragma once

#include "controls.h"
#include "models.h"
#include "toolkit.h"

namespace viewer {

enum class View { First, Second };

// Each returns false as soon as a toolkit operation fails, having skipped the
// steps after it and undone nothing; the adapter then reports and ends.
[[nodiscard]] bool ResetView(Toolkit& toolkit);
[[nodiscard]] bool onOptionClick(Toolkit& toolkit, const ModelRow& model);
[[nodiscard]] bool onViewClick(Toolkit& toolkit, View view);
void onExitClick(Toolkit& toolkit);

// Routes the Click of a control to its handler; controls that handle no Click
// succeed doing nothing.
[[nodiscard]] bool onClick(Toolkit& toolkit, ControlId control);

} // namespace viewer
