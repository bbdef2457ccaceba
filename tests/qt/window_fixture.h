// An opened window and the questions the tests ask of it.
#pragma once

#include "motorolawindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace viewer_qt::testing {

using namespace viewer;

// Every picture is decoded once, on the first call, and that one result is shared by every
// OpenedWindow in the test program.
inline const DecodedPictures& sharedPictures()
{
    static const DecodedPictures decoded = decodePictures();
    return decoded;
}

// Runs the event loop as the program does. A test whose window never ends the
// loop fails after a minute instead of hanging the run.
inline int execWithWatchdog()
{
    // An exit status the window never uses, so a run that ends by the watchdog can be told apart
    // from one the window ended.
    constexpr int kNoExit = -99;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kNoExit); });
    // The watchdog is a local object, so it is stopped and destroyed when exec returns, before it
    // can affect a later test.
    watchdog.start(60'000);
    const int status = QApplication::exec();
    EXPECT_NE(status, kNoExit) << "the event loop never ended";
    return status;
}

struct OpenedWindow {
    std::unique_ptr<MotorolaWindow> window;

    // With open set to false, the window stays in its stored layout as constructed: nothing is
    // selected and nothing is activated.
    explicit OpenedWindow(bool open = true) : window(std::make_unique<MotorolaWindow>(sharedPictures()))
    {
        if (open) {
            window->open();
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window.get());
        }
    }

    MotorolaWindow& operator*() const { return *window; }
    MotorolaWindow* operator->() const { return window.get(); }

    // Static, so it also works on a window built without this fixture.
    static std::vector<int> visibleSlots(const MotorolaWindow& window, ControlId array)
    {
        std::vector<int> result;
        for (int slot = 0; slot < layoutOf(array).elements; ++slot)
            if (window.widget(array, slot)->isVisibleTo(&window))
                result.push_back(slot);
        return result;
    }
    std::vector<int> visibleSlots(ControlId array) const { return visibleSlots(*window, array); }

    bool shown(ControlId id) const { return window->widget(id)->isVisibleTo(window.get()); }

    QString caption(ControlId button) const
    {
        return qobject_cast<QPushButton*>(window->widget(button))->text();
    }

    std::vector<ControlId> selected() const
    {
        std::vector<ControlId> result;
        // Every checked option is collected, so a test can tell none or several apart from exactly
        // one.
        for (const ModelRow& row : kModels)
            if (window->option(row.option)->isChecked())
                result.push_back(row.option);
        return result;
    }

    void click(ControlId id) const { QTest::mouseClick(window->widget(id), Qt::LeftButton); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // Keys go to the focused widget, or to the window when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), key,
                        modifiers);
    }
};

} // namespace viewer_qt::testing
