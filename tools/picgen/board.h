// The board pictures: one per board slot, at the boards' size in picture_list.cmake.
#pragma once

#include "fonts.h"
#include "layout.h"
#include "models.h"
#include "placement.h"

#include <QImage>

#include <functional>
#include <vector>

namespace picgen {

// What a view marks: one lone test pad or one pair, by its index in the layout.
struct Marked {
    int single = -1;
    int pair = -1;
};

// Whether a pad (or pair) would make a good mark for a view.
using MarkTest = std::function<bool(const BoardSlot& view, const Marked& mark)>;

// A first view marks the first lone pad (or pair) of its board that is good, or the first
// of all when none is; a second view marks, of its own kind, the good one farthest from
// what the first view of the same board marks, or the farthest of all when none is good.
// Throws when the board has nothing (else) of that kind to mark.
Marked markFor(const Layout& layout, const BoardSlot& view, const BoardSlot& firstView, const MarkTest& good);

// Everything a board picture is drawn from; the placement is what the rules check.
struct BoardPlan {
    int slot = 0;
    Layout layout;
    Marked marked;
    QRectF area; // the enlarged part of the board panel, in panel units
    Placement placement;
};

BoardPlan planBoard(int slot, const Fonts& fonts);

// Draws a planned picture; refuses (throws, naming the picture and the rule) a plan whose
// placement breaks a rule.
QImage drawBoard(const BoardPlan& plan, const Fonts& fonts);

QImage drawBoardPicture(int slot, const Fonts& fonts);

} // namespace picgen
