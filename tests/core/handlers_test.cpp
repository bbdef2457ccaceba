/*
 * Tests the Click handlers, ResetView and onClick, against FakeToolkit. They check both the exact
 * log of toolkit operations and the slots, buttons and captions those operations leave. Most
 * expected logs begin with resetViewLog's fixed prefix and append what the clicked control adds.
 * Tests set toolkit.selected themselves before each click, because Value answers from that field
 * and nothing else moves it. The failure test replays each position of a complete log as failAt.
 */
#include "fake_toolkit.h"
#include "handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewer {
namespace {

using testing::FakeToolkit;
using Log = std::vector<std::string>;

// Slots 0 to 30 of Image1 and 0 to 27 of Image2, each an Item then a Visible with False logged as
// "0". Then both buttons are hidden. That is 59 × 2 + 2 = 120 entries, the 61 * 2 - 2 used in the
// failure test.
Log resetViewLog()
{
    Log log;
    for (int slot = 0; slot <= 30; ++slot) {
        log.push_back("Item Image1 " + std::to_string(slot));
        log.push_back("Visible Image1(" + std::to_string(slot) + ") 0");
    }
    for (int slot = 0; slot <= 27; ++slot) {
        log.push_back("Item Image2 " + std::to_string(slot));
        log.push_back("Visible Image2(" + std::to_string(slot) + ") 0");
    }
    log.push_back("Visible Command2 0");
    log.push_back("Visible Command3 0");
    return log;
}

// head is taken by value, so the caller's log is not modified.
Log concat(Log head, const Log& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Reset hides both buttons but leaves their captions as they were.
TEST(ResetView, HidesEverySlotThenBothButtonsInOrder)
{
    FakeToolkit toolkit;
    ASSERT_TRUE(ResetView(toolkit));
    EXPECT_EQ(toolkit.log, resetViewLog());
    EXPECT_TRUE(toolkit.visibleBoards().empty());
    EXPECT_TRUE(toolkit.visibleHandsets().empty());
    EXPECT_FALSE(toolkit.command2Visible || toolkit.command3Visible);
    EXPECT_EQ(toolkit.command2Caption, "Option 1");
}

// Board and handset indices need not match: Option23 shows board 24 and handset 22.
TEST(OptionClick, OneViewModelShowsItsTwoSlotsAfterTheReset)
{
    FakeToolkit toolkit;
    ASSERT_TRUE(onClick(toolkit, Option23));
    EXPECT_EQ(toolkit.log, concat(resetViewLog(), {"Item Image1 24", "Visible Image1(24) -1",
                                                   "Item Image2 22", "Visible Image2(22) -1"}));
}

// The buttons are shown before they are captioned, Command2 first in each pair.
TEST(OptionClick, TwoViewModelAlsoShowsAndCaptionsTheViewButtons)
{
    FakeToolkit toolkit;
    ASSERT_TRUE(onClick(toolkit, Option26));
    EXPECT_EQ(toolkit.log,
              concat(resetViewLog(),
                     {"Item Image1 28", "Visible Image1(28) -1", "Item Image2 26", "Visible Image2(26) -1",
                      "Visible Command2 -1", "Visible Command3 -1", "Caption Command2 E1070-1",
                      "Caption Command3 E1070-2"}));
}

// Written out independently of the model table, so a slip in either shows.
struct Expected {
    // The option whose Click is tested.
    ControlId option;
    int board;
    int handset;
    // Also tells the test whether the buttons should be visible after the click.
    const char* first; // nullptr: view buttons hidden
    const char* second;
};

constexpr Expected kExpected[] = {
    {Option1, 0, 0, nullptr, nullptr},    {Option2, 1, 1, nullptr, nullptr},
    {Option3, 2, 2, nullptr, nullptr},    {Option4, 3, 3, nullptr, nullptr},
    {Option5, 4, 4, nullptr, nullptr},    {Option6, 5, 5, nullptr, nullptr},
    {Option7, 6, 6, "L7 - 1", "L7 - 2"},  {Option8, 7, 7, nullptr, nullptr},
    {Option9, 8, 8, nullptr, nullptr},    {Option10, 9, 9, "V3i - 1", "V3i - 2"},
    {Option11, 10, 10, nullptr, nullptr}, {Option12, 11, 11, nullptr, nullptr},
    {Option13, 12, 12, nullptr, nullptr}, {Option14, 13, 13, nullptr, nullptr},
    {Option15, 14, 14, nullptr, nullptr}, {Option16, 15, 15, nullptr, nullptr},
    {Option17, 16, 16, nullptr, nullptr}, {Option18, 17, 17, nullptr, nullptr},
    {Option19, 18, 18, nullptr, nullptr}, {Option20, 19, 19, nullptr, nullptr},
    {Option21, 20, 20, nullptr, nullptr}, {Option22, 21, 21, nullptr, nullptr},
    {Option23, 24, 22, nullptr, nullptr}, {Option24, 23, 23, nullptr, nullptr},
    {Option25, 27, 25, nullptr, nullptr}, {Option26, 28, 26, "E1070-1", "E1070-2"},
    {Option27, 26, 24, nullptr, nullptr}, {Option28, 30, 27, nullptr, nullptr},
};

// Every row starts from Option10's second view, which leaves board 22, handset 9, both buttons
// visible and V3i captions.
TEST(OptionClick, EveryModelShowsExactlyItsOwnSlotsAndButtons)
{
    for (const Expected& row : kExpected) {
        SCOPED_TRACE(FakeToolkit::name({row.option}));
        FakeToolkit toolkit;
        // Start from another model's second view, the state most unlike the target.
        toolkit.selected = Option10;
        ASSERT_TRUE(onClick(toolkit, Option10));
        ASSERT_TRUE(onClick(toolkit, Command3));
        // Must come before the click, because the handler reads the selection back through Value.
        toolkit.selected = row.option;
        ASSERT_TRUE(onClick(toolkit, row.option));

        EXPECT_EQ(toolkit.visibleBoards(), std::vector<int>{row.board});
        EXPECT_EQ(toolkit.visibleHandsets(), std::vector<int>{row.handset});
        const bool twoViews = row.first != nullptr;
        EXPECT_EQ(toolkit.command2Visible, twoViews);
        EXPECT_EQ(toolkit.command3Visible, twoViews);
        // Captions outlive the hiding: a one-view model leaves V3i's in place.
        EXPECT_EQ(toolkit.command2Caption, twoViews ? row.first : "V3i - 1");
        EXPECT_EQ(toolkit.command3Caption, twoViews ? row.second : "V3i - 2");
    }
}

// Before any click, the window holds the stored layout with several handset slots visible;
// Option1's click leaves only slot 0 of each.
TEST(OptionClick, OpeningTurnsTheStoredLayoutIntoA630)
{
    FakeToolkit toolkit;
    ASSERT_EQ(toolkit.visibleHandsets(), (std::vector<int>{0, 4, 5, 6, 7, 8, 9}));
    toolkit.selected = Option1;
    ASSERT_TRUE(onClick(toolkit, Option1));
    EXPECT_EQ(toolkit.visibleBoards(), std::vector<int>{0});
    EXPECT_EQ(toolkit.visibleHandsets(), std::vector<int>{0});
    EXPECT_FALSE(toolkit.command2Visible || toolkit.command3Visible);
    EXPECT_EQ(toolkit.command2Caption, "Option 1");
    EXPECT_EQ(toolkit.command3Caption, "Option 2");
}

// Value is asked of Option10, Option7 and Option26 in that order. Option10's view is shown before
// the other two are asked, so a match does not stop the search.
TEST(ViewClick, TestsTheThreeModelsInOrderAndShowsTheSelectedOnesView)
{
    FakeToolkit toolkit;
    toolkit.selected = Option10;
    ASSERT_TRUE(onClick(toolkit, Command3));
    EXPECT_EQ(toolkit.log, concat(resetViewLog(), {"Value Option10", "Item Image1 22",
                                                   "Visible Image1(22) -1", "Item Image2 9",
                                                   "Visible Image2(9) -1", "Visible Command2 -1",
                                                   "Visible Command3 -1", "Value Option7",
                                                   "Value Option26"}));
}

// board and handset are the slots the button's view should leave visible.
struct ViewCase {
    ControlId option;
    ControlId button;
    int board;
    int handset;
};

TEST(ViewClick, EachButtonShowsItsViewOfEachTwoViewModel)
{
    constexpr ViewCase cases[] = {
        {Option10, Command2, 9, 9},   {Option10, Command3, 22, 9}, {Option7, Command2, 6, 6},
        {Option7, Command3, 25, 6},   {Option26, Command2, 28, 26}, {Option26, Command3, 29, 26},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(FakeToolkit::name({c.option}) + " " + FakeToolkit::name({c.button}));
        FakeToolkit toolkit;
        toolkit.selected = c.option;
        ASSERT_TRUE(onClick(toolkit, c.option));
        const std::string first = toolkit.command2Caption;
        const std::string second = toolkit.command3Caption;
        // Clicking the same button again must give the same slots and captions as the first click.
        for (int press = 0; press < 2; ++press) { // pressing again changes nothing
            ASSERT_TRUE(onClick(toolkit, c.button));
            EXPECT_EQ(toolkit.visibleBoards(), std::vector<int>{c.board});
            EXPECT_EQ(toolkit.visibleHandsets(), std::vector<int>{c.handset});
            EXPECT_TRUE(toolkit.command2Visible && toolkit.command3Visible);
            EXPECT_EQ(toolkit.command2Caption, first);
            EXPECT_EQ(toolkit.command3Caption, second);
        }
    }
}

TEST(ViewClick, ClickingTheSelectedOptionAgainReturnsToTheFirstView)
{
    FakeToolkit toolkit;
    toolkit.selected = Option10;
    ASSERT_TRUE(onClick(toolkit, Option10));
    ASSERT_TRUE(onClick(toolkit, Command3));
    ASSERT_EQ(toolkit.visibleBoards(), std::vector<int>{22});
    ASSERT_TRUE(onClick(toolkit, Option10));
    EXPECT_EQ(toolkit.visibleBoards(), std::vector<int>{9});
}

// With selected still Frame1, every Value answers False, so only the reset runs and it hides the
// buttons too.
TEST(ViewClick, WithNoTwoViewModelSelectedLeavesEverythingHidden)
{
    FakeToolkit toolkit; // stored layout: buttons visible, nothing selected
    ASSERT_TRUE(onClick(toolkit, Command2));
    EXPECT_TRUE(toolkit.visibleBoards().empty());
    EXPECT_TRUE(toolkit.visibleHandsets().empty());
    EXPECT_FALSE(toolkit.command2Visible || toolkit.command3Visible);
}

// Only True (-1) counts as selected: a Value of 1, which C would call true,
// or any other non-zero number takes no branch.
TEST(ViewClick, OnlyAValueOfTrueCountsAsSelected)
{
    // 1, -2 and 0x7FFF are each non-zero but not True, so none of them may count as selected.
    for (Boolean value : {Boolean{1}, Boolean{-2}, Boolean{0x7FFF}}) {
        SCOPED_TRACE(value);
        FakeToolkit toolkit;
        toolkit.selected = Option10;
        toolkit.selectedValue = value;
        ASSERT_TRUE(onClick(toolkit, Command3));
        EXPECT_TRUE(toolkit.visibleBoards().empty());
        EXPECT_TRUE(toolkit.visibleHandsets().empty());
        EXPECT_FALSE(toolkit.command2Visible || toolkit.command3Visible);
    }
}

// Option10's second view adds board 22 and handset 9; Option26's adds board 29 and handset 26;
// both sets stay.
TEST(ViewClick, SeveralSelectedAtOnceEachAddTheirOwnPictures)
{
    FakeToolkit toolkit;
    toolkit.selected = Option10;
    toolkit.alsoSelected = Option26;
    ASSERT_TRUE(onClick(toolkit, Command3));
    EXPECT_EQ(toolkit.visibleBoards(), (std::vector<int>{22, 29}));
    EXPECT_EQ(toolkit.visibleHandsets(), (std::vector<int>{9, 26}));
}

// The log must hold End alone, with no reset before it.
TEST(ExitClick, EndsAndTouchesNothingElse)
{
    FakeToolkit toolkit;
    ASSERT_TRUE(onClick(toolkit, Command1));
    EXPECT_EQ(toolkit.log, Log{"End"});
    EXPECT_TRUE(toolkit.ended);
}

// onClick still returns true for these controls, and the log stays empty.
TEST(Click, ControlsWithoutAHandlerDoNothing)
{
    for (ControlId control : {Frame1, Image1, Image3, Label1, Label2}) {
        FakeToolkit toolkit;
        EXPECT_TRUE(onClick(toolkit, control));
        EXPECT_TRUE(toolkit.log.empty());
    }
}

// A failure at any operation stops the handler right there: nothing after it
// runs and nothing before it is undone.
TEST(Failure, EveryOperationStopsTheHandlerWhereItFails)
{
    // operations is the length of the complete, unfailed log for this click and selection.
    struct Case {
        ControlId click;
        ControlId selected;
        int operations;
    };
    // 120 reset entries plus 8 for Option10: two Item/Visible pairs, two button Visibles and two
    // Captions. Option1 adds just its 4 slot entries. Command3 with Option26 adds 3 Values, 4 slot
    // entries and 2 button Visibles, making 9.
    constexpr Case cases[] = {{Option10, Option10, 61 * 2 - 2 + 8}, {Option1, Option1, 61 * 2 - 2 + 4},
                              {Command3, Option26, 61 * 2 - 2 + 9}};
    for (const Case& c : cases) {
        // Run once without failure to get the reference log that each failing run must follow up
        // to its failure point.
        FakeToolkit complete;
        complete.selected = c.selected;
        ASSERT_TRUE(onClick(complete, c.click));
        ASSERT_EQ(static_cast<int>(complete.log.size()), c.operations);

        // Covers every position, from the first Item up to the last logged entry.
        for (int failAt = 0; failAt < c.operations; ++failAt) {
            SCOPED_TRACE(FakeToolkit::name({c.click}) + " failing at " + complete.log[static_cast<std::size_t>(failAt)]);
            FakeToolkit toolkit;
            toolkit.selected = c.selected;
            toolkit.failAt = failAt;
            EXPECT_FALSE(onClick(toolkit, c.click));
            EXPECT_EQ(toolkit.failures, 1);
            // The prefix includes the failing entry itself, since record logs it before reporting
            // the failure.
            const Log prefix(complete.log.begin(), complete.log.begin() + failAt + 1);
            EXPECT_EQ(toolkit.log, prefix);
        }
    }
}

} // namespace
} // namespace viewer
