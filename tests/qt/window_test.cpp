/*
 * Checks how the window looks and behaves with the mouse: its fixed size and title, where each
 * control sits and what it says, the pictures in their slots, which widgets are drawn over which,
 * its state before and after opening, and the view buttons of two-view models. Geometry and
 * captions are compared with the conformance tables of the window as a person reads it. Other
 * checks use the layout and model tables. The last tests cover ending the program: a failed
 * Visible call made by FailingWindow, End, and the close box. These run the event loop through
 * execWithWatchdog.
 */
#include "window_as_seen.h"
#include "window_fixture.h"

#include "pictures.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyleOptionButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace viewer_qt::testing {
namespace {

QRect expectedRect(const LayoutRow& row)
{
    // Divides each layout value by 15 with integer division. For example, a width of 6765 gives
    // 451 pixels.
    return {row.left / 15, row.top / 15, row.width / 15, row.height / 15};
}

QString captionOf(QWidget* control)
{
    // Buttons and labels give their text. Any other widget gives an empty caption, which must then
    // match an empty caption in the table.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return {};
}

// Held against the window as a person reads it, not against the layout table.
TEST(Window, EveryControlStandsWhereAPersonSeesItWithItsCaption)
{
    using conformance::kSeenControls;
    // The window is not opened, so the checks use the geometry and captions as constructed.
    OpenedWindow w(false);
    EXPECT_EQ(w->objectName(), "Motorola");
    EXPECT_EQ(w->size(), QSize(conformance::kClientWidth, conformance::kClientHeight));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowTitle().toStdString(), conformance::kTitle);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowIcon().isNull());

    QWidget* frame = w->widget(Frame1);
    for (const conformance::SeenControl& seen : kSeenControls) {
        const LayoutRow& row = layoutOf(seen.id);
        SCOPED_TRACE(row.name.data());
        // A picture array is checked slot by slot. Any other control is fetched with slot -1.
        const int elements = row.kind == Kind::PictureArray ? row.elements : 1;
        for (int slot = 0; slot < elements; ++slot) {
            QWidget* control = w->widget(seen.id, row.kind == Kind::PictureArray ? slot : -1);
            ASSERT_NE(control, nullptr);
            // A control listed as being in the frame must be a child of Frame1. Any other control
            // must be a direct child of the window.
            EXPECT_EQ(control->parentWidget(), seen.inFrame ? frame : w.window.get());
            EXPECT_EQ(control->geometry(), QRect(seen.left, seen.top, seen.width, seen.height));
            EXPECT_EQ(captionOf(control).toStdString(), seen.caption);
        }
    }
}

TEST(Window, EachTwoViewModelCaptionsTheViewButtonsAsAPersonReadsThem)
{
    OpenedWindow w;
    for (const conformance::SeenViews& views : conformance::kSeenViews) {
        // Selecting an option shows its first board. The view buttons are not reset between
        // models, and clicking the next option must bring its first board back anyway.
        w.click(views.option);
        EXPECT_EQ(w.caption(Command2).toStdString(), views.first);
        EXPECT_EQ(w.caption(Command3).toStdString(), views.second);
        EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{views.firstBoard});
        // Command3 switches to the second board. The handset must stay the same.
        w.click(Command3);
        EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{views.secondBoard});
        EXPECT_EQ(w.visibleSlots(Image2), std::vector<int>{views.handset});
    }
}

TEST(Window, PicturesFillTheirRectanglesUnscaled)
{
    OpenedWindow w(false);
    for (const LayoutRow& row : kLayout) {
        if (row.kind != Kind::PictureArray && row.kind != Kind::Picture)
            continue;
        for (int slot = 0; slot < row.elements; ++slot) {
            auto* label = qobject_cast<QLabel*>(w->widget(row.id, row.kind == Kind::PictureArray ? slot : -1));
            SCOPED_TRACE(label->objectName().toStdString());
            // Each pixmap is exactly the size of its layout rectangle, and scaling is off, so
            // every picture is shown pixel for pixel.
            EXPECT_EQ(label->pixmap().size(), expectedRect(row).size());
            EXPECT_FALSE(label->hasScaledContents());
        }
    }
}

// Each slot shows exactly its own picture file, whatever the decoder did with
// the memory it was given.
TEST(Window, EverySlotShowsItsOwnPicture)
{
    OpenedWindow w(false);
    // Qt's own decoding of the file is taken as the reference for each slot.
    auto fromFile = [](pictures::Bytes bytes) {
        return QImage::fromData(bytes.data(), static_cast<int>(bytes.size())).convertToFormat(QImage::Format_RGB32);
    };
    for (int slot = 0; slot < kBoardSlots; ++slot) {
        SCOPED_TRACE(slot);
        auto* label = qobject_cast<QLabel*>(w->widget(Image1, slot));
        // QImage equality compares size, format and pixels, which is why both sides are converted
        // to RGB32 first.
        EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32), fromFile(pictures::board(slot)));
    }
    for (int slot = 0; slot < kHandsetSlots; ++slot) {
        SCOPED_TRACE(slot);
        auto* label = qobject_cast<QLabel*>(w->widget(Image2, slot));
        EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32), fromFile(pictures::handset(slot)));
    }
}

// Stacking, front to back, as the user must see it where controls overlap.
TEST(Window, OverlappingControlsStackInTheirOrder)
{
    OpenedWindow w(false);
    // Siblings are painted in the order of their parent's children list, so a later child is drawn
    // in front of an earlier one.
    auto inFront = [](QWidget* front, QWidget* back) {
        const auto siblings = front->parentWidget()->children();
        return siblings.indexOf(front) > siblings.indexOf(back);
    };
    EXPECT_TRUE(inFront(w->widget(Option8), w->widget(Option7)));
    EXPECT_TRUE(inFront(w->widget(Command2), w->widget(Option22)));
    EXPECT_TRUE(inFront(w->widget(Command3), w->widget(Command2)));
    EXPECT_TRUE(inFront(w->widget(Option23), w->widget(Command3)));
    EXPECT_TRUE(inFront(w->widget(Option25), w->widget(Option27)));
    EXPECT_TRUE(inFront(w->widget(Option28), w->widget(Option26)));
    EXPECT_TRUE(inFront(w->widget(Image2, 0), w->widget(Image3)));
    EXPECT_TRUE(inFront(w->widget(Image2, 9), w->widget(Image2, 8)));
    EXPECT_TRUE(inFront(w->widget(Image1, 30), w->widget(Image1, 29)));
    EXPECT_TRUE(inFront(w->widget(Label2), w->widget(Label1)));
}

TEST(Window, StoredLayoutBeforeTheOpening)
{
    OpenedWindow w(false);
    // The stored layout shows board 0 and handset slots 0 and 4 to 9. It shows both view buttons
    // and selects nothing. Opening the window then changes all of these.
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{0});
    EXPECT_EQ(w.visibleSlots(Image2), (std::vector<int>{0, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(w.shown(Command2) && w.shown(Command3));
    EXPECT_TRUE(w.selected().empty());
}

TEST(Window, OpensOnA630WithTheViewButtonsHidden)
{
    OpenedWindow w;
    // Opening selects the first model and puts the focus on it. It also hides the view buttons,
    // which keep their stored captions.
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option1});
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Option1));
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{0});
    EXPECT_EQ(w.visibleSlots(Image2), std::vector<int>{0});
    EXPECT_FALSE(w.shown(Command2) || w.shown(Command3));
    EXPECT_EQ(w.caption(Command2), "Option 1");
    EXPECT_EQ(w.caption(Command3), "Option 2");
}

// No window manager: the window is shown but never activated, so no focus event.
TEST(Window, OpensOnA630AlsoWhenNeverActivated)
{
    OpenedWindow w(false);
    // open is called directly, without activating the window, so the selection cannot rely on a
    // focus event.
    w->open();
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option1});
    // The window's own focusWidget is checked here, because QApplication has no focus widget while
    // the window is inactive.
    EXPECT_EQ(w->focusWidget(), w->widget(Option1));
    EXPECT_EQ(w.visibleSlots(Image2), std::vector<int>{0});
}

TEST(Window, ClickingEachOptionShowsItsModel)
{
    OpenedWindow w;
    for (const ModelRow& row : kModels) {
        SCOPED_TRACE(row.caption.data());
        // Each click must replace the whole previous state. No earlier model's slots or view
        // buttons may remain.
        w.click(row.option);
        EXPECT_EQ(w.selected(), std::vector<ControlId>{row.option});
        EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{row.boardSlot});
        EXPECT_EQ(w.visibleSlots(Image2), std::vector<int>{row.handsetSlot});
        EXPECT_EQ(w.shown(Command2), row.hasTwoViews());
        EXPECT_EQ(w.shown(Command3), row.hasTwoViews());
        if (row.hasTwoViews()) {
            EXPECT_EQ(w.caption(Command2).toStdString(), row.firstViewCaption);
            EXPECT_EQ(w.caption(Command3).toStdString(), row.secondViewCaption);
        }
    }
}

TEST(Window, ViewButtonsSwitchBetweenTheTwoBoards)
{
    struct Case {
        ControlId option;
        int first, second, handset;
    };
    // Each case gives the option, its first and second board slots, and its handset slot. The
    // button sequence goes forward, back and forward again.
    for (const Case& c : {Case{Option10, 9, 22, 9}, Case{Option7, 6, 25, 6}, Case{Option26, 28, 29, 26}}) {
        OpenedWindow w;
        w.click(c.option);
        for (auto [button, board] : {std::pair{Command3, c.second}, std::pair{Command2, c.first},
                                     std::pair{Command3, c.second}}) {
            w.click(button);
            EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{board});
            EXPECT_EQ(w.visibleSlots(Image2), std::vector<int>{c.handset});
            // Pressing a view button keeps both view buttons shown and leaves the selection and
            // handset unchanged.
            EXPECT_TRUE(w.shown(Command2) && w.shown(Command3));
            EXPECT_EQ(w.selected(), std::vector<ControlId>{c.option});
        }
    }
}

TEST(Window, PressingTheFocusedViewButtonSelectsNothingElse)
{
    OpenedWindow w;
    w.click(Option10);
    // TabFocusReason puts the focus on Command3. Focusing a push button selects nothing.
    w->widget(Command3)->setFocus(Qt::TabFocusReason);
    w.key(Qt::Key_Space);
    // Space presses Command3, so Option10's second board, slot 22, is shown while the focus stays
    // on the button.
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{22});
    EXPECT_EQ(w.selected(), std::vector<ControlId>{Option10});
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Command3));
    w.key(Qt::Key_Tab); // the focus moves on from where the user left it
    EXPECT_EQ(QApplication::focusWidget(), w->widget(Option23));
}

TEST(Window, EveryCaptionFitsItsRectangle)
{
    OpenedWindow w;
    // Option26's view captions are the widest, so they are the ones shown while every caption is
    // measured.
    w.click(Option26); // the widest view-button captions
    for (const LayoutRow& row : kLayout) {
        if (row.kind != Kind::OptionButton && row.kind != Kind::PushButton && row.kind != Kind::Label)
            continue;
        SCOPED_TRACE(row.name.data());
        QWidget* control = w->widget(row.id);
        QRect room = control->rect();
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // For buttons, the room is the style's content rectangle for a radio button or a push
            // button, which leaves out the indicator and the frame. A label may use its whole
            // rectangle.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text = button->text();
            room = control->style()->subElementRect(row.kind == Kind::OptionButton
                                                        ? QStyle::SE_RadioButtonContents
                                                        : QStyle::SE_PushButtonContents,
                                                    &option, control);
        } else {
            text = qobject_cast<QLabel*>(control)->text();
        }
        const QFontMetrics metrics = control->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(text), room.width()) << text.toStdString();
        EXPECT_LE(metrics.tightBoundingRect(text).height(), room.height()) << text.toStdString();
        // A caption shorter than 7 pixels counts as unreadable.
        EXPECT_GE(metrics.tightBoundingRect(text).height(), 7) << "readable size";
    }
}

// A window whose Visible fails at one chosen call, to see the failure path.
class FailingWindow final : public MotorolaWindow {
public:
    using MotorolaWindow::MotorolaWindow;
    // Counts every Visible call. At call number failAt it passes element 7 of Image3 instead, so
    // the base class fails there.
    bool Visible(Control control, Boolean visible) override
    {
        if (++calls == failAt)
            return MotorolaWindow::Visible({Image3, 7}, visible); // no such element
        return MotorolaWindow::Visible(control, visible);
    }
    int calls = 0;
    // With 0, no call ever fails, because calls is incremented before the comparison and starts
    // counting at 1.
    int failAt = 0;
};

TEST(Window, AFailedOperationIsReportedOnceAndEndsTheProgramNonZero)
{
    // Built directly rather than through the fixture, so that Visible is the overridden one from
    // the start.
    FailingWindow window(sharedPictures());
    window.open();
    QStringList reports;
    window.setFailureReporter([&](const QString& message) { reports << message; });
    // The counter is reset after open, so the 40 calls are counted from the click alone.
    window.calls = 0;
    window.failAt = 40; // inside ResetView: hiding Image2(8), after all 31 board slots

    // The click is posted, so it runs inside the event loop that execWithWatchdog starts. The
    // failure must end that loop with status 1.
    QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.widget(Option10), Qt::LeftButton); });
    EXPECT_EQ(execWithWatchdog(), 1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("Visible")) << reports[0].toStdString();
    // Exactly 40 calls show that the failing call was the last one made.
    EXPECT_EQ(window.calls, 40); // nothing ran after the failure
    EXPECT_FALSE(window.isVisible());
    // Nothing already done is undone and nothing after it happens: every board
    // slot and the handset slots before 8 were hidden, V3i's pictures never shown.
    EXPECT_EQ(OpenedWindow::visibleSlots(window, Image1), std::vector<int>{});
    // Handset slot 0 was hidden before the failure. Slot 9 was never reached and is still hidden
    // from the stored layout.
    EXPECT_TRUE(window.widget(Image2, 0)->isHidden());
    EXPECT_TRUE(window.widget(Image2, 9)->isHidden());
    // The view buttons for V3i were never shown, because the failure came first.
    EXPECT_FALSE(window.widget(Command2)->isVisibleTo(&window));
}

// Once ended, no event of the closing window reaches a handler.
TEST(Window, NothingIsHandledAfterEnd)
{
    OpenedWindow w;
    // After End, neither the click nor the tab-style focus may change the model shown at opening.
    w->End();
    w.click(Option2);
    w->widget(Option3)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.visibleSlots(Image1), std::vector<int>{0});
    EXPECT_EQ(w.visibleSlots(Image2), std::vector<int>{0});
}

TEST(Window, TheCloseBoxEndsTheProgramWithStatusZero)
{
    OpenedWindow w;
    // The close is posted, so it runs inside the event loop and must end that loop with status 0.
    QTimer::singleShot(0, w.window.get(), [&] { w->close(); });
    EXPECT_EQ(execWithWatchdog(), 0);
}

} // namespace
} // namespace viewer_qt::testing
