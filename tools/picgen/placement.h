// Where everything on a board picture lies, as boxes in picture pixels, and the rules
// that make the picture readable. The generator builds a placement for every board,
// checks it and refuses to draw one that breaks a rule.
#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

namespace picgen {

enum class ItemKind {
    Pad,   // a pad a label may point at: test pads, keys, round pads, buttons
    Part,  // anything else a label must not hide: small parts, screw holes, chips in the inset
    Chip,  // a chip, shielding can or connector on the board, which the callout line avoids
    Mark,  // a red ring, square or rectangle
    Label, // words about one pad: a tag such as "Flash point", or a test pad's name
    Text,  // title, steps and footer
};

struct Item {
    ItemKind kind;
    QRectF box;
    QString text;         // what a label reads; for other items, what to call it in a message
    int target = -1;      // a label's or mark's pad (index into the items)
    bool marked = false;  // a label of the marked point (or of a pressed button)
    double letterHeight = 0; // a label's capitals, in pixels
    QColor ink{};         // a label's letters...
    QColor plate{};       // ...and what they stand on
    double pixelSize = 0; // how a label is lettered
    QColor border{};      // round its plate; invalid for none
};

struct Placement {
    QString name;     // the picture, for messages: "board-06"
    QRectF picture;   // the whole picture
    QRectF inset;     // inside the inset's frame
    double frameWidth = 0;
    QRectF area;      // the red rectangle on the board the inset enlarges
    QLineF callout;   // from the red rectangle to the inset's frame
    std::vector<Item> items;
};

struct Violation {
    QString rule;
    QString detail;
};

// Every rule a placement breaks; empty when it is sound.
std::vector<Violation> check(const Placement& placement);

// The rules one label breaks where it stands (for choosing among places to put it).
std::vector<Violation> checkLabel(const Placement& placement, std::size_t label);

// Throws, naming the picture and the first rule broken, unless the placement is sound.
void requireSound(const Placement& placement);

// Candidate places for a box beside a centre point, clearance away from it along each
// axis: right, left, below, above, then the four diagonals (the box's corner diagonally
// off the centre, clearance away on both axes).
std::vector<QRectF> placesBeside(QPointF centre, double clearance, QSizeF size);

// The straight lines a callout may take, from points along the red rectangle's edges to
// points along the frame's left edge and the left half of its bottom edge.
std::vector<QLineF> calloutCandidates(const QRectF& area, const QRectF& frameOuter);

// The callout line to draw: of the admissible candidates (leaving the rectangle, meeting
// the frame, crossing no words), one clear of chips if there is one, else the one crossing
// least; a null line when no candidate is admissible.
QLineF bestCallout(const Placement& placement);

// Whether a line crosses a chip on the board.
bool crossesChip(const Placement& placement, const QLineF& line);

// Length of the part of a line inside a rectangle.
double lengthInside(const QLineF& line, const QRectF& rect);

// The contrast ratio of two colours (1 to 21), as the usual accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b);

// Thresholds the rules use.
inline constexpr double kMarkedLetterHeight = 9;   // the marked point's labels
inline constexpr double kLetterHeight = 7;         // any other label
inline constexpr double kMinContrast = 7;
inline constexpr double kBesideGap = 6;            // at most this far from what it names

} // namespace picgen
