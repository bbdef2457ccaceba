// A long run of random user events over the real widgets, checking after each one
// what must always hold once the window is open.
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <random>

namespace viewer_qt::testing {
namespace {

void expectConsistent(const OpenedWindow& w, int step)
{
    const std::vector<ControlId> selected = w.selected();
    ASSERT_EQ(selected.size(), 1U) << "step " << step;
    const ModelRow& model = *findModel(selected[0]);
    const std::vector<int> boards = w.visibleSlots(Image1);
    ASSERT_EQ(boards.size(), 1U) << "step " << step;
    ASSERT_TRUE(boards[0] == model.boardSlot || (model.hasTwoViews() && boards[0] == model.secondBoardSlot))
        << "step " << step << ": board " << boards[0] << " for " << model.caption;
    ASSERT_EQ(w.visibleSlots(Image2), std::vector<int>{model.handsetSlot}) << "step " << step;
    ASSERT_EQ(w.shown(Command2), model.hasTwoViews()) << "step " << step;
    ASSERT_EQ(w.shown(Command3), model.hasTwoViews()) << "step " << step;
    if (model.hasTwoViews()) {
        ASSERT_EQ(w.caption(Command2).toStdString(), model.firstViewCaption) << "step " << step;
        ASSERT_EQ(w.caption(Command3).toStdString(), model.secondViewCaption) << "step " << step;
    }
}

TEST(RandomEvents, EveryStateAfterAnyEventIsConsistent)
{
    OpenedWindow w;
    std::mt19937 random(20261214);
    std::vector<ControlId> clickable;
    for (const LayoutRow& row : kLayout)
        if ((row.kind == Kind::OptionButton || row.kind == Kind::PushButton) && row.id != Command1)
            clickable.push_back(row.id);
    const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down,
                            Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};

    for (int step = 0; step < 3000; ++step) {
        const auto pick = random() % 3;
        if (pick == 0) {
            const ControlId id = clickable[random() % clickable.size()];
            if (w.shown(id))
                w.click(id);
        } else {
            const Qt::Key key = keys[random() % std::size(keys)];
            if (QApplication::focusWidget() == w->widget(Command1) && key == Qt::Key_Space)
                continue; // Exit is checked on its own
            w.key(key);
        }
        expectConsistent(w, step);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace viewer_qt::testing
