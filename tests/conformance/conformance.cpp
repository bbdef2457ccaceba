/*
 * Runs one table of scripted cases against a Harness. Each case opens a fresh window, then plays
 * its steps in order: clicks, held presses, keys to the focus or to a named control, and direct
 * toolkit operations. It then observes the window once and compares only the fields its Expect
 * sets. Operation steps call the same toolkit the Click handlers use, and check both success and,
 * when given, the Boolean answer. All mismatches of a case are gathered into one text and passed
 * to the Report with describe() of what was seen, so an empty text means the case passed.
 */
#include "conformance.h"

#include "layout.h"

#include <variant>

namespace conformance {

using namespace viewer;

namespace {

// A full press and release, passed to harness.click even when the control is hidden.
struct Click {
    ControlId control;
};
// The button is held without release. The case with Press Option5 expects the focus on Option5
// while Option1 stays selected and Value of Option5 answers False.
struct Press {
    ControlId control;
};
// A key for whichever control has the focus at that moment.
struct Keys {
    Key key;
};
// A key delivered straight to one control, which may be hidden or unable to take the focus.
struct KeyTo {
    ControlId control;
    Key key;
};
// A toolkit operation: `ok` is whether it must succeed; Value's answer is
// compared with `value` when given.
struct Operation {
    // Gets the harness's toolkit and a Boolean to fill. runAll presets that Boolean to 42, which
    // is not True (-1), so an answer the call never wrote is caught.
    std::function<bool(Toolkit&, Boolean&)> call;
    // Whether the call must return true; a mismatch either way is a problem.
    bool ok;
    // Checked only when the call succeeded; left unset, any answer passes.
    std::optional<Boolean> value = std::nullopt;
};
using Step = std::variant<Click, Press, Keys, KeyTo, Operation>;

// The parts of the window a case checks once its steps are done; what is not
// given is not checked.
struct Expect {
    // Compared as a whole vector, so order and count matter. An engaged empty vector, written
    // {{}}, demands that no slot is visible, while nullopt skips the check.
    std::optional<std::vector<int>> boards = std::nullopt;
    std::optional<std::vector<int>> handsets = std::nullopt;
    // Compared against Command2 and Command3 separately; either one differing fails the case.
    std::optional<bool> viewButtons = std::nullopt; // both shown, or both hidden
    // The full list is compared, so a second selected option fails even when the expected one is
    // among them.
    std::optional<std::vector<ControlId>> selected = std::nullopt;
    // Compared as optionals, so an expected focus fails when no control has it.
    std::optional<ControlId> focus = std::nullopt;
    // First is Command2's caption, second is Command3's; both must match.
    std::optional<std::pair<std::string, std::string>> captions = std::nullopt;
};

// The name is what the Report receives as the row.
struct Case {
    std::string name;
    std::vector<Step> steps;
    Expect expect;
};

// Item writes the element only on success; callers must check the return value before using it.
bool item(Toolkit& toolkit, ControlId array, int index, Control& element)
{
    return toolkit.Item(array, index, element);
}

// Builds an Operation that fetches the slot with Item and then sets Visible on it. The && skips
// Visible when Item fails, so the operation as a whole fails. The Boolean answer is not touched.
Operation visibleSlot(ControlId array, int index, Boolean visible, bool ok)
{
    return {[=](Toolkit& t, Boolean&) {
                Control slot{array};
                return item(t, array, index, slot) && t.Visible(slot, visible);
            },
            ok};
}

// Passes the harness's Boolean straight to Value, so runAll can compare it with the optional
// expected answer.
Operation valueOf(ControlId option, bool ok, std::optional<Boolean> value = std::nullopt)
{
    return {[=](Toolkit& t, Boolean& answer) { return t.Value({option}, answer); }, ok, value};
}

// The board slot list the opening leaves visible: slot 0 alone.
const std::vector<int> kA630{0};
const std::vector<ControlId> kA630Selected{Option1};

// Built afresh on each call. Each case runs on its own fresh window, so no case relies on what an
// earlier one left behind.
std::vector<Case> cases()
{
    // Unnamed Expect initializers follow the field order boards, handsets, viewButtons, selected,
    // focus, captions. For the opening case that means board {0}, handset {0}, buttons hidden,
    // Option1 selected and focused, captions "Option 1"/"Option 2". A trailing {} leaves captions
    // unchecked.
    return {
        // Operations.
        {"Item of a plain control fails",
         {Operation{[](Toolkit& t, Boolean&) { Control c{}; return item(t, Image3, 0, c); }, false}},
         {}},
        {"Item past the last board slot fails",
         {Operation{[](Toolkit& t, Boolean&) { Control c{}; return item(t, Image1, 31, c); }, false}},
         {}},
        {"Item of a negative slot fails",
         {Operation{[](Toolkit& t, Boolean&) { Control c{}; return item(t, Image2, -1, c); }, false}},
         {}},
        {"Visible True shows a board slot", {visibleSlot(Image1, 5, True, true)}, {.boards = {{0, 5}}}},
        {"Visible False hides the last handset slot",
         {visibleSlot(Image2, 27, True, true), visibleSlot(Image2, 27, False, true)},
         {.handsets = {{0}}}},
        {"Visible with 1 fails and changes nothing", {visibleSlot(Image1, 5, 1, false)}, {.boards = kA630}},
        {"Visible of a control array without Item fails",
         {Operation{[](Toolkit& t, Boolean&) { return t.Visible({Image1}, True); }, false}},
         {}},
        {"Visible of an option fails",
         {Operation{[](Toolkit& t, Boolean&) { return t.Visible({Option2}, False); }, false}},
         {.selected = kA630Selected}},
        {"Visible shows a view button",
         {Operation{[](Toolkit& t, Boolean&) { return t.Visible({Command3}, True); }, true}},
         {}},
        {"Caption of an option fails",
         {Operation{[](Toolkit& t, Boolean&) { return t.Caption({Option2}, "X"); }, false}},
         {}},
        {"Caption of a view button",
         {Operation{[](Toolkit& t, Boolean&) { return t.Caption({Command2}, "V3i - 1"); }, true}},
         {.captions = {{"V3i - 1", "Option 2"}}}},
        {"Value of the selected option is True", {valueOf(Option1, true, True)}, {}},
        {"Value of an unselected option is False", {valueOf(Option2, true, False)}, {}},
        {"Value of an option that only has the focus is False",
         {Press{Option5}, valueOf(Option5, true, False)},
         {.selected = kA630Selected, .focus = Option5}},
        {"Value of a push button fails", {valueOf(Command1, false)}, {}},

        // What the user meets.
        {"The opening selects A630 and hides the view buttons",
         {},
         {kA630, {{0}}, false, kA630Selected, Option1, {{"Option 1", "Option 2"}}}},
        {"Clicking the selected option raises its Click again",
         {Click{Option10}, Click{Command3}, Click{Option10}},
         {{{9}}, {{9}}, true, {{Option10}}, Option10, {{"V3i - 1", "V3i - 2"}}}},
        {"Up on the first option selects the last",
         {Keys{Key::Up}},
         {.boards = {{30}}, .handsets = {{27}}, .selected = {{Option28}}, .focus = Option28}},
        {"Left on the first option selects the last", {Keys{Key::Left}}, {.boards = {{30}}, .selected = {{Option28}}}},
        {"Down on the last option selects the first",
         {Click{Option28}, Keys{Key::Down}},
         {.boards = kA630, .selected = kA630Selected, .focus = Option1}},
        {"Right on the last option selects the first", {Click{Option28}, Keys{Key::Right}}, {.boards = kA630}},
        {"Down walks the tab order: from V980 past Exit to E1000",
         {Click{Option18}, Keys{Key::Down}},
         {.boards = {{18}}, .selected = {{Option19}}, .focus = Option19}},
        {"Down from E770 selects A1000",
         {Click{Option24}, Keys{Key::Down}},
         {.boards = {{26}}, .selected = {{Option27}}}},
        {"Arrows on a view button do nothing",
         {Click{Option10}, Click{Command2}, Keys{Key::Up}, Keys{Key::Left}, Keys{Key::Down}, Keys{Key::Right}},
         {{{9}}, {{9}}, true, {{Option10}}, Command2, {}}},
        {"Arrows on Exit do nothing",
         {Click{Option18}, Keys{Key::Tab}, Keys{Key::Down}, Keys{Key::Up}},
         {.boards = {{17}}, .selected = {{Option18}}, .focus = Command1}},
        {"Tab selects the option it reaches", {Keys{Key::Tab}}, {.boards = {{1}}, .selected = {{Option2}}}},
        {"Space presses the focused view button",
         {Click{Option10}, Click{Command2}, Keys{Key::Tab}, Keys{Key::Space}},
         {.boards = {{22}}, .viewButtons = true, .selected = {{Option10}}, .focus = Command3}},
        {"Enter presses the focused view button",
         {Click{Option7}, Click{Command3}, Keys{Key::ShiftTab}, Keys{Key::Enter}},
         {.boards = {{6}}, .handsets = {{6}}, .viewButtons = true, .selected = {{Option7}}, .focus = Command2}},
        {"Space on the focused selected option raises its Click again",
         {visibleSlot(Image1, 0, False, true), Keys{Key::Space}},
         {.boards = kA630, .selected = kA630Selected, .focus = Option1}},
        {"Enter on an option does nothing",
         {visibleSlot(Image1, 0, False, true), Keys{Key::Enter}},
         {.boards = {{}}, .selected = kA630Selected, .focus = Option1}},
        {"A click on a hidden view button raises nothing",
         {Click{Command2}, Click{Command3}},
         {.boards = kA630, .viewButtons = false, .selected = kA630Selected, .focus = Option1}},
        {"Space sent to a hidden view button raises nothing",
         {KeyTo{Command2, Key::Space}, KeyTo{Command3, Key::Space}},
         {.boards = kA630, .viewButtons = false, .selected = kA630Selected}},
    };
}

// Used for focus and selection lists; "(none)" stands for no focused control.
std::string name(std::optional<ControlId> id) { return id ? std::string(layoutOf(*id).name) : "(none)"; }

// The "{" is one character, so text.size() > 1 is true only after the first value has been added.
// For example {0,5} becomes "{0,5}" and an empty vector becomes "{}".
std::string list(const std::vector<int>& values)
{
    std::string text = "{";
    for (int value : values) {
        if (text.size() > 1)
            text += ',';
        text += std::to_string(value);
    }
    return text + "}";
}

// Same separator rule as the int list, with each id written by its layout name.
std::string list(const std::vector<ControlId>& ids)
{
    std::string text = "{";
    for (ControlId id : ids) {
        if (text.size() > 1)
            text += ',';
        text += name(id);
    }
    return text + "}";
}

} // namespace

// A one-line picture of the whole window, appended after "seen: " to a failing case's details.
std::string describe(const Observed& o)
{
    return "boards " + list(o.boards) + ", handsets " + list(o.handsets) + ", Command2 " +
           (o.command2 ? "shown" : "hidden") + " \"" + o.caption2 + "\", Command3 " +
           (o.command3 ? "shown" : "hidden") + " \"" + o.caption3 + "\", selected " + list(o.selected) +
           ", focus " + name(o.focus);
}

// Per case: open, play the steps, observe once, compare the set fields, then report exactly once.
void runAll(Harness& harness, const Report& report)
{
    for (const Case& c : cases()) {
        // Each case starts from the state the program's opening leaves, with A630 selected and
        // focused.
        harness.open();
        std::string problems;
        // Steps are numbered from 1 in messages (i + 1), so "step 2" is the second entry of the
        // case's steps.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (const auto* click = std::get_if<Click>(&step)) {
                harness.click(click->control);
            } else if (const auto* press = std::get_if<Press>(&step)) {
                harness.press(press->control);
            } else if (const auto* keys = std::get_if<Keys>(&step)) {
                harness.key(keys->key);
            } else if (const auto* keyTo = std::get_if<KeyTo>(&step)) {
                harness.keyTo(keyTo->control, keyTo->key);
            } else {
                const auto& operation = std::get<Operation>(step);
                (void)harness.observe(); // the input before it has been handled
                // Anything other than True or False reveals an answer that was never written.
                Boolean value = 42;
                const bool ok = operation.call(harness.toolkit(), value);
                // Both an unexpected success and an unexpected failure are recorded; the remaining
                // steps still run.
                if (ok != operation.ok)
                    problems += "step " + std::to_string(i + 1) + (ok ? " succeeded" : " failed") + "; ";
                // A failed call's answer is not compared, since it carries no meaning.
                if (ok && operation.value && value != *operation.value)
                    problems += "step " + std::to_string(i + 1) + " answered " + std::to_string(value) +
                                ", expected " + std::to_string(*operation.value) + "; ";
            }
        }
        // This final observe also waits for the events the last step caused before anything is
        // compared.
        const Observed seen = harness.observe();
        const Expect& e = c.expect;
        if (e.boards && seen.boards != *e.boards)
            problems += "boards " + list(seen.boards) + ", expected " + list(*e.boards) + "; ";
        if (e.handsets && seen.handsets != *e.handsets)
            problems += "handsets " + list(seen.handsets) + ", expected " + list(*e.handsets) + "; ";
        // One message covers both buttons; describe() shows which of them differed.
        if (e.viewButtons && (seen.command2 != *e.viewButtons || seen.command3 != *e.viewButtons))
            problems += std::string("view buttons expected ") + (*e.viewButtons ? "shown" : "hidden") + "; ";
        if (e.selected && seen.selected != *e.selected)
            problems += "selected " + list(seen.selected) + ", expected " + list(*e.selected) + "; ";
        // seen.focus and e.focus are both optionals, so an empty seen focus against an expected
        // control counts as a mismatch.
        if (e.focus && seen.focus != e.focus)
            problems += "focus on " + name(seen.focus) + ", expected " + name(e.focus) + "; ";
        if (e.captions && (seen.caption2 != e.captions->first || seen.caption3 != e.captions->second))
            problems += "captions \"" + seen.caption2 + "\", \"" + seen.caption3 + "\", expected \"" +
                        e.captions->first + "\", \"" + e.captions->second + "\"; ";
        // ok is true exactly when no problem was found; on failure the details are the problems
        // followed by the seen window.
        report(c.name, problems.empty(), problems.empty() ? std::string() : problems + "seen: " + describe(seen));
    }
}

} // namespace conformance
