// A user who clicks and types at random, and what must hold after every event.
#pragma once

#include "window_fixture.h"

#include <QApplication>

#include <random>
#include <string>

namespace viewer_qt::testing {

class RandomUser {
public:
    RandomUser(const OpenedWindow& w, unsigned seed) : w_(w), random_(seed)
    {
        for (const LayoutRow& row : kLayout)
            if ((row.kind == Kind::OptionButton || row.kind == Kind::PushButton) && row.id != Command1)
                clickable_.push_back(row.id);
    }

    // One mouse click or key press, then what the event loop does before the next
    // one (repaint, and run what the widgets posted); Exit is left alone.
    void act()
    {
        pressOrClick();
        QCoreApplication::processEvents();
    }

private:
    void pressOrClick()
    {
        static constexpr Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Up,   Qt::Key_Down,
                                           Qt::Key_Left, Qt::Key_Right,   Qt::Key_Space};
        if (random_() % 3 == 0) {
            const ControlId id = clickable_[random_() % clickable_.size()];
            if (w_.shown(id))
                w_.click(id);
            return;
        }
        const Qt::Key key = keys[random_() % std::size(keys)];
        if (key == Qt::Key_Space && QApplication::focusWidget() == w_->widget(Command1))
            return;
        w_.key(key);
    }

    const OpenedWindow& w_;
    std::mt19937 random_;
    std::vector<ControlId> clickable_;
};

// Empty when the window is in a state it may be in once opened; else what is wrong.
inline std::string inconsistency(const OpenedWindow& w)
{
    const std::vector<ControlId> selected = w.selected();
    if (selected.size() != 1)
        return std::to_string(selected.size()) + " options selected";
    const ModelRow& model = *findModel(selected[0]);
    const std::string name{model.caption};
    const std::vector<int> boards = w.visibleSlots(Image1);
    if (boards.size() != 1)
        return std::to_string(boards.size()) + " board slots visible for " + name;
    if (boards[0] != model.boardSlot && !(model.hasTwoViews() && boards[0] == model.secondBoardSlot))
        return "board slot " + std::to_string(boards[0]) + " visible for " + name;
    if (w.visibleSlots(Image2) != std::vector<int>{model.handsetSlot})
        return "wrong handset slots visible for " + name;
    if (w.shown(Command2) != model.hasTwoViews() || w.shown(Command3) != model.hasTwoViews())
        return "view buttons wrongly shown for " + name;
    if (model.hasTwoViews() && (w.caption(Command2).toStdString() != model.firstViewCaption ||
                                w.caption(Command3).toStdString() != model.secondViewCaption))
        return "view buttons wrongly captioned for " + name;
    return {};
}

} // namespace viewer_qt::testing
