// Draws a board picture: the handset's main board, the marked flash-mode point shown
// enlarged with its labels, and the steps that put the handset into flash mode. A picture
// is planned first (where every mark, label and line goes), the plan is checked against
// the placement rules, and only a sound plan is drawn.
#include "board.h"

#include "render.h"
#include "sheet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace picgen {
namespace {

const QColor kRed(0xD0, 0x10, 0x10);
const QColor kStepInk(0x1E, 0x1E, 0x22);
const QString kFlashPointTag = QStringLiteral("Flash point");
const QString kPairTags[] = {QStringLiteral("Point A"), QStringLiteral("Point B")};

constexpr std::uint64_t kRenderSeed = 0xB0A4Du;
constexpr double kLabelGap = 2;       // pixels between a mark and the labels beside it
constexpr double kFieldKeep = 0.6;    // board units kept free round a label's place
constexpr double kFrameMargin = 2;    // pixels between the inset's frame and a label in it
constexpr double kAreaLineWidth = 1.6;
constexpr double kCalloutWidth = 1.0;
constexpr double kButtonMarkMargin = 2.5; // pixels between a button and its red square
constexpr double kStepGap = 3;        // pixels between two steps
constexpr double kHeadingGap = 4;     // pixels under "Flash mode"

// Labels are measured and drawn through this same call, with make's second flag set, so the size
// checked in the plan is the size painted later.
QFont labelFont(const Fonts& fonts, const LabelLook& look)
{
    return fonts.make(look.pixelSize, true);
}

// A label's plate: the letters with room round them, in whole pixels.
QSizeF labelSize(const Fonts& fonts, const LabelLook& look, const QString& text)
{
    // Width is the text's advance plus padding on both sides. Height is the cap height plus
    // padding, not the full ascent and descent. Both are rounded up, so plates have whole-pixel
    // sizes; if kLabelPadX were 3, an advance of 30.4 would give ceil(36.4) = 37.
    const QFontMetricsF fm(labelFont(fonts, look));
    return {std::ceil(fm.horizontalAdvance(text) + 2 * kLabelPadX), std::ceil(fm.capHeight() + 2 * kLabelPadY)};
}

// Builds a label item at topLeft. target is the index of the item the label belongs to, and marked
// says whether it is one of the flash mark's own labels. The letter height and look are stored so
// the drawing pass needs nothing but the item.
Item labelItem(const Fonts& fonts, const LabelLook& look, const QString& text, QPointF topLeft, int target,
               bool marked)
{
    Item item{ItemKind::Label, QRectF(topLeft, labelSize(fonts, look, text)), text, target, marked};
    item.letterHeight = QFontMetricsF(labelFont(fonts, look)).capHeight();
    item.ink = look.ink;
    item.plate = look.plate;
    item.pixelSize = look.pixelSize;
    item.border = look.border;
    return item;
}

// Zero-based index to the names S1, S2, …, matching the names the steps tell the reader to hold.
QString buttonName(std::size_t i)
{
    return QString("S%1").arg(i + 1);
}

// How much room the inset's labels need beside test pads, in board units.
LabelRoom labelRoom(const Fonts& fonts)
{
    // Half the mark's stroke plus the gap, converted to board units; if the stroke were 2 px, the
    // gap 2 px and kZoom 4, this is (1 + 2) / 4 = 0.75.
    const double beyondLine = (kMarkLineWidth / 2 + kLabelGap) / kZoom;
    LabelRoom room;
    room.clearance = kRingRadius + beyondLine;
    room.pairClearance = kPairSquareHalf + beyondLine;
    room.keep = kFieldKeep;
    room.tag = labelSize(fonts, kTagLook, kFlashPointTag) / kZoom;
    // The larger of the two pair tags in each direction, so one reserved field fits either "Point
    // A" or "Point B".
    room.pairTag =
        labelSize(fonts, kTagLook, kPairTags[0]).expandedTo(labelSize(fonts, kTagLook, kPairTags[1])) / kZoom;
    room.buttonClearance = kButtonSide / 2 + kButtonMarkMargin + kAreaLineWidth / 2 + kLabelGap;
    room.buttonTag = labelSize(fonts, kTagLook, buttonName(0)).expandedTo(labelSize(fonts, kTagLook, buttonName(1)));
    room.name = [&fonts](const QString& name) { return labelSize(fonts, kNameLook, name) / kZoom; };
    // The part of the board the inset would show around a centre, shrunk by the frame margin in
    // board units, so labels kept inside it stay clear of the frame.
    room.shown = [](QPointF centre) {
        const double margin = kFrameMargin / kZoom;
        return insetArea(centre).adjusted(margin, margin, -margin, -margin);
    };
    return room;
}

// The mean of the points, built by dividing each point before adding; e.g. (0,0) and (4,2) give
// (2,1). An empty list gives (0,0).
QPointF centreOf(const std::vector<QPointF>& points)
{
    QPointF centre;
    for (const QPointF& q : points)
        centre += q / static_cast<double>(points.size());
    return centre;
}

// A pair index of 0 or more wins and yields both pads. Otherwise the single index is used, so one
// of the two must be valid.
std::vector<QPointF> pointsOf(const Layout& L, const Marked& m)
{
    if (m.pair >= 0) {
        const PadPair& pair = L.pairs[static_cast<std::size_t>(m.pair)];
        return {pair.a, pair.b};
    }
    return {L.singles[static_cast<std::size_t>(m.single)].centre};
}

// The square of side 2·half centred on c, used both as a pad's box and as the box a ring is drawn
// in.
QRectF around(QPointF c, double half) { return {c.x() - half, c.y() - half, 2 * half, 2 * half}; }

// toPoint rounds to the nearest whole pixel, so label plates start on pixel edges as well as
// having whole sizes.
QPoint rounded(QPointF p) { return p.toPoint(); }

// Board units to picture pixels, on the board panel and in the inset.
struct Mapping {
    QPointF origin; // the board's top left on the panel
    QRectF area;    // the enlarged part of the panel

    // Board point to picture pixel: the panel's corner plus the layout origin, at one pixel a
    // unit.
    QPointF onBoard(QPointF p) const { return kBoardPanel.topLeft() + origin + p; }
    QRectF onBoard(const QRectF& r) const { return r.translated(kBoardPanel.topLeft() + origin); }
    // area already includes the origin, so the point is shifted the same way, taken relative to
    // the area's corner, scaled and placed at the inset. With origin (10,20), area corner (50,60)
    // and p (45,42): (55,62) − (50,60) = (5,2), which is (20,8) past the inset's corner if kZoom
    // were 4.
    QPointF inInset(QPointF p) const { return kInset.topLeft() + (p + origin - area.topLeft()) * kZoom; }
    // Only the corner is mapped; the size is scaled by kZoom about it.
    QRectF inInset(const QRectF& r) const { return QRectF(inInset(r.topLeft()), r.size() * kZoom); }
};

// The steps, worded to take a line or two each at the one size every board uses.
QStringList stepsFor(const BoardSlot& s)
{
    const QString join = s.pair ? QStringLiteral("Join point A to point B with a thin wire or tweezers.")
                                : QStringLiteral("Join the marked point to ground with a thin wire or tweezers.");
    if (s.buttons) {
        return {
            "Open the handset.",
            "Connect the modified USB cable.",
            join,
            "Hold S1 and S2 pressed at once.",
            "Connect the battery.",
            "Let the flashing software search.",
            "It finds the handset in flash mode.",
            "Remove the join, release S1 and S2.",
            "The handset is ready for flashing and repair.",
        };
    }
    return {
        "Open the handset.",
        "Connect the USB data cable.",
        join,
        "Connect the battery.",
        "Let the flashing software search.",
        "It finds the handset in flash mode.",
        "Remove the join.",
        "The handset is ready for flashing and repair.",
    };
}

struct StepFonts {
    QFont body;
    QFont number;
    QFont heading;
};

StepFonts stepFonts(const Fonts& fonts)
{
    // Body is regular-weight; the number and heading use make's second flag, and the heading is
    // one pixel larger.
    return {fonts.make(kStepPixelSize, false), fonts.make(kStepPixelSize, true), fonts.make(kStepPixelSize + 1, true)};
}

// Lays out one step with a hanging number at the top left of the steps column; returns
// the height used. Draws it too when given a painter.
double layOutStep(QPainter* p, const StepFonts& f, double top, int number, const QString& text)
{
    // The hanging indent is the width of "9." plus 4 px, wide enough for any one-digit step
    // number. The text wraps at the column width less this indent.
    const double indent = QFontMetricsF(f.number).horizontalAdvance(QStringLiteral("9.")) + 4;
    QTextLayout layout(text, f.body);
    layout.beginLayout();
    double y = 0;
    // One pixel more than the font's leading between wrapped lines. It is added after the last
    // line too, so the returned height includes it.
    const double leading = QFontMetricsF(f.body).leading() + 1;
    // createLine returns an invalid line once all the text is placed. Lines are positioned from
    // (0,0), and the whole layout is shifted to the step's place only when drawn.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(kStepsBox.width() - indent);
        line.setPosition(QPointF(indent, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    if (p != nullptr) {
        const QPointF at(kStepsBox.left(), top);
        p->setFont(f.number);
        // The number's baseline sits one ascent below the step's top, level with the first text
        // line.
        p->drawText(at + QPointF(0, QFontMetricsF(f.number).ascent()), QString("%1.").arg(number));
        layout.draw(p, at);
    }
    return y;
}

// The heading and the numbered steps; returns their height. Draws them when given a painter.
double layOutSteps(QPainter* p, const Fonts& fonts, const QStringList& steps)
{
    const StepFonts f = stepFonts(fonts);
    double y = kStepsBox.top();
    if (p != nullptr) {
        p->setPen(kStepInk);
        p->setFont(f.heading);
        p->drawText(QPointF(kStepsBox.left(), y + QFontMetricsF(f.heading).ascent()), QStringLiteral("Flash mode"));
    }
    // Heading height plus kHeadingGap; the steps then follow with kStepGap between them but none
    // after the last.
    y += QFontMetricsF(f.heading).height() + kHeadingGap;
    for (int i = 0; i < steps.size(); ++i)
        y += layOutStep(p, f, y, i + 1, steps[i]) + (i + 1 < steps.size() ? kStepGap : 0);
    return y - kStepsBox.top();
}

// Returns the new item's index, which other items keep as their target. Later code relies on the
// item just added being the last one when it removes a rejected label with pop_back.
int addItem(Placement& placement, Item item)
{
    placement.items.push_back(std::move(item));
    return static_cast<int>(placement.items.size()) - 1;
}

QString at(const QString& what, const QRectF& box)
{
    // Describes the item by its rounded centre, e.g. "chip at 120,45".
    return QString("%1 at %2,%3").arg(what).arg(std::lround(box.center().x())).arg(std::lround(box.center().y()));
}

// Indices of the items that labels may point at.
struct PadItems {
    std::vector<int> singles;                 // in the inset, -1 where it does not show
    std::vector<std::pair<int, int>> pairs;   // in the inset
    std::vector<int> buttons;                 // on the board
};

// Adds a thing of the board: on the panel when the board's own labels or the callout line
// must mind it there, and in the inset, cut to the frame, where it shows.
int addThing(Placement& placement, const Mapping& m, const QRectF& box, std::optional<ItemKind> onBoard,
             ItemKind inInset, const QString& what)
{
    if (onBoard)
        addItem(placement, {*onBoard, m.onBoard(box), at(what, m.onBoard(box))});
    const QRectF enlarged = m.inInset(box).intersected(kInset);
    if (enlarged.isEmpty())
        return -1;
    return addItem(placement, {inInset, enlarged, at(what, enlarged)});
}

// Every box is first grown by the part's reach (pins, shadow, legs, key ring), so clearances count
// everything drawn round the part. Small parts matter only in the inset. Chips, cans and
// connectors count as chips on the panel but as parts in the inset.
PadItems addBoardThings(Placement& placement, const Layout& L, const Mapping& m)
{
    PadItems pads;
    auto grown = [](const QRectF& r, double by) { return r.adjusted(-by, -by, by, by); };
    for (const Part& part : L.parts)
        addThing(placement, m, grown(part.rect, kSmallPartReach), std::nullopt, ItemKind::Part, "part");
    for (const QPointF& hole : L.holes)
        addThing(placement, m, around(hole, kScrewHoleRadius), ItemKind::Part, ItemKind::Part, "screw hole");
    for (const Chip& chip : L.chips)
        addThing(placement, m, grown(chip.rect, kChipPinReach), ItemKind::Chip, ItemKind::Part, "chip");
    for (const Can& can : L.cans)
        addThing(placement, m, grown(can.rect, kCanShadowReach), ItemKind::Chip, ItemKind::Part, "can");
    for (const Connector& c : L.connectors)
        addThing(placement, m, grown(c.rect, kConnectorPinReach), ItemKind::Chip, ItemKind::Part, "connector");
    const double keyReach = L.keyRadius * (kKeyRing + kKeyRingWidth / 2);
    for (const QPointF& key : L.keys)
        addThing(placement, m, around(key, keyReach), ItemKind::Pad, ItemKind::Pad, "key");
    for (const QPointF& c : L.bigPads)
        addThing(placement, m, around(c, roundPadRadius(L) + kPadShadow), ItemKind::Pad, ItemKind::Pad, "round pad");
    // pads.singles stays index-aligned with L.singles, holding -1 for pads outside the inset, so
    // addMarksAndLabels can index both with the same k.
    for (const TestPad& pad : L.singles) {
        const int item = addThing(placement, m, around(pad.centre, kTestPadRadius + kPadShadow), ItemKind::Pad,
                                  ItemKind::Pad, "test pad");
        // Gives the pad's item its name, so the pad is named by which test pad it is.
        if (item >= 0)
            placement.items[static_cast<std::size_t>(item)].text = "test pad " + pad.name;
        pads.singles.push_back(item);
    }
    for (const PadPair& pair : L.pairs) {
        const double reach = kPairPadRadius + kPadShadow;
        const int a = addThing(placement, m, around(pair.a, reach), ItemKind::Pad, ItemKind::Pad, "paired pad");
        const int b = addThing(placement, m, around(pair.b, reach), ItemKind::Pad, ItemKind::Pad, "paired pad");
        pads.pairs.push_back({a, b});
    }
    // The inset copy's index is dropped. A separate panel copy is added so its index can be the
    // target of the S1/S2 labels, which sit on the board.
    for (const Button& button : L.buttons) {
        const QRectF withLegs = grown(button.rect, kButtonLegReach);
        addThing(placement, m, withLegs, std::nullopt, ItemKind::Pad, "button");
        const QRectF onBoard = m.onBoard(withLegs);
        pads.buttons.push_back(addItem(placement, {ItemKind::Pad, onBoard, at("button", onBoard)}));
    }
    return pads;
}

QRectF ringOf(const Mapping& m, QPointF pad)
{
    // The ring's bounding square in inset pixels; drawEllipse in this box paints the ring.
    return around(m.inInset(pad), kRingRadius * kZoom);
}

QRectF squareOf(const Mapping& m, QPointF pad)
{
    return around(m.inInset(pad), kPairSquareHalf * kZoom);
}

QRectF buttonMarkOf(const Mapping& m, const QRectF& button)
{
    // The button's own rectangle, without legs, mapped to the panel and grown by the margin to the
    // red square.
    return m.onBoard(button).adjusted(-kButtonMarkMargin, -kButtonMarkMargin, kButtonMarkMargin, kButtonMarkMargin);
}

// A stroke spreads half its width outside the path, so the item covers all the painted ink.
QRectF withLine(const QRectF& r, double lineWidth)
{
    const double half = lineWidth / 2;
    return r.adjusted(-half, -half, half, half);
}

// The marks and labels of the marked point, the names of the other test pads the inset
// shows, and the pressed buttons' marks and labels.
void addMarksAndLabels(Placement& placement, const BoardSlot& s, const Layout& L, const Marked& marked,
                       const Mapping& m, const PadItems& pads, const Fonts& fonts)
{
    // Label fields are in board units. Their corners are mapped into the inset and rounded, and
    // the label is sized from its text.
    auto labelAt = [&](const LabelLook& look, const QString& text, const QRectF& field, int target, bool ofMark) {
        return addItem(placement, labelItem(fonts, look, text, rounded(m.inInset(field.topLeft())), target, ofMark));
    };

    // The marked point's labels are always added; only the other pads' names below are tested and
    // dropped.
    if (marked.single >= 0) {
        const auto k = static_cast<std::size_t>(marked.single);
        const TestPad& pad = L.singles[k];
        addItem(placement, {ItemKind::Mark, withLine(ringOf(m, pad.centre), kMarkLineWidth), "red ring",
                            pads.singles[k]});
        labelAt(kTagLook, kFlashPointTag, pad.tagField, pads.singles[k], true);
        labelAt(kNameLook, pad.name, pad.nameField, pads.singles[k], true);
    } else {
        const auto k = static_cast<std::size_t>(marked.pair);
        const PadPair& pair = L.pairs[k];
        addItem(placement, {ItemKind::Mark, withLine(squareOf(m, pair.a), kMarkLineWidth), "red square A",
                            pads.pairs[k].first});
        addItem(placement, {ItemKind::Mark, withLine(squareOf(m, pair.b), kMarkLineWidth), "red square B",
                            pads.pairs[k].second});
        labelAt(kTagLook, kPairTags[0], pair.tagFieldA, pads.pairs[k].first, true);
        labelAt(kTagLook, kPairTags[1], pair.tagFieldB, pads.pairs[k].second, true);
    }

    // The other names the inset shows whole; one that would break a rule is left out.
    for (std::size_t k = 0; k < L.singles.size(); ++k) {
        if (static_cast<int>(k) == marked.single || pads.singles[k] < 0)
            continue;
        if (!kInset.contains(placement.items[static_cast<std::size_t>(pads.singles[k])].box))
            continue;
        const int label = labelAt(kNameLook, L.singles[k].name, L.singles[k].nameField, pads.singles[k], false);
        if (!checkLabel(placement, static_cast<std::size_t>(label)).empty())
            placement.items.pop_back();
    }

    // Only slots with buttons mark them. Their labels go on the board panel at the tag field
    // mapped with onBoard, not in the inset.
    if (!s.buttons)
        return;
    for (std::size_t i = 0; i < L.buttons.size(); ++i) {
        const Button& button = L.buttons[i];
        addItem(placement, {ItemKind::Mark, withLine(buttonMarkOf(m, button.rect), kAreaLineWidth), "red square",
                            pads.buttons[i]});
        addItem(placement, labelItem(fonts, kTagLook, buttonName(i), rounded(m.onBoard(button.tagField.topLeft())),
                                     pads.buttons[i], true));
    }
}

QRectF markedArea(const Layout& L, const Marked& marked)
{
    // The inset is centred on the marked pad, or on the midpoint of a pair, shifted by the origin
    // into panel-relative coordinates.
    return insetArea(centreOf(pointsOf(L, marked)) + L.origin);
}

// Where everything of a board picture goes when the given pad (or pair) is marked.
Placement placementFor(int slot, const Layout& L, const Marked& marked, const Fonts& fonts)
{
    // The slot decides the name, the steps and whether buttons are marked. The layout and mark
    // come from the caller, so a candidate mark can be tried under another slot.
    const BoardSlot& s = boardSlots()[static_cast<std::size_t>(slot)];
    const QRectF area = markedArea(L, marked);
    const Mapping m{L.origin, area};
    Placement placement;
    // The name uses a zero-padded two-digit slot, e.g. slot 7 gives "board-07".
    placement.name = QString("board-%1").arg(slot, 2, 10, QChar('0'));
    placement.picture = QRectF(0, 0, kPictureWidth, kPictureHeight);
    placement.inset = kInset;
    placement.frameWidth = kInsetFrameWidth;
    placement.area = area.translated(kBoardPanel.topLeft());
    addItem(placement, {ItemKind::Text, kTitleBox, "title"});
    // The steps box is as tall as layOutSteps measures, so the column reserves its real height.
    addItem(placement, {ItemKind::Text,
                        QRectF(kStepsBox.topLeft(),
                               QSizeF(kStepsBox.width(), layOutSteps(nullptr, fonts, stepsFor(s)))),
                        "steps"});
    addItem(placement, {ItemKind::Text, kFooterBox, "footer"});
    addItem(placement, {ItemKind::Mark, withLine(placement.area, kAreaLineWidth), "red rectangle"});
    const PadItems pads = addBoardThings(placement, L, m);
    addMarksAndLabels(placement, s, L, marked, m, pads, fonts);
    // The callout is chosen last, when every item it might cross is in place.
    placement.callout = bestCallout(placement);
    return placement;
}

} // namespace

// Candidates are all pairs or all single pads, as view.pair says. A first view takes the first
// good candidate, else the first of all. A later view re-derives the first view's mark and picks
// away from it. An empty candidate list throws.
Marked markFor(const Layout& L, const BoardSlot& view, const BoardSlot& firstView, const MarkTest& good)
{
    std::vector<Marked> candidates;
    if (view.pair) {
        for (std::size_t i = 0; i < L.pairs.size(); ++i)
            candidates.push_back({-1, static_cast<int>(i)});
    } else {
        for (std::size_t i = 0; i < L.singles.size(); ++i)
            candidates.push_back({static_cast<int>(i), -1});
    }
    if (view.view == 0) {
        if (candidates.empty())
            throw std::runtime_error(view.pair ? "the board has no pad pair to mark"
                                               : "the board has no test pad to mark");
        const auto first = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const Marked& m) { return good(view, m); });
        return first != candidates.end() ? *first : candidates.front();
    }

    // Candidates sharing any pad with the first view's mark are removed, so two views never mark
    // the same pad.
    const std::vector<QPointF> taken = pointsOf(L, markFor(L, firstView, firstView, good));
    const QPointF from = centreOf(taken);
    auto isTaken = [&](QPointF q) { return std::find(taken.begin(), taken.end(), q) != taken.end(); };
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](const Marked& m) {
                                        const std::vector<QPointF> points = pointsOf(L, m);
                                        return std::any_of(points.begin(), points.end(), isTaken);
                                    }),
                     candidates.end());
    if (candidates.empty())
        throw std::runtime_error(view.pair ? "the board has no second pad pair to mark"
                                           : "the board has no second test pad to mark");
    // Distance between centres; e.g. with the first mark at (10,10), a pad at (13,14) is 5 away
    // and one at (10,2) is 8 away, so the latter is preferred if it is good.
    auto distance = [&](const Marked& m) {
        const QPointF d = centreOf(pointsOf(L, m)) - from;
        return std::hypot(d.x(), d.y());
    };
    // The farthest good one, else the farthest; the first placed of equals.
    std::optional<Marked> best;
    // The first pass takes good candidates only. The second runs only if none was good. The strict
    // > keeps the earliest of equal distances.
    for (bool goodOnly : {true, false}) {
        for (const Marked& m : candidates)
            if ((!goodOnly || good(view, m)) && (!best || distance(m) > distance(*best)))
                best = m;
        if (best)
            break;
    }
    return *best;
}

BoardPlan planBoard(int slot, const Fonts& fonts)
{
    const auto& table = boardSlots();
    // at() throws for a slot outside the table.
    const BoardSlot& s = table.at(static_cast<std::size_t>(slot));
    const QString name = QString("board-%1").arg(slot, 2, 10, QChar('0'));
    BoardPlan plan;
    plan.slot = slot;
    // The layout is made with the label room, so pads are placed with space for their labels.
    plan.layout = makeLayout(s.layout, s.form, labelRoom(fonts));
    if (s.buttons && plan.layout.buttons.size() != 2)
        throw std::runtime_error(name.toStdString() + ": the board has no room for its two buttons");

    // A pad whose picture is sound and whose callout line is clear of chips makes the
    // better mark. A view's slot is found from its board's first view.
    const MarkTest good = [&](const BoardSlot& view, const Marked& mark) {
        // The first view is planned under the slot s.layout names, a later view under this slot,
        // so each candidate is tested with the right steps and buttons.
        const int viewSlot = view.view == 0 ? s.layout : slot;
        // Each test builds a whole placement, so every candidate costs a full planning pass.
        const Placement p = placementFor(viewSlot, plan.layout, mark, fonts);
        return check(p).empty() && !crossesChip(p, p.callout);
    };
    // Errors from markFor are rethrown prefixed with the board's name.
    try {
        plan.marked = markFor(plan.layout, s, table[static_cast<std::size_t>(s.layout)], good);
    } catch (const std::exception& e) {
        throw std::runtime_error(name.toStdString() + ": " + e.what());
    }
    // Area and placement are rebuilt for the chosen mark and this slot; the test placements are
    // not kept.
    plan.area = markedArea(plan.layout, plan.marked);
    plan.placement = placementFor(slot, plan.layout, plan.marked, fonts);
    return plan;
}

QImage drawBoard(const BoardPlan& plan, const Fonts& fonts)
{
    // Drawing begins only after requireSound on the plan's placement, and everything drawn below
    // follows that placement.
    requireSound(plan.placement);
    const BoardSlot& s = boardSlots()[static_cast<std::size_t>(plan.slot)];
    const Layout& L = plan.layout;
    const Mapping m{L.origin, plan.area};
    // The seed is offset by the layout slot, so every view of one layout passes renderBoard the
    // same seed.
    const QImage detail = renderBoard(L, fonts, kRenderSeed + static_cast<std::uint64_t>(s.layout));

    QImage pic = canvas(kPictureWidth, kPictureHeight, Qt::white);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The title, as large as fits across.
    for (double size = 16; size >= 10; size -= 0.5) {
        const QFont font = fonts.make(size, true);
        if (QFontMetricsF(font).horizontalAdvance(s.title) > kPictureWidth - 16 && size > 10)
            continue;
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(kTitleBox, Qt::AlignHCenter | Qt::AlignVCenter, s.title);
        break;
    }

    // The whole board at one pixel a unit, and the enlarged area cut from the rendering.
    const QImage board = detail.scaled(static_cast<int>(kBoardPanel.width()), static_cast<int>(kBoardPanel.height()),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(kBoardPanel.topLeft(), board);
    const QRectF source(plan.area.topLeft() * kRenderScale, plan.area.size() * kRenderScale);
    // save/restore keep smooth scaling to the inset only.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(kInset, detail, source);
    p.restore();

    // Red marks: the area on the board, the line joining it to the enlargement and its frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, kAreaLineWidth));
    p.drawRect(plan.placement.area);
    p.setPen(QPen(kRed, kCalloutWidth));
    p.drawLine(plan.placement.callout);
    p.setPen(QPen(kRed, kInsetFrameWidth));
    // Growing the rect by half the stroke puts the frame's inner edge on the inset's border, so it
    // covers none of the picture.
    const double half = kInsetFrameWidth / 2;
    p.drawRect(kInset.adjusted(-half, -half, half, half));

    p.setPen(QPen(kRed, kMarkLineWidth));
    // The same ring and square boxes the plan checked, drawn without the line widening added
    // there.
    for (const QPointF& point : pointsOf(L, plan.marked)) {
        if (plan.marked.single >= 0)
            p.drawEllipse(ringOf(m, point));
        else
            p.drawRect(squareOf(m, point));
    }
    if (s.buttons) {
        p.setPen(QPen(kRed, kAreaLineWidth));
        for (const Button& button : L.buttons)
            p.drawRect(buttonMarkOf(m, button.rect));
    }

    // Labels are drawn only from the plan's items, so every label checked is drawn and no other.
    for (const Item& label : plan.placement.items) {
        if (label.kind != ItemKind::Label)
            continue;
        p.setPen(label.border.isValid() ? QPen(label.border, 1) : QPen(Qt::NoPen));
        p.setBrush(label.plate);
        // Half a pixel in on every side puts a one-pixel border on pixel centres, inside the
        // measured box.
        p.drawRoundedRect(label.box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        const QFont font = fonts.make(label.pixelSize, true);
        const QFontMetricsF fm(font);
        p.setFont(font);
        p.setPen(label.ink);
        const double x = label.box.center().x() - fm.horizontalAdvance(label.text) / 2;
        // Centred across the plate, with the baseline at the padding plus the cap height, the same
        // height labelSize measured.
        p.drawText(QPointF(x, label.box.top() + kLabelPadY + fm.capHeight()), label.text);
    }

    // The same routine that sized the steps box now draws into it.
    layOutSteps(&p, fonts, stepsFor(s));

    p.setPen(QColor(0x50, 0x50, 0x54));
    p.setFont(fonts.make(8.5, false));
    p.drawText(kFooterBox, Qt::AlignCenter,
               QStringLiteral("Illustration only: check the marked place against the service documentation."));
    p.end();
    return pic;
}

// Plans and draws in one call; a plan that cannot be made throws before anything is drawn.
QImage drawBoardPicture(int slot, const Fonts& fonts)
{
    return drawBoard(planBoard(slot, fonts), fonts);
}

} // namespace picgen
