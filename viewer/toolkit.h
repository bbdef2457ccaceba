// What the handlers need of a window toolkit. Both adapters implement it; the core
// never sees a toolkit type.
#pragma once

#include "controls.h"

#include <cstdint>
#include <string_view>

namespace viewer {

// Booleans crossing the toolkit boundary are 16 bits wide: True is -1, False is 0.
using Boolean = std::int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

// A control as the handlers address it: a plain control, or one element of a
// control array taken with Item (index >= 0).
struct Control {
    ControlId id;
    int index = -1;

    friend constexpr bool operator==(Control, Control) = default;
};

// Every operation but End reports whether it succeeded. A handler that sees a
// failure stops at once and returns false; the adapter then reports the failure
// it recorded and ends the program with a non-zero status.
class Toolkit {
public:
    // Item of a control array (Image1 or Image2).
    [[nodiscard]] virtual bool Item(ControlId array, int index, Control& element) = 0;
    // Visible let, of a picture or a push button.
    [[nodiscard]] virtual bool Visible(Control control, Boolean visible) = 0;
    // Caption let, of a push button.
    [[nodiscard]] virtual bool Caption(Control button, std::string_view caption) = 0;
    // Value get, of a model option.
    [[nodiscard]] virtual bool Value(Control option, Boolean& value) = 0;
    // Closes the window and ends the program; no further event is handled.
    virtual void End() = 0;

protected:
    Toolkit() = default;
    Toolkit(const Toolkit&) = default;
    Toolkit& operator=(const Toolkit&) = default;
    ~Toolkit() = default;
};

} // namespace viewer
