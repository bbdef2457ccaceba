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

#include <utility>
#include <vector>

namespace picgen {

// The panel the whole board is centred in, one board unit a picture pixel.
inline constexpr QSizeF kBoardPanelSize(220, 410);

// Sizes that the drawing and the marking of the board rely on too.
inline constexpr double kTestPadRadius = 1.6;
inline constexpr double kPairPadRadius = 1.4;
inline constexpr double kSoundPadRadius = 2.4; // speaker and vibrator pads on a board without keys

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

struct Label {
    QPointF at;
    QString text;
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
    std::vector<QPointF> singles;                    // lone test pads
    std::vector<std::pair<QPointF, QPointF>> pairs;  // test pads in twos
    std::vector<QRectF> switches;                    // tactile buttons
    std::vector<Label> silk;
    std::vector<QRectF> silkBoxes;
};

// The board of a layout slot, the same every time for the same slot.
Layout makeLayout(int layoutSlot, BoardForm form);

} // namespace picgen
