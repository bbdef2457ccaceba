// What lies on a handset's main board, in board units (one unit is one picture pixel
// where the whole board is shown): made once per board drawing, shared by its views.
#pragma once

#include "models.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace picgen {

// The panel the whole board is centred in, one board unit a picture pixel.
inline constexpr QSizeF kBoardPanelSize(220, 410);

// Sizes that the drawing and the marking of the board rely on too.
inline constexpr double kTestPadRadius = 1.6;
inline constexpr double kPairPadRadius = 1.4;
inline constexpr double kSoundPadRadius = 2.4; // speaker and vibrator pads on a board without keys
inline constexpr double kButtonSide = 7;

struct Can {
    QRectF rect;
    double chamfer;
    int vents; // 0 none, 1 band, 2 full grid
};

struct Chip {
    QRectF rect;
    bool leaded; // pins along the edges rather than balls underneath
    QString marking;
};

enum class ConnectorKind { BoardToBoard, Flex, System, Battery, Sim };

struct Connector {
    QRectF rect;
    ConnectorKind kind;
    bool vertical;
};

enum class PartKind { Capacitor, Resistor, Tantalum, Transistor, Coil };

struct Part {
    QRectF rect;
    PartKind kind;
    bool vertical;
    int shade;
};

struct Trace {
    std::vector<QPointF> points;
    double width;
};

// A lone test pad, with the board it keeps free beside it for what the inset writes there.
struct TestPad {
    QPointF centre;
    QString name;     // "TP17", once on its board
    QRectF nameField; // for its name
    QRectF tagField;  // for the tag when it is the marked point
};

// Two test pads to be joined, with room for the tags "Point A" and "Point B" on their far sides.
struct PadPair {
    QPointF a;
    QPointF b;
    QRectF tagFieldA;
    QRectF tagFieldB;
};

// A tactile button, with room beside it for the label the board picture gives it.
struct Button {
    QRectF rect;
    QRectF tagField;
};

// What the picture writes beside test pads, in board units, so that the layout keeps that
// board free of parts.
struct LabelRoom {
    double clearance = 0;     // from a lone pad's centre to its labels
    double pairClearance = 0; // from a paired pad's centre to its tag
    double keep = 0;          // free board kept round every field
    QSizeF tag;               // the marked lone pad's tag
    QSizeF pairTag;           // the tag of either pad of a marked pair
    double buttonClearance = 0; // from a button's centre to its label on the whole board
    QSizeF buttonTag;         // a button's label on the whole board (one unit a pixel there)
    std::function<QSizeF(const QString&)> name;
    // The part of the board panel the inset shows when a mark is centred on a panel
    // point, less the margin its frame needs: labels of that mark must lie inside it.
    std::function<QRectF(QPointF)> shown;
};

struct Layout {
    QSizeF size;
    QPointF origin; // board's top left within the board panel
    QPainterPath outline;
    QColor substrate;
    QColor metal; // pad finish
    bool edgePlating = false;
    std::vector<Can> cans;
    std::vector<Chip> chips;
    std::vector<Connector> connectors;
    std::vector<Part> parts;
    std::vector<Trace> traces;
    std::vector<QPointF> vias;
    std::vector<QPointF> holes;
    std::vector<QPointF> keys;
    double keyRadius = 0;
    std::vector<QPointF> bigPads;
    std::vector<TestPad> singles;
    std::vector<PadPair> pairs;
    std::vector<Button> buttons;
    std::vector<QRectF> silkBoxes; // printed outlines round the chips
};

// The board of a layout slot, the same every time for the same slot and room.
Layout makeLayout(int layoutSlot, BoardForm form, const LabelRoom& room);

} // namespace picgen
