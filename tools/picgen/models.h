// What each picture slot shows: titles, marked points and handset forms.
#pragma once

#include "picture_facts.h"
#include "viewer/models.h"

#include <QColor>
#include <QString>

#include <array>

namespace picgen {

enum class BoardForm { Bar, Slim, Flip, Wide, Pda };

struct BoardSlot {
    QString title;    // full title line, maker included
    int layout;       // slot whose board drawing this picture uses (second views share one)
    int view;         // 0 marks the first place on that board, 1 another one
    bool pair;        // two points, A and B, joined to each other instead of one to ground
    bool buttons;     // also two buttons held together, with a modified cable
    BoardForm form;
};

enum class HandsetForm { Bar, Slim, Flip, Razr, Pebble, Slider, Pda, QwertyFlip };

struct HandsetSlot {
    HandsetForm form;
    QColor body;
    QColor trim;     // keypad and bezel accents
    bool antenna;    // stub antenna on top
};

// One picture for each slot of the viewer's model table, written to the file that
// picture_list.cmake names for it.
inline constexpr int kBoards = viewer::kBoardSlots;
inline constexpr int kHandsets = viewer::kHandsetSlots;
static_assert(pictures::kBoardFiles == kBoards && pictures::kHandsetFiles == kHandsets,
              "picture_list.cmake names a file for every slot of the model table");

const std::array<BoardSlot, kBoards>& boardSlots();
const std::array<HandsetSlot, kHandsets>& handsetSlots();

} // namespace picgen
