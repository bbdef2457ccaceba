// A toolkit that records every operation, keeps the controls' state like a real
// window would, and can be told to fail at one operation.
#pragma once

#include "layout.h"
#include "toolkit.h"

#include <array>
#include <string>
#include <vector>

namespace viewer::testing {

// Lets tests set selected, alsoSelected, selectedValue and failAt directly before calling a
// handler, since nothing in it moves the selection on its own.
class FakeToolkit final : public Toolkit {
public:
    // Unpacks each layout's visibleAt bit mask, where bit n set means slot n starts visible. The
    // handset test expects slots 0 and 4 to 9 from this.
    FakeToolkit()
    {
        for (int slot = 0; slot < kBoardSlots; ++slot)
            board[static_cast<std::size_t>(slot)] = (layoutOf(Image1).visibleAt >> slot) & 1U;
        for (int slot = 0; slot < kHandsetSlots; ++slot)
            handset[static_cast<std::size_t>(slot)] = (layoutOf(Image2).visibleAt >> slot) & 1U;
    }

    // Logs the call, then returns {array, index} for any index, so a failure can only come from
    // failAt.
    bool Item(ControlId array, int index, Control& element) override
    {
        if (!record("Item " + name({array}) + " " + std::to_string(index)))
            return false;
        element = {array, index};
        return true;
    }

    // Only True counts as shown; every other value, 1 included, hides. Slots are written with
    // at(), which throws for an index outside the array. Controls other than the two arrays and
    // two buttons are only logged.
    bool Visible(Control control, Boolean visible) override
    {
        if (!record("Visible " + name(control) + " " + std::to_string(visible)))
            return false;
        const bool shown = visible == True;
        if (control.id == Image1)
            board.at(static_cast<std::size_t>(control.index)) = shown;
        else if (control.id == Image2)
            handset.at(static_cast<std::size_t>(control.index)) = shown;
        else if (control.id == Command2)
            command2Visible = shown;
        else if (control.id == Command3)
            command3Visible = shown;
        return true;
    }

    // Command2 updates command2Caption; every other control updates command3Caption.
    bool Caption(Control button, std::string_view caption) override
    {
        if (!record("Caption " + name(button) + " " + std::string(caption)))
            return false;
        (button.id == Command2 ? command2Caption : command3Caption) = caption;
        return true;
    }

    // Gives selectedValue to selected and alsoSelected and False to everything else, so tests can
    // make an option answer something other than True.
    bool Value(Control option, Boolean& value) override
    {
        if (!record("Value " + name(option)))
            return false;
        value = option.id == selected || option.id == alsoSelected ? selectedValue : False;
        return true;
    }

    // Sets ended even when failAt falls on this entry, because End has no result to report.
    void End() override
    {
        record("End");
        ended = true;
    }

    std::vector<int> visibleBoards() const { return visibleOf(board); }
    std::vector<int> visibleHandsets() const { return visibleOf(handset); }

    // A negative index gives the bare name, as Item's log lines use; otherwise it appends
    // "(index)", as in "Image1(24)".
    static std::string name(Control control)
    {
        std::string text{layoutOf(control.id).name};
        return control.index < 0 ? text : text + "(" + std::to_string(control.index) + ")";
    }

    std::vector<std::string> log;
    // Compared with the log size before the entry is pushed, so 0 fails the very first operation.
    int failAt = -1; // operation index that fails; -1 for none
    // Counts how many operations were failed; the failure test expects exactly 1.
    int failures = 0;
    bool ended = false;

    std::array<bool, kBoardSlots> board{};
    std::array<bool, kHandsetSlots> handset{};
    bool command2Visible = true;
    bool command3Visible = true;
    std::string command2Caption{layoutOf(Command2).caption};
    std::string command3Caption{layoutOf(Command3).caption};
    // Frame1 is never an option, so Value answers False for every option until a test sets this.
    ControlId selected = Frame1;     // Frame1: no option selected
    // Lets a test put two options in the selected state at once.
    ControlId alsoSelected = Frame1; // a second selection the real group never allows
    Boolean selectedValue = True;    // what Value answers for a selected option

private:
    // The failing entry is still logged, so it is always the last line of the log when a handler
    // stops there.
    bool record(std::string entry)
    {
        const bool fail = static_cast<int>(log.size()) == failAt;
        log.push_back(std::move(entry));
        failures += fail ? 1 : 0;
        return !fail;
    }

    // Indices come out in ascending order, which the tests' exact vector comparisons rely on.
    template <std::size_t N>
    static std::vector<int> visibleOf(const std::array<bool, N>& slots)
    {
        std::vector<int> result;
        for (std::size_t i = 0; i < N; ++i)
            if (slots[i])
                result.push_back(static_cast<int>(i));
        return result;
    }
};

} // namespace viewer::testing
