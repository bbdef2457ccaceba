/*
 * Click handlers that drive the viewer only by showing and hiding elements of the Image1 board
 * array and the Image2 handset array, and the two view buttons Command2 and Command3, through a
 * Toolkit. Every Click that changes pictures starts with ResetView, which hides everything, and
 * then shows the pictures of the chosen model. onClick routes a control's Click by its id.
 * onViewClick reads the option buttons' own Value to find the selected model. Every toolkit call
 * returns a bool, and the handlers chain them with && so that the first failure skips the rest.
 */
#include "handlers.h"

namespace viewer {

namespace {

// Fetches element `index` of the control array into `slot` and sets its visibility; when Item
// fails, && short-circuits and Visible is never called.
bool setSlot(Toolkit& toolkit, ControlId array, int index, Boolean visible)
{
    Control slot{array};
    return toolkit.Item(array, index, slot) && toolkit.Visible(slot, visible);
}

// Shows the given board slot (first or second view), the model's one handset picture and both view
// buttons; the button captions are left as they are.
bool showModel(Toolkit& toolkit, const ModelRow& model, int boardSlot)
{
    return setSlot(toolkit, Image1, boardSlot, True) &&
           setSlot(toolkit, Image2, model.handsetSlot, True) &&
           toolkit.Visible({Command2}, True) && toolkit.Visible({Command3}, True);
}

} // namespace

// Hides all 31 board slots, all 28 handset slots and both view buttons, in that order.
bool ResetView(Toolkit& toolkit)
{
    for (int slot = 0; slot < kBoardSlots; ++slot)
        if (!setSlot(toolkit, Image1, slot, False))
            return false;
    for (int slot = 0; slot < kHandsetSlots; ++slot)
        if (!setSlot(toolkit, Image2, slot, False))
            return false;
    return toolkit.Visible({Command2}, False) && toolkit.Visible({Command3}, False);
}

// A one-view model leaves the view buttons hidden by the reset. For a two-view model, e.g. Option7
// (board 6, handset 6, second board 25), the buttons are also shown and given its two view
// captions.
bool onOptionClick(Toolkit& toolkit, const ModelRow& model)
{
    if (!ResetView(toolkit) || !setSlot(toolkit, Image1, model.boardSlot, True) ||
        !setSlot(toolkit, Image2, model.handsetSlot, True))
        return false;
    if (!model.hasTwoViews())
        return true;
    return toolkit.Visible({Command2}, True) && toolkit.Visible({Command3}, True) &&
           toolkit.Caption({Command2}, model.firstViewCaption) &&
           toolkit.Caption({Command3}, model.secondViewCaption);
}

bool onViewClick(Toolkit& toolkit, View view)
{
    if (!ResetView(toolkit))
        return false;
    // Three independent tests: were several models selected at once, each would
    // add its own pictures.
    for (ControlId option : kTwoViewTestOrder) {
        Boolean selected = False;
        if (!toolkit.Value({option}, selected))
            return false;
        if (selected != True)
            continue;
        // Cannot be null: twoViewRowsComplete in models.h asserts that each entry of
        // kTwoViewTestOrder has a row.
        const ModelRow& model = *findModel(option);
        // First shows boardSlot and Second shows secondBoardSlot, e.g. Option10 with Second shows
        // board slot 22; the handset slot is the same for both views.
        if (!showModel(toolkit, model, view == View::First ? model.boardSlot : model.secondBoardSlot))
            return false;
    }
    return true;
}

void onExitClick(Toolkit& toolkit) { toolkit.End(); }

bool onClick(Toolkit& toolkit, ControlId control)
{
    switch (control) {
    // Exit reports success whatever End does.
    case Command1:
        onExitClick(toolkit);
        return true;
    case Command2:
        return onViewClick(toolkit, View::First);
    case Command3:
        return onViewClick(toolkit, View::Second);
    default:
        // Option buttons have model rows; Frame1, the images and the labels have none and fall
        // through to success.
        if (const ModelRow* model = findModel(control))
            return onOptionClick(toolkit, *model);
        return true;
    }
}

} // namespace viewer
