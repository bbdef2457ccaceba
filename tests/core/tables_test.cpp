#include "layout.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

// Tab order as the user meets it; the three push buttons sit among the options.
TEST(Layout, TabOrderInterleavesTheButtonsWithTheOptions)
{
    const ControlId expected[] = {
        Frame1,   Option1,  Option2,  Option3,  Option4,  Option5,  Option6,  Option7,  Option8,
        Option9,  Option10, Option11, Option12, Option13, Option14, Option15, Option16, Option17,
        Option18, Command1, Label1,   Label2,   Option19, Option20, Option21, Option22, Command2,
        Command3, Option23, Option24, Option27, Option25, Option26, Option28};
    for (int index = 0; index < static_cast<int>(std::size(expected)); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(layoutOf(expected[index]).tabIndex, index);
    }
}

// Option rows overlap only along the shared pixel row of the first column's
// neighbours; the view buttons cover L7/U6 and V3/V3i but leave 48 px of each clear.
TEST(Layout, OptionsOverlapOnlyAtSharedRowsAndButtonsLeaveTheirLeftPartClear)
{
    struct Rect {
        int l, t, r, b;
    };
    auto rect = [](const LayoutRow& row) {
        return Rect{pixels(row.left), pixels(row.top), pixels(row.left + row.width),
                    pixels(row.top + row.height)};
    };
    for (const LayoutRow& a : kLayout)
        for (const LayoutRow& b : kLayout) {
            if (&a >= &b || a.kind != Kind::OptionButton || b.kind != Kind::OptionButton)
                continue;
            const Rect ra = rect(a), rb = rect(b);
            const int overlapH = std::min(ra.b, rb.b) - std::max(ra.t, rb.t);
            const int overlapW = std::min(ra.r, rb.r) - std::max(ra.l, rb.l);
            if (overlapH > 0 && overlapW > 0) {
                EXPECT_EQ(overlapH, 1) << a.name << " " << b.name;
            }
        }
    // Command2 covers L7 and the top of U6, Command3 V3 and the top of V3i.
    for (auto [button, covered] : {std::pair{Command2, Option7}, std::pair{Command2, Option8},
                                   std::pair{Command3, Option9}, std::pair{Command3, Option10}}) {
        SCOPED_TRACE(layoutOf(covered).name.data());
        const Rect b = rect(layoutOf(button)), o = rect(layoutOf(covered));
        EXPECT_EQ(b.l - o.l, 48);
        EXPECT_LT(b.t, o.b);
        EXPECT_GT(b.b, o.t);
    }
}

} // namespace
} // namespace viewer
