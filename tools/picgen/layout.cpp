// Makes up a plausible main board: each placer puts one kind of thing where the board
// is still free, in a fixed order (big things first, small parts into what is left).
// Every random number comes from one seeded stream, so changing what a placer draws, or
// the order of the placers, redraws every board after it.
#include "layout.h"

#include "placement.h"
#include "rng.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace picgen {
namespace {

constexpr std::uint64_t kLayoutSeed = 0x5A17E0u;
constexpr std::uint64_t kLayoutSeedStep = 7919u;

constexpr double kEdgeStrip = 4;        // kept free along every edge of the board
constexpr double kHoleRoom = 5.5;       // half the room a screw hole and its plated ring take
constexpr double kHoleInset = 9;        // hole centre from the board's edges
constexpr double kBottomDepth = 32;     // system connector and battery contacts
constexpr double kTestPadMargin = 14;   // test pads keep this far from the board's edges...
constexpr double kTestPadBottom = 26;   // ...and this much more from its bottom edge
constexpr double kTestPadSpot = 1.8;    // half the side of a test pad's own square
constexpr double kTestPadClear = 3.5;   // free space a new test pad needs around it
constexpr double kTestPadKeep = 2.5;    // and keeps for itself once placed
constexpr int kSingleTestPads = 9;
constexpr int kTestPadPairs = 4;
constexpr int kPlacingTries = 2000;
constexpr double kPanelMargin = 2;      // a label keeps this far inside the board panel

// Which cells of the board are still free to place something on, one cell a board unit.
class Occupancy {
public:
    Occupancy(const QPainterPath& outline, QSizeF size)
        : w_(static_cast<int>(std::ceil(size.width()))), h_(static_cast<int>(std::ceil(size.height()))),
          taken_(static_cast<std::size_t>(w_ * h_), 1)
    {
        QImage mask(w_, h_, QImage::Format_Grayscale8);
        mask.fill(0);
        QPainter p(&mask);
        p.fillPath(outline, Qt::white);
        p.end();
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (mask.constScanLine(y)[x] > 128)
                    taken_[index(x, y)] = 0;
    }

    // Whether r, grown by margin, lies on the board where nothing is yet.
    bool free(const QRectF& r, double margin) const { return free(r, margin, false); }

    // The same, but r may reach past the board's edges (a label may).
    bool freeOnBoard(const QRectF& r, double margin) const { return free(r, margin, true); }

    void take(const QRectF& r, double margin = 0)
    {
        const QRectF m = r.adjusted(-margin, -margin, margin, margin);
        const int x0 = std::max(0, static_cast<int>(std::floor(m.left())));
        const int y0 = std::max(0, static_cast<int>(std::floor(m.top())));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(m.right())));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(m.bottom())));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                taken_[index(x, y)] = 1;
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }

    bool free(const QRectF& r, double margin, bool pastEdges) const
    {
        const QRectF m = r.adjusted(-margin, -margin, margin, margin);
        int x0 = static_cast<int>(std::floor(m.left()));
        int y0 = static_cast<int>(std::floor(m.top()));
        int x1 = static_cast<int>(std::ceil(m.right()));
        int y1 = static_cast<int>(std::ceil(m.bottom()));
        if (!pastEdges && (x0 < 0 || y0 < 0 || x1 > w_ || y1 > h_))
            return false;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w_);
        y1 = std::min(y1, h_);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (taken_[index(x, y)] != 0)
                    return false;
        return true;
    }

    int w_;
    int h_;
    std::vector<unsigned char> taken_;
};

QRectF around(QPointF c, double half) { return {c.x() - half, c.y() - half, 2 * half, 2 * half}; }

QPointF randomPoint(Rng& rng, const QRectF& area)
{
    const double x = rng.real(area.left(), area.right());
    const double y = rng.real(area.top(), area.bottom());
    return {x, y};
}

// Tries random places for a rectangle of this size inside area until one is free.
bool placeRect(Rng& rng, const Occupancy& occ, QRectF area, QSizeF size, double margin, QRectF& out,
               int tries = 300)
{
    for (int i = 0; i < tries; ++i) {
        const double left = rng.real(area.left(), area.right() - size.width());
        const double top = rng.real(area.top(), area.bottom() - size.height());
        const QRectF r(QPointF(left, top), size);
        if (occ.free(r, margin)) {
            out = r;
            return true;
        }
    }
    return false;
}

QString code(Rng& rng, int letters, int digits)
{
    static const char* alpha = "ABCDEFGHJKLMNPRSTUVWXZ";
    QString s;
    for (int i = 0; i < letters; ++i)
        s += QChar(alpha[rng.integer(0, 21)]);
    for (int i = 0; i < digits; ++i)
        s += QChar('0' + rng.integer(0, 9));
    return s;
}

QColor substrateFor(Rng& rng)
{
    static const QColor choices[] = {
        QColor(0x1F, 0x5A, 0x36), QColor(0x24, 0x62, 0x3B), QColor(0x1A, 0x4C, 0x2E), QColor(0x2B, 0x6A, 0x40),
        QColor(0x1C, 0x48, 0x46), QColor(0x1E, 0x36, 0x58), QColor(0x25, 0x2B, 0x2E), QColor(0x33, 0x5E, 0x2A),
    };
    return choices[rng.integer(0, 7)];
}

QSizeF boardSize(Rng& rng, BoardForm form)
{
    struct Range {
        double minWidth, maxWidth, minHeight, maxHeight;
    };
    Range range{};
    switch (form) {
    case BoardForm::Bar: range = {160, 178, 390, 404}; break;
    case BoardForm::Slim: range = {138, 150, 396, 406}; break;
    case BoardForm::Flip: range = {172, 200, 318, 356}; break;
    case BoardForm::Wide: range = {204, 214, 272, 300}; break;
    case BoardForm::Pda: range = {186, 204, 340, 372}; break;
    }
    const double width = rng.real(range.minWidth, range.maxWidth);
    const double height = rng.real(range.minHeight, range.maxHeight);
    return {std::round(width), std::round(height)};
}

// The board's shape: a rounded rectangle with the notch its form has and key cut-outs.
QPainterPath boardOutline(Rng& rng, BoardForm form, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath outline;
    const double cornerX = rng.real(5, 12);
    const double cornerY = rng.real(5, 12);
    outline.addRoundedRect(QRectF(0, 0, w, h), cornerX, cornerY);
    QPainterPath cut;
    switch (form) {
    case BoardForm::Bar:
    case BoardForm::Slim: {
        const double notchWidth = w * rng.real(0.24, 0.38);
        const double notchHeight = rng.real(16, 30);
        const bool leftCorner = rng.chance(0.5);
        cut.addRect(leftCorner ? QRectF(-1, -1, notchWidth + 1, notchHeight + 1)
                               : QRectF(w - notchWidth, -1, notchWidth + 1, notchHeight + 1));
        break;
    }
    case BoardForm::Flip:
    case BoardForm::Wide: {
        const double notchWidth = rng.real(34, 52);
        const double notchHeight = rng.real(7, 13);
        const double notchLeft = rng.real(0.25, 0.55) * w;
        cut.addRoundedRect(QRectF(notchLeft, -3, notchWidth, notchHeight + 3), 3, 3);
        break;
    }
    case BoardForm::Pda: {
        const double fromRight = rng.real(30, 44);
        const double fromBottom = rng.real(14, 24);
        cut.addRect(QRectF(w - fromRight, h - fromBottom, 50, 50));
        break;
    }
    }
    const int sideKeys = rng.integer(1, 3);
    for (int i = 0; i < sideKeys; ++i) {
        const double length = rng.real(16, 34);
        const double depth = rng.real(2.5, 4.5);
        const double y = rng.real(0.2, 0.7) * h;
        const bool leftSide = rng.chance(0.5);
        cut.addRect(leftSide ? QRectF(-1, y, depth + 1, length) : QRectF(w - depth, y, depth + 1, length));
    }
    return outline.subtracted(cut);
}

void shapeBoard(Rng& rng, BoardForm form, Layout& L)
{
    L.size = boardSize(rng, form);
    L.origin = QPointF(std::round((kBoardPanelSize.width() - L.size.width()) / 2),
                       std::round((kBoardPanelSize.height() - L.size.height()) / 2));
    L.outline = boardOutline(rng, form, L.size);
    L.substrate = substrateFor(rng);
    L.metal = rng.chance(0.7) ? QColor(0xC8, 0xA4, 0x4C) : QColor(0xA8, 0xAA, 0xA6);
    L.edgePlating = rng.chance(0.6);
}

void keepEdgesFree(Occupancy& occ, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    occ.take(QRectF(0, 0, w, kEdgeStrip));
    occ.take(QRectF(0, h - kEdgeStrip, w, kEdgeStrip));
    occ.take(QRectF(0, 0, kEdgeStrip, h));
    occ.take(QRectF(w - kEdgeStrip, 0, kEdgeStrip, h));
}

// Copper traces first: everything else lies over them.
void routeTraces(Rng& rng, Layout& L)
{
    const double w = L.size.width();
    const double h = L.size.height();
    const int count = rng.integer(60, 90);
    for (int i = 0; i < count; ++i) {
        Trace t;
        t.width = rng.real(0.5, 1.3);
        QPointF p = randomPoint(rng, QRectF(6, 6, w - 12, h - 12));
        t.points.push_back(p);
        int direction = rng.integer(0, 7); // in eighths of a turn
        const int segments = rng.integer(2, 5);
        for (int s = 0; s < segments; ++s) {
            const double length = rng.real(8, 55);
            const double angle = direction * std::numbers::pi / 4;
            p += QPointF(std::cos(angle) * length, std::sin(angle) * length);
            t.points.push_back(p);
            direction = (direction + (rng.chance(0.5) ? 1 : 7)) % 8;
        }
        L.traces.push_back(std::move(t));
    }
}

// Screw holes near the corners and halfway down each side, moved inward past anything
// already there.
void drillScrewHoles(Rng& rng, Layout& L, Occupancy& occ)
{
    const double w = L.size.width();
    const double h = L.size.height();
    const QPointF spots[] = {{kHoleInset, kHoleInset},     {w - kHoleInset, kHoleInset},
                             {kHoleInset, h - kHoleInset}, {w - kHoleInset, h - kHoleInset},
                             {kHoleInset, h * 0.5},        {w - kHoleInset, h * 0.5}};
    for (const QPointF& spot : spots) {
        for (double shift = 0; shift < 40; shift += 6) {
            const QPointF c = spot + QPointF(0, spot.y() > h / 2 ? -shift : shift);
            if (!occ.free(around(c, kHoleRoom), 0))
                continue;
            if (rng.chance(0.8)) {
                L.holes.push_back(c);
                occ.take(around(c, kHoleRoom), 1.5);
                break;
            }
        }
    }
}

// The system connector on the bottom edge and the battery contacts beside it.
void placeBottomEdge(Rng& rng, Layout& L, Occupancy& occ)
{
    const double w = L.size.width();
    const double h = L.size.height();
    const double connectorWidth = rng.real(38, 48);
    const QRectF system((w - connectorWidth) / 2 + rng.real(-20, 20), h - 12, connectorWidth, 11);
    L.connectors.push_back({system, ConnectorKind::System, false});
    occ.take(system, 2);
    const bool batteryLeft = rng.chance(0.5);
    const int contacts = rng.integer(3, 4);
    const double pitch = 9;
    const double first = batteryLeft ? system.left() - 10 - contacts * pitch : system.right() + 10;
    for (int i = 0; i < contacts; ++i) {
        const QRectF contact(first + i * pitch, h - 24, 6.5, 13);
        if (occ.free(contact, 0.5)) {
            L.connectors.push_back({contact, ConnectorKind::Battery, true});
            occ.take(contact, 1.5);
        }
    }
}

bool hasKeypad(Rng& rng, BoardForm form)
{
    switch (form) {
    case BoardForm::Bar:
    case BoardForm::Slim: return rng.chance(0.75);
    case BoardForm::Flip: return rng.chance(0.45);
    case BoardForm::Wide: return true;
    case BoardForm::Pda: return false;
    }
    return false;
}

// Fifteen key contacts in five rows with a navigation ring in the middle of the top row.
// Returns how far down the components above the keypad may reach.
double placeKeypad(Rng& rng, BoardForm form, Layout& L, Occupancy& occ)
{
    const double w = L.size.width();
    const double h = L.size.height();
    const double top = h * (form == BoardForm::Wide ? rng.real(0.44, 0.5) : rng.real(0.56, 0.62));
    const QRectF area(12, top, w - 24, h - 34 - top);
    const double pitchX = area.width() / 3;
    const double pitchY = area.height() / 5.2;
    L.keyRadius = std::min(pitchX, pitchY) * rng.real(0.36, 0.42);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 0 && col == 1)
                continue; // the navigation ring takes this place
            L.keys.push_back(QPointF(area.left() + pitchX * (col + 0.5), area.top() + pitchY * (row + 0.6)));
        }
    }
    occ.take(area, 1);
    const QPointF ring(area.left() + pitchX * 1.5, area.top() + pitchY * 0.6);
    const double d = L.keyRadius * 1.05;
    for (const QPointF offset : {QPointF(0, -d), QPointF(0, d), QPointF(-d, 0), QPointF(d, 0), QPointF(0, 0)})
        L.bigPads.push_back(ring + offset);
    return top - 6;
}

// Shielding cans cover most of the component area, in one of three arrangements.
void placeCans(Rng& rng, Layout& L, Occupancy& occ, QRectF area)
{
    const double gap = rng.real(7, 13);
    std::vector<QRectF> rects;
    const int arrangement = rng.integer(0, 2);
    if (arrangement == 0) { // one across the top, one under it to the right
        const double split = area.height() * rng.real(0.38, 0.55);
        const double topWidth = area.width() * rng.real(0.72, 1.0);
        rects.push_back(QRectF(area.left(), area.top(), topWidth, split));
        const double lowerWidth = area.width() * rng.real(0.55, 0.9);
        rects.push_back(QRectF(area.right() - lowerWidth, area.top() + split + gap, lowerWidth,
                               area.height() - split - gap));
    } else if (arrangement == 1) { // two side by side, one under them
        const double split = area.width() * rng.real(0.42, 0.6);
        const double top = area.height() * rng.real(0.42, 0.58);
        rects.push_back(QRectF(area.left(), area.top(), split - gap / 2, top));
        const double rightHeight = top * rng.real(0.7, 1.0);
        rects.push_back(QRectF(area.left() + split + gap / 2, area.top(), area.width() - split - gap / 2, rightHeight));
        const double lowerLeft = area.left() + area.width() * rng.real(0.0, 0.25);
        const double lowerWidth = area.width() * rng.real(0.55, 0.75);
        const double lowerHeight = (area.height() - top - gap) * rng.real(0.6, 0.9);
        rects.push_back(QRectF(lowerLeft, area.top() + top + gap, lowerWidth, lowerHeight));
    } else { // a big one, a small one under it on the left
        const double big = area.height() * rng.real(0.5, 0.68);
        const double bigLeft = area.left() + area.width() * rng.real(0, 0.12);
        const double bigWidth = area.width() * rng.real(0.75, 0.88);
        rects.push_back(QRectF(bigLeft, area.top(), bigWidth, big));
        const double smallWidth = area.width() * rng.real(0.38, 0.5);
        const double smallHeight = (area.height() - big - gap) * rng.real(0.7, 1.0);
        rects.push_back(QRectF(area.left(), area.top() + big + gap, smallWidth, smallHeight));
    }
    for (QRectF r : rects) {
        // Shrink a little at random so the arrangement is not a grid.
        const double left = rng.real(0, 6);
        const double top = rng.real(0, 5);
        const double right = rng.real(0, 6);
        const double bottom = rng.real(0, 5);
        r.adjust(left, top, -right, -bottom);
        if (r.width() < 26 || r.height() < 22)
            continue;
        for (int tries = 0; tries < 12 && !occ.free(r, 0); ++tries)
            r.adjust(2, 2, -2, -2);
        if (!occ.free(r, 0) || r.width() < 20 || r.height() < 18)
            continue;
        const double chamfer = rng.chance(0.5) ? rng.real(3, 8) : 0.0;
        const int vents = rng.integer(0, 2);
        L.cans.push_back({r, chamfer, vents});
        occ.take(r, 2.5);
    }
}

// Flex connector (folding boards), board-to-board connectors and, without a keypad, a SIM holder.
void placeConnectors(Rng& rng, BoardForm form, bool keypad, Layout& L, Occupancy& occ)
{
    const double w = L.size.width();
    const double h = L.size.height();
    const QRectF anywhere(6, 6, w - 12, h - 12);
    QRectF r;
    if (form == BoardForm::Flip || form == BoardForm::Wide) {
        const QSizeF size(rng.real(32, 44), 8);
        if (placeRect(rng, occ, QRectF(10, 6, w - 20, 22), size, 1.5, r)) {
            L.connectors.push_back({r, ConnectorKind::Flex, false});
            occ.take(r, 2);
        }
    }
    for (int i = rng.integer(1, 2); i > 0; --i) {
        const bool vertical = rng.chance(0.4);
        const double length = rng.real(24, 38);
        const QSizeF size = vertical ? QSizeF(7, length) : QSizeF(length, 7);
        if (placeRect(rng, occ, anywhere, size, 3, r)) {
            L.connectors.push_back({r, ConnectorKind::BoardToBoard, vertical});
            occ.take(r, 2);
        }
    }
    if (!keypad && rng.chance(0.6)) {
        if (placeRect(rng, occ, anywhere, QSizeF(34, 26), 3, r)) {
            L.connectors.push_back({r, ConnectorKind::Sim, false});
            occ.take(r, 2);
        }
    }
}

// Chips in the space the cans left, each with its outline printed round it.
void placeChips(Rng& rng, BoardForm form, Layout& L, Occupancy& occ)
{
    const QRectF anywhere(6, 6, L.size.width() - 12, L.size.height() - 12);
    const int count = rng.integer(3, form == BoardForm::Pda ? 7 : 5);
    for (int i = 0; i < count; ++i) {
        const double side = rng.real(10, 24);
        const QSizeF size(side * rng.real(0.8, 1.25), side);
        QRectF r;
        if (!placeRect(rng, occ, anywhere, size, 3.5, r))
            continue;
        const bool leaded = rng.chance(0.45);
        const QString partCode = code(rng, 2, 3);
        const QString lotCode = code(rng, 1, 4);
        L.chips.push_back({r, leaded, partCode + "\n" + lotCode});
        occ.take(r, leaded ? 3.5 : 2);
        L.silkBoxes.push_back(r.adjusted(-2.2, -2.2, 2.2, 2.2));
    }
}

// Two round pads each for the speaker and the vibrator or microphone.
void placeSoundPads(Rng& rng, Layout& L, Occupancy& occ)
{
    const QRectF anywhere(6, 6, L.size.width() - 12, L.size.height() - 12);
    for (int i = 0; i < 2; ++i) {
        QRectF r;
        if (placeRect(rng, occ, anywhere, QSizeF(14, 6), 2, r)) {
            L.bigPads.push_back(QPointF(r.left() + 3, r.center().y()));
            L.bigPads.push_back(QPointF(r.right() - 3, r.center().y()));
            occ.take(r, 1);
        }
    }
}

enum class Overhang { No, Allowed };

// The first of the places (in the order given) that lies inside shown and that is free,
// also of the boxes in avoid, which are not yet taken.
bool pickField(const Occupancy& occ, const std::vector<QRectF>& places, const QRectF& shown, double keep,
               const std::vector<QRectF>& avoid, QRectF& out, Overhang overhang = Overhang::No)
{
    for (const QRectF& place : places) {
        const QRectF kept = place.adjusted(-keep, -keep, keep, keep);
        const bool free = overhang == Overhang::Allowed ? occ.freeOnBoard(place, keep) : occ.free(place, keep);
        if (shown.contains(place) && free
            && std::none_of(avoid.begin(), avoid.end(), [&](const QRectF& a) { return kept.intersects(a); })) {
            out = place;
            return true;
        }
    }
    return false;
}

double distance(const QRectF& box, QPointF point)
{
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// A button's label must be nearer its button than any pad: a pad this near the label
// would be as near as the button.
bool padTooNear(const Button& button, QPointF pad)
{
    return distance(button.tagField, pad) <= distance(button.tagField, button.rect.center()) + 1;
}

bool nearAButtonLabel(const Layout& L, QPointF pad)
{
    return std::any_of(L.buttons.begin(), L.buttons.end(), [&](const Button& b) { return padTooNear(b, pad); });
}

bool padNear(const Layout& L, const Button& button)
{
    std::vector<QPointF> pads = L.keys;
    pads.insert(pads.end(), L.bigPads.begin(), L.bigPads.end());
    return std::any_of(pads.begin(), pads.end(), [&](QPointF c) { return padTooNear(button, c); });
}

// Two tactile buttons, which a PDA board's flash mode needs held down, each with room
// beside it for its label; the pads placed after them keep away from the labels.
void placeButtons(Rng& rng, const LabelRoom& room, Layout& L, Occupancy& occ)
{
    const QRectF area(10, 10, L.size.width() - 20, L.size.height() - 40);
    // A label may reach past the board's edge onto the white panel round it.
    const QRectF panel = QRectF(-L.origin, kBoardPanelSize).adjusted(kPanelMargin, kPanelMargin, -kPanelMargin,
                                                                     -kPanelMargin);
    for (int i = 0; i < kPlacingTries && L.buttons.size() < 2; ++i) {
        Button button;
        if (!placeRect(rng, occ, area, QSizeF(kButtonSide, kButtonSide), 4, button.rect, 1))
            continue;
        std::vector<QRectF> places = placesBeside(button.rect.center(), room.buttonClearance, room.buttonTag);
        places.erase(std::remove_if(places.begin(), places.end(),
                                    [&](const QRectF& place) { return padNear(L, {button.rect, place}); }),
                     places.end());
        if (!pickField(occ, places, panel, room.keep, {button.rect}, button.tagField, Overhang::Allowed))
            continue;
        occ.take(button.rect, 3);
        occ.take(button.tagField, room.keep);
        L.buttons.push_back(button);
    }
}

// Where test pads may go: clear of the edges, so their enlarged view shows board all round.
QRectF testPadArea(QSizeF size)
{
    return {kTestPadMargin, kTestPadMargin, size.width() - 2 * kTestPadMargin,
            size.height() - kTestPadMargin - kTestPadBottom};
}

// What the inset shows, in board units, when a mark is centred on board point c.
QRectF shownAround(const LabelRoom& room, const Layout& L, QPointF c)
{
    return room.shown(c + L.origin).translated(-L.origin);
}

// The tag goes under or over its ring first: beside it, the tag's width would reach the
// inset's frame.
std::vector<QRectF> tagPlaces(QPointF c, double clearance, QSizeF size)
{
    const std::vector<QRectF> p = placesBeside(c, clearance, size);
    return {p[2], p[3], p[0], p[1], p[4], p[5], p[6], p[7]};
}

// A paired pad's tag goes on its far side from the other pad, as directly as it can.
std::vector<QRectF> pairTagPlaces(QPointF pad, QPointF other, double clearance, QSizeF size)
{
    std::vector<QRectF> places = placesBeside(pad, clearance, size);
    const QPointF away = pad - other;
    auto along = [&](const QRectF& r) {
        const QPointF d = r.center() - pad;
        return (d.x() * away.x() + d.y() * away.y()) / std::hypot(d.x(), d.y());
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const QRectF& a, const QRectF& b) { return along(a) > along(b); });
    places.erase(std::remove_if(places.begin(), places.end(), [&](const QRectF& r) { return along(r) <= 0; }),
                 places.end());
    return places;
}

// Test pad names, each used once on a board.
QString newPadName(Rng& rng, const Layout& L)
{
    for (;;) {
        const QString name = QString("TP%1").arg(rng.integer(1, 60));
        if (std::none_of(L.singles.begin(), L.singles.end(), [&](const TestPad& t) { return t.name == name; }))
            return name;
    }
}

// Lone test pads, each with room beside it for its name and for the tag it gets when it
// is the marked point; a place without that room is passed over.
void placeTestPads(Rng& rng, const LabelRoom& room, Layout& L, Occupancy& occ)
{
    const QRectF area = testPadArea(L.size);
    int placed = 0;
    for (int i = 0; i < kPlacingTries && placed < kSingleTestPads; ++i) {
        const QPointF c = randomPoint(rng, area);
        const QRectF spot = around(c, kTestPadSpot);
        if (!occ.free(spot, kTestPadClear) || nearAButtonLabel(L, c))
            continue;
        TestPad pad{c, newPadName(rng, L), {}, {}};
        const QRectF shown = shownAround(room, L, c);
        if (!pickField(occ, tagPlaces(c, room.clearance, room.tag), shown, room.keep, {spot}, pad.tagField))
            continue;
        if (!pickField(occ, placesBeside(c, room.clearance, room.name(pad.name)), shown, room.keep,
                       {spot, pad.tagField}, pad.nameField))
            continue;
        occ.take(spot, kTestPadKeep);
        occ.take(pad.tagField, room.keep);
        occ.take(pad.nameField, room.keep);
        L.singles.push_back(pad);
        ++placed;
    }
}

// Pads in twos, side by side, upright or at 45 degrees, with room for their tags.
void placeTestPadPairs(Rng& rng, const LabelRoom& room, Layout& L, Occupancy& occ)
{
    const QRectF area = testPadArea(L.size);
    int placed = 0;
    for (int i = 0; i < kPlacingTries && placed < kTestPadPairs; ++i) {
        const QPointF c = randomPoint(rng, area);
        const double angle = rng.integer(0, 3) * std::numbers::pi / 4;
        const double half = rng.real(3.5, 5.5); // half the distance between the two pads
        const QPointF offset(std::cos(angle) * half, std::sin(angle) * half);
        const QRectF span = QRectF(c - offset, c + offset).normalized().adjusted(-kTestPadSpot, -kTestPadSpot,
                                                                                 kTestPadSpot, kTestPadSpot);
        if (!occ.free(span, kTestPadClear) || nearAButtonLabel(L, c - offset) || nearAButtonLabel(L, c + offset))
            continue;
        PadPair pair{c - offset, c + offset, {}, {}};
        const QRectF shown = shownAround(room, L, c);
        const QRectF spotA = around(pair.a, kPairPadRadius);
        const QRectF spotB = around(pair.b, kPairPadRadius);
        if (!pickField(occ, pairTagPlaces(pair.a, pair.b, room.pairClearance, room.pairTag), shown, room.keep,
                       {spotA, spotB}, pair.tagFieldA))
            continue;
        if (!pickField(occ, pairTagPlaces(pair.b, pair.a, room.pairClearance, room.pairTag), shown, room.keep,
                       {spotA, spotB, pair.tagFieldA}, pair.tagFieldB))
            continue;
        occ.take(span, kTestPadKeep);
        occ.take(pair.tagFieldA, room.keep);
        occ.take(pair.tagFieldB, room.keep);
        L.pairs.push_back(pair);
        ++placed;
    }
}

// One small part centred on c if the board is free there.
void addSmallPart(Rng& rng, Layout& L, Occupancy& occ, QPointF c)
{
    const double pick = rng.unit();
    PartKind kind = PartKind::Capacitor;
    QSizeF size(2.0, 1.0);
    if (pick < 0.45) {
        kind = PartKind::Capacitor;
        size = rng.chance(0.7) ? QSizeF(2.0, 1.0) : QSizeF(3.2, 1.6);
    } else if (pick < 0.8) {
        kind = PartKind::Resistor;
        size = rng.chance(0.75) ? QSizeF(2.0, 1.0) : QSizeF(3.2, 1.6);
    } else if (pick < 0.88) {
        kind = PartKind::Tantalum;
        size = QSizeF(3.5, 2.8);
    } else if (pick < 0.95) {
        kind = PartKind::Transistor;
        size = QSizeF(3.0, 2.6);
    } else {
        kind = PartKind::Coil;
        size = QSizeF(4.0, 4.0);
    }
    const bool vertical = rng.chance(0.45);
    if (vertical)
        size.transpose();
    const QRectF r(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
    if (occ.free(r, 0.6)) {
        L.parts.push_back({r, kind, vertical, rng.integer(0, 3)});
        occ.take(r, 0.5);
    }
}

// Small parts: clustered along the cans and chips, then scattered over what is left.
void scatterSmallParts(Rng& rng, Layout& L, Occupancy& occ)
{
    std::vector<QRectF> anchors;
    for (const Can& c : L.cans)
        anchors.push_back(c.rect);
    for (const Chip& c : L.chips)
        anchors.push_back(c.rect);
    for (const QRectF& a : anchors) {
        const int count = rng.integer(160, 260);
        for (int i = 0; i < count; ++i) {
            const int side = rng.integer(0, 3);
            const double off = rng.real(3.0, 16);
            QPointF c;
            switch (side) {
            case 0: c = QPointF(rng.real(a.left(), a.right()), a.top() - off); break;
            case 1: c = QPointF(rng.real(a.left(), a.right()), a.bottom() + off); break;
            case 2: c = QPointF(a.left() - off, rng.real(a.top(), a.bottom())); break;
            default: c = QPointF(a.right() + off, rng.real(a.top(), a.bottom())); break;
            }
            addSmallPart(rng, L, occ, c);
        }
    }
    const QRectF anywhere(5, 5, L.size.width() - 10, L.size.height() - 10);
    for (int i = 0; i < 1400; ++i)
        addSmallPart(rng, L, occ, randomPoint(rng, anywhere));
}

void drillVias(Rng& rng, Layout& L, const Occupancy& occ)
{
    const QRectF anywhere(5, 5, L.size.width() - 10, L.size.height() - 10);
    for (int i = 0; i < 420; ++i) {
        const QPointF c = randomPoint(rng, anywhere);
        if (occ.free(around(c, 0.8), 0.3))
            L.vias.push_back(c);
    }
}

} // namespace

Layout makeLayout(int layoutSlot, BoardForm form, const LabelRoom& room)
{
    Rng rng(kLayoutSeed + kLayoutSeedStep * static_cast<std::uint64_t>(layoutSlot));
    Layout L;
    shapeBoard(rng, form, L);
    Occupancy occ(L.outline, L.size);
    keepEdgesFree(occ, L.size);
    routeTraces(rng, L);
    drillScrewHoles(rng, L, occ);
    placeBottomEdge(rng, L, occ);

    const bool keypad = hasKeypad(rng, form);
    double componentBottom = L.size.height() - kBottomDepth;
    if (keypad)
        componentBottom = placeKeypad(rng, form, L, occ);
    const double componentTop = form == BoardForm::Bar || form == BoardForm::Slim ? 34 : 16;
    placeCans(rng, L, occ, QRectF(9, componentTop, L.size.width() - 18, componentBottom - componentTop));
    // A PDA's buttons come before the smaller things, which make way for them and their labels.
    if (form == BoardForm::Pda)
        placeButtons(rng, room, L, occ);
    placeConnectors(rng, form, keypad, L, occ);
    placeChips(rng, form, L, occ);
    placeSoundPads(rng, L, occ);
    placeTestPadPairs(rng, room, L, occ);
    placeTestPads(rng, room, L, occ);
    scatterSmallParts(rng, L, occ);
    drillVias(rng, L, occ);
    return L;
}

} // namespace picgen
