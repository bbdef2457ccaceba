// One table of cases that both toolkit adapters must pass alike: the toolkit
// operations, valid and invalid, and what the user's mouse and keys do. Each
// adapter's test supplies a Harness around its real window.
#pragma once

#include "toolkit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace conformance {

using viewer::ControlId;

enum class Key { Up, Down, Left, Right, Space, Enter, Tab, ShiftTab };

// What the window shows and where the selection and the focus are.
struct Observed {
    std::vector<int> boards;   // visible Image1 slots
    std::vector<int> handsets; // visible Image2 slots
    bool command2 = false;
    bool command3 = false;
    std::string caption2;
    std::string caption3;
    std::vector<ControlId> selected;
    std::optional<ControlId> focus;

    friend bool operator==(const Observed&, const Observed&) = default;
};

class Harness {
public:
    virtual ~Harness() = default;
    // A fresh window, shown and opened as the program opens it.
    virtual void open() = 0;
    // The open window as the Click handlers see it.
    virtual viewer::Toolkit& toolkit() = 0;
    // The left mouse button pressed and released inside the control, hidden or not.
    virtual void click(ControlId control) = 0;
    // The left mouse button pressed inside the control and held.
    virtual void press(ControlId control) = 0;
    // A key pressed and released on the control that has the focus.
    virtual void key(Key key) = 0;
    // A key pressed and released on the given control, whether it could have the
    // focus or not, as a message sent to it would be.
    virtual void keyTo(ControlId control, Key key) = 0;
    // Returns once every event the input caused has been handled.
    virtual Observed observe() = 0;
};

// One line per failing row: what was done, what was expected and what was seen.
using Report = std::function<void(const std::string& row, bool ok, const std::string& details)>;

// Runs every case of the table, each on a fresh window.
void runAll(Harness& harness, const Report& report);

std::string describe(const Observed& observed);

} // namespace conformance
