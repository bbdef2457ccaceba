// The Qt adapter against the table of cases both adapters must pass alike.
#include "conformance.h"
#include "window_fixture.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace viewer_qt::testing {
namespace {

// Drives the shared conformance table against the Qt window. open() replaces any earlier window
// with a fresh one, and every other call needs it to have run.
class QtHarness final : public conformance::Harness {
public:
    void open() override { window_ = std::make_unique<OpenedWindow>(); }
    // The second dereference turns the opened window into its Toolkit.
    viewer::Toolkit& toolkit() override { return **window_; }

    void click(ControlId control) override { QTest::mouseClick((*window_)->widget(control), Qt::LeftButton); }
    // Presses the button without releasing it, unlike click.
    void press(ControlId control) override { QTest::mousePress((*window_)->widget(control), Qt::LeftButton); }

    void key(conformance::Key key) override
    {
        const auto [qtKey, modifiers] = keyOf(key);
        // Sends the key to the window as a whole, whereas keyTo sends it straight to one control's
        // widget.
        window_->key(qtKey, modifiers);
    }

    void keyTo(ControlId control, conformance::Key key) override
    {
        const auto [qtKey, modifiers] = keyOf(key);
        QTest::keyClick((*window_)->widget(control), qtKey, modifiers);
    }

    static std::pair<Qt::Key, Qt::KeyboardModifiers> keyOf(conformance::Key key)
    {
        using conformance::Key;
        static const std::map<Key, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
            {Key::Up, {Qt::Key_Up, Qt::NoModifier}},       {Key::Down, {Qt::Key_Down, Qt::NoModifier}},
            {Key::Left, {Qt::Key_Left, Qt::NoModifier}},   {Key::Right, {Qt::Key_Right, Qt::NoModifier}},
            {Key::Space, {Qt::Key_Space, Qt::NoModifier}}, {Key::Enter, {Qt::Key_Return, Qt::NoModifier}},
            {Key::Tab, {Qt::Key_Tab, Qt::NoModifier}},     {Key::ShiftTab, {Qt::Key_Backtab, Qt::ShiftModifier}},
        };
        // at() throws std::out_of_range for a Key with no entry. ShiftTab maps to Key_Backtab with
        // Shift held.
        return keys.at(key);
    }

    conformance::Observed observe() override
    {
        // Pending events are handled first, so queued updates reach the widgets before they are
        // read.
        QApplication::processEvents();
        const OpenedWindow& w = *window_;
        conformance::Observed seen;
        seen.boards = w.visibleSlots(Image1);
        seen.handsets = w.visibleSlots(Image2);
        seen.command2 = w.shown(Command2);
        seen.command3 = w.shown(Command3);
        seen.caption2 = w.caption(Command2).toStdString();
        seen.caption3 = w.caption(Command3).toStdString();
        seen.selected = w.selected();
        // Picture arrays are skipped. If no row's widget has focus, seen.focus keeps its default.
        for (const LayoutRow& row : kLayout)
            if (row.kind != Kind::PictureArray && w->widget(row.id) == QApplication::focusWidget())
                seen.focus = row.id;
        return seen;
    }

private:
    std::unique_ptr<OpenedWindow> window_;
};

TEST(Conformance, TheQtAdapterPassesEveryCase)
{
    QtHarness harness;
    // Each row reports through this callback, so a failing row records its own failure and the
    // remaining rows still run.
    conformance::runAll(harness, [](const std::string& row, bool ok, const std::string& details) {
        EXPECT_TRUE(ok) << row << ": " << details;
    });
}

} // namespace
} // namespace viewer_qt::testing
