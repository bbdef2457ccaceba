// Where the keyboard moves the focus and the selection, and what lies in front,
// as both adapters take it from the core.
#include "navigation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace viewer {
namespace {

std::string name(std::optional<ControlId> id) { return id ? std::string(layoutOf(*id).name) : "(none)"; }

TEST(Navigation, TabAndShiftTabFollowTheTabIndicesSkippingWhatCannotTakeTheFocus)
{
    // canFocus stands for the window's state: the view buttons shown or hidden.
    struct Case {
        ControlId from;
        bool backwards;
        bool viewButtonsShown;
        ControlId expected;
    };
    const Case cases[] = {
        {Frame1, false, false, Option1},    // the opening: the first control that can take the focus
        {Option1, false, false, Option2},
        {Option18, false, false, Command1}, // Exit sits between V980 and E1000
        {Command1, false, false, Option19}, // the labels hold places but take no focus
        {Label1, false, false, Option19},
        {Option22, false, false, Option23}, // hidden view buttons are skipped
        {Option22, false, true, Command2},
        {Command2, false, true, Command3},
        {Command3, false, true, Option23},
        {Option24, false, false, Option27}, // A1000 stands between E770 and V22x
        {Option27, false, false, Option25},
        {Option28, false, false, Option1},  // wraps past Frame1
        {Option1, true, false, Option28},
        {Option19, true, false, Command1},
        {Option23, true, true, Command3},
        {Option23, true, false, Option22},
        {Image1, false, false, Option1},    // no place in the tab order: from the start
        {Image1, true, false, Option28},
    };
    for (const Case& c : cases) {
        const auto next = nextInTabOrder(c.from, c.backwards, [&c](ControlId id) {
            return c.viewButtonsShown || (id != Command2 && id != Command3);
        });
        EXPECT_EQ(next, c.expected) << (c.backwards ? "Shift+Tab" : "Tab") << " from " << name(c.from)
                                    << (c.viewButtonsShown ? " (view buttons shown)" : "") << ": got "
                                    << name(next);
    }
    EXPECT_EQ(nextInTabOrder(Option1, false, [](ControlId) { return false; }), std::nullopt);
    EXPECT_EQ(firstInTabOrder([](ControlId) { return true; }), Option1);
    EXPECT_EQ(firstInTabOrder([](ControlId id) { return id != Option1; }), Option2);
}

TEST(Navigation, ArrowsWalkTheOptionsInTabOrderAndWrap)
{
    struct Case {
        ControlId from;
        bool backwards;
        std::optional<ControlId> expected;
    };
    const Case cases[] = {
        {Option1, false, Option2},   {Option18, false, Option19}, // past Exit
        {Option22, false, Option23},                              // past the view buttons
        {Option24, false, Option27}, {Option27, true, Option24},  // A1000 between E770 and V22x
        {Option28, false, Option1},  {Option1, true, Option28},   // wrap at both ends
        {Option19, true, Option18},
        {Command2, false, std::nullopt}, {Command3, true, std::nullopt}, // not from a push button
        {Command1, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextOption(c.from, c.backwards), c.expected)
            << (c.backwards ? "back" : "on") << " from " << name(c.from) << ": got "
            << name(nextOption(c.from, c.backwards));
}

TEST(Navigation, StackingPutsTheLaterOfOverlappingControlsInFront)
{
    auto position = [](ControlId id) {
        return std::find(kStackOrder.begin(), kStackOrder.end(), id) - kStackOrder.begin();
    };
    // Front first, as the window shows them.
    const std::pair<ControlId, ControlId> frontBack[] = {
        {Option28, Option26}, {Option26, Option25}, {Option25, Option27}, {Option27, Option24},
        {Option24, Option23}, {Option23, Command3}, {Command3, Command2}, {Command2, Option22},
        {Option22, Option21}, {Option8, Option7},   {Option2, Option1},   {Image2, Image3},
        {Label2, Label1},
    };
    for (auto [front, back] : frontBack)
        EXPECT_GT(position(front), position(back)) << name(front) << " in front of " << name(back);
    // The window's own children come before Frame1's, which stack inside it.
    EXPECT_LT(position(Image4), position(Option1));
    EXPECT_LT(position(Frame1), position(Option1));
}

} // namespace
} // namespace viewer
