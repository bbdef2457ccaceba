/*
 * Keyboard tests on a freshly opened window. Each test builds its own OpenedWindow, which starts
 * with Option1 selected and focused. It sends keys to whichever widget has the focus, then checks
 * three things: which option is checked, which widget holds the focus, and which board slot is
 * visible. Focus reasons matter here. Tab and programmatic focus select the option they land on,
 * while mouse focus only moves the focus.
 */
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace viewer_qt::testing {
namespace {

TEST(Keyboard, ArrowsMoveTheSelectionAndRaiseClick)
{
    OpenedWindow w;
    // Down moves from Option1 to Option2, and the board changes with it, from slot 0 to slot 1.
    w.key(Qt::Key_Down);
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option2});
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Option2));
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{1});
    w.key(Qt::Key_Up);
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option1});
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{0});
    // Right goes back to Option2 after Up, which shows that arrow keys follow tab order rather
    // than screen position.
    w.key(Qt::Key_Right); // on in tab order, not across to the second column
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option2});
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{1});
}

// Tab visits every option and push button in tab-index order; an option that
// takes the focus this way becomes selected.
TEST(Keyboard, TabFollowsTheTabIndicesAndSelectsTheOptionsItReaches)
{
    OpenedWindow w;
    w.click(Option10); // V3i: the view buttons are visible and take part
    // MouseFocusReason moves the focus to Option18 without selecting it, so the first Tab starts
    // from there.
    w->widget(Option18)->setFocus(Qt::MouseFocusReason);
    // The path lists Option27 before Option25, which shows that the order comes from the tab
    // indices and not from the control numbers. The last Tab wraps around to Option1.
    const ControlId path[] = {Command1, Option19, Option20, Option21, Option22, Option23, Option24,
                              Option27, Option25, Option26, Option28, Option1};
    for (ControlId expected : path) {
        w.key(Qt::Key_Tab);
        SCOPED_TRACE(layoutOf(expected).name.data());
        EXPECT_EQ(QApplication::focusWidget(), w->widget(expected));
        // findModel finds a row only for options. A push button such as Command1 is checked for
        // focus alone, since focusing it selects nothing.
        if (findModel(expected)) {
            EXPECT_EQ(w.selected(), std::vector<ControlId>{expected});
        }
    }
    // Shift+Tab from Option1 wraps back to the last stop on the path.
    w.key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Option28));
}

TEST(Keyboard, TabReachesTheViewButtonsWhileTheyAreShown)
{
    OpenedWindow w;
    w.click(Option7);
    w->widget(Option22)->setFocus(Qt::MouseFocusReason); // focus without selecting
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option7});
    w.key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Command2));
    w.key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Command3));
    // Space presses the focused Command3, which switches Option7 to its second board, slot 25.
    w.key(Qt::Key_Space);
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{25});
    // Shift+Tab goes back to Command2, and Return presses it, bringing back the first board, slot
    // 6. The selection never leaves Option7.
    w.key(Qt::Key_Tab, Qt::ShiftModifier);
    w.key(Qt::Key_Return);
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{6});
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option7});
}

TEST(Keyboard, FocusSelectsAnOptionUnlessItCameByMouse)
{
    struct Case {
        Qt::FocusReason reason;
        bool selects;
    };
    // Tab, Backtab and Other focus reasons all select the option. Mouse focus leaves Option1
    // selected.
    for (Case c : {Case{Qt::TabFocusReason, true}, Case{Qt::BacktabFocusReason, true},
                   Case{Qt::OtherFocusReason, true}, Case{Qt::MouseFocusReason, false}}) {
        SCOPED_TRACE(c.reason);
        OpenedWindow w;
        w->widget(Option5)->setFocus(c.reason);
        EXPECT_EQ(w.selected(), std::vector<ControlId>{c.selects ? Option5 : Option1});
        // Option5 shows board slot 4. When Option5 is not selected, the opening model's slot 0
        // stays visible.
        EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{c.selects ? 4 : 0});
    }
}

TEST(Keyboard, ExitIsPressedBySpace)
{
    OpenedWindow w;
    // Space on the focused Exit button hides the window.
    w->widget(Command1)->setFocus(Qt::TabFocusReason);
    w.key(Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace viewer_qt::testing
