// The placement rules of a board picture.
#include "placement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace picgen {
namespace {

// The frame's outer edge is the inset grown by the frame width on every side. An inset at (100,
// 100) sized 50 by 40, with a 3 px frame, gives (97, 97) sized 56 by 46.
QRectF frameOuter(const Placement& p)
{
    const double w = p.frameWidth;
    return p.inset.adjusted(-w, -w, w, w);
}

// A box counts as in the inset as soon as it touches the frame, so a label straddling the frame is
// judged with the inset's pads.
bool inInset(const Placement& p, const QRectF& box)
{
    return box.intersects(frameOuter(p));
}

// Distance from the point to the nearest point of the box: on each axis, the overshoot past either
// edge, or zero inside. Box x 10 to 20 against point x 25 gives 5, and with a vertical 12 the
// result is 13.
double distance(const QRectF& box, QPointF point)
{
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return std::hypot(dx, dy);
}

double gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({a.left() - b.right(), 0.0, b.left() - a.right()});
    const double dy = std::max({a.top() - b.bottom(), 0.0, b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

QString quote(const Item& item)
{
    return item.kind == ItemKind::Label ? "\"" + item.text + "\"" : item.text;
}

// The sRGB transfer curve from an 8-bit channel to linear light: 128 gives 0.502, above the
// threshold, so ((0.502 + 0.055) / 1.055)^2.4, about 0.216.
double linear(double channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// A line the callout may take at all: it leaves the red rectangle and meets the frame
// without running through either, and crosses no words.
bool admissible(const Placement& p, const QLineF& line)
{
    // The area is shrunk by a pixel because every candidate starts on its edge, which would
    // otherwise count as running through it. The inset needs no shrinking, since candidates end on
    // the frame's outer edge.
    if (lengthInside(line, p.area.adjusted(1, 1, -1, -1)) > 0 || lengthInside(line, p.inset) > 0)
        return false;
    // Only words make a line inadmissible. Chips are scored by chipCrossing instead, and pads,
    // parts and marks are ignored here.
    return std::none_of(p.items.begin(), p.items.end(), [&](const Item& item) {
        return (item.kind == ItemKind::Text || item.kind == ItemKind::Label) && lengthInside(line, item.box) > 0;
    });
}

// Summed over chips, so a line through two overlapping chip boxes counts the shared stretch twice.
double chipCrossing(const Placement& p, const QLineF& line)
{
    double total = 0;
    for (const Item& item : p.items)
        if (item.kind == ItemKind::Chip)
            total += lengthInside(line, item.box);
    return total;
}

// Appends what the label at index breaks. With pairsBothWays false, overlap is reported only
// against later labels, so check, which visits every label, reports each overlapping pair once.
void checkLabelInto(const Placement& p, std::size_t index, bool pairsBothWays, std::vector<Violation>& out)
{
    const Item& label = p.items[index];
    const QString who = "label \"" + label.text + "\"";
    if (!p.picture.contains(label.box))
        out.push_back({"label outside the picture", who});
    // A label touching the frame must sit at least a pixel inside the inset's interior; one clear
    // of the frame passes.
    if (inInset(p, label.box) && !p.inset.adjusted(1, 1, -1, -1).contains(label.box))
        out.push_back({"label cut by the inset frame", who});
    if (label.letterHeight < (label.marked ? kMarkedLetterHeight : kLetterHeight))
        out.push_back({"letters too small", who + QString(": capitals %1 px high").arg(label.letterHeight, 0, 'f', 1)});
    const double ratio = contrast(label.ink, label.plate);
    if (ratio < kMinContrast)
        out.push_back({"letters too faint", who + QString(": contrast %1:1").arg(ratio, 0, 'f', 1)});
    if (lengthInside(p.callout, label.box) > 0)
        out.push_back({"callout line crosses a label", who});

    for (std::size_t j = 0; j < p.items.size(); ++j) {
        if (j == index)
            continue;
        const Item& other = p.items[j];
        if (other.kind == ItemKind::Label) {
            if ((pairsBothWays || j > index) && label.box.adjusted(-1, -1, 1, 1).intersects(other.box))
                out.push_back({"labels overlap", who + " and " + quote(other)});
        } else if (label.box.intersects(other.box)) {
            // Any other item counts here, the label's own pad and mark included.
            out.push_back({"label covers something", who + " covers " + other.text});
        }
    }

    // Without a valid pad, the beside and nearer checks have nothing to measure, so they are
    // skipped.
    const int target = label.target;
    if (target < 0 || static_cast<std::size_t>(target) >= p.items.size()
        || p.items[static_cast<std::size_t>(target)].kind != ItemKind::Pad) {
        out.push_back({"label names no pad", who});
        return;
    }
    const Item& pad = p.items[static_cast<std::size_t>(target)];
    // Beside its pad, or beside the mark round it when it has one.
    QRectF anchor = pad.box;
    // If several marks name the pad, the last one in the items is the anchor.
    for (const Item& item : p.items)
        if (item.kind == ItemKind::Mark && item.target == target)
            anchor = item.box;
    // With the 6 px limit, a label 8 px from its mark is reported as "is 8.0 px from" the pad.
    if (gap(label.box, anchor) > kBesideGap)
        out.push_back({"label not beside what it names",
                       who + QString(" is %1 px from %2").arg(gap(label.box, anchor), 0, 'f', 1).arg(pad.text)});
    const double own = distance(label.box, pad.box.center());
    for (std::size_t j = 0; j < p.items.size(); ++j) {
        const Item& other = p.items[j];
        // A label is compared only with pads on its own side of the frame, the inset or the board.
        // The test is <=, so a label as near another pad as to its own is flagged too.
        if (other.kind != ItemKind::Pad || static_cast<int>(j) == target
            || inInset(p, other.box) != inInset(p, label.box))
            continue;
        if (distance(label.box, other.box.center()) <= own)
            out.push_back({"label nearer another pad", who + " is nearer " + other.text + " than " + pad.text});
    }
}

} // namespace

double lengthInside(const QLineF& line, const QRectF& rect)
{
    // Liang-Barsky: clip the parameter range of the line to the rectangle.
    const double dx = line.dx();
    const double dy = line.dy();
    double t0 = 0;
    double t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
                        rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // When the line is parallel to this edge and lies outside it, it misses the rectangle
        // entirely; otherwise this edge bounds nothing.
        if (p[i] == 0) {
            if (q[i] < 0)
                return 0;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t1 > t0 ? (t1 - t0) * line.length() : 0;
}

// Brighter over darker, each plus 0.05: white on black gives 1.05 / 0.05 = 21, and equal colours
// give 1.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<QRectF> placesBeside(QPointF c, double clearance, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    const double d = clearance;
    // The straight places centre the box on the other axis: centre (50, 50), clearance 4 and size
    // 20 by 8 give a right place at (54, 46).
    return {
        QRectF(c.x() + clearance, c.y() - h / 2, w, h), // right
        QRectF(c.x() - clearance - w, c.y() - h / 2, w, h), // left
        QRectF(c.x() - w / 2, c.y() + clearance, w, h), // below
        QRectF(c.x() - w / 2, c.y() - clearance - h, w, h), // above
        QRectF(c.x() + d, c.y() + d, w, h), // lower right
        QRectF(c.x() + d, c.y() - d - h, w, h), // upper right
        QRectF(c.x() - d - w, c.y() + d, w, h), // lower left
        QRectF(c.x() - d - w, c.y() - d - h, w, h), // upper left
    };
}

std::vector<QLineF> calloutCandidates(const QRectF& area, const QRectF& frame)
{
    constexpr double kStep = 6;
    std::vector<QPointF> starts;
    // Starts fall every 6 px along the top and bottom edges, then along the sides between them.
    // The right corners are added because the stepping may stop short of the right edge.
    // Duplicates do no harm, since only a strictly better rank replaces the best.
    for (double x = area.left(); x <= area.right(); x += kStep) {
        starts.push_back(QPointF(x, area.top()));
        starts.push_back(QPointF(x, area.bottom()));
    }
    for (double y = area.top() + kStep; y < area.bottom(); y += kStep) {
        starts.push_back(QPointF(area.left(), y));
        starts.push_back(QPointF(area.right(), y));
    }
    starts.push_back(area.topRight());
    starts.push_back(area.bottomRight());
    std::vector<QPointF> ends;
    constexpr double kFromCorner = 10;
    // Ends keep 10 px from the frame's corners, and every start is paired with every end.
    for (double y = frame.top() + kFromCorner; y <= frame.bottom() - kFromCorner; y += kStep)
        ends.push_back(QPointF(frame.left(), y));
    for (double x = frame.left() + kFromCorner; x <= frame.left() + frame.width() / 2; x += kStep)
        ends.push_back(QPointF(x, frame.bottom()));
    std::vector<QLineF> lines;
    for (const QPointF& s : starts)
        for (const QPointF& e : ends)
            lines.push_back(QLineF(s, e));
    return lines;
}

QLineF bestCallout(const Placement& p)
{
    // A line clear of chips beats any that crosses one; among clear lines the shortest
    // wins, among the others the one that crosses least.
    QLineF best;
    // Tuples compare left to right and false sorts first, so every clear line beats every crossing
    // one. Clear lines all have crossing 0, which leaves length to decide.
    std::tuple<bool, double, double> bestRank;
    bool found = false;
    for (const QLineF& line : calloutCandidates(p.area, frameOuter(p))) {
        if (!admissible(p, line))
            continue;
        const double crossing = chipCrossing(p, line);
        const std::tuple<bool, double, double> rank{crossing > 0, crossing, line.length()};
        if (!found || rank < bestRank) {
            best = line;
            bestRank = rank;
            found = true;
        }
    }
    // This stays a null line of length 0 when no candidate is admissible, which check treats as no
    // clear alternative.
    return best;
}

bool crossesChip(const Placement& placement, const QLineF& line)
{
    return chipCrossing(placement, line) > 0;
}

std::vector<Violation> checkLabel(const Placement& placement, std::size_t label)
{
    std::vector<Violation> out;
    checkLabelInto(placement, label, true, out);
    return out;
}

std::vector<Violation> check(const Placement& p)
{
    std::vector<Violation> out;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const Item& item = p.items[i];
        if (item.kind == ItemKind::Label) {
            checkLabelInto(p, i, false, out);
            // Same text is compared only with later labels, so three labels reading alike give
            // three reports, one for each pair.
            for (std::size_t j = i + 1; j < p.items.size(); ++j)
                if (p.items[j].kind == ItemKind::Label && p.items[j].text == item.text)
                    out.push_back({"two labels read the same", "\"" + item.text + "\""});
        } else if (item.kind == ItemKind::Text) {
            if (!p.picture.contains(item.box) || item.box.intersects(frameOuter(p)))
                out.push_back({"text out of its place", item.text});
            for (std::size_t j = i + 1; j < p.items.size(); ++j)
                if (p.items[j].kind == ItemKind::Text && item.box.intersects(p.items[j].box))
                    out.push_back({"text out of its place", item.text + " overlaps " + p.items[j].text});
        }
    }

    if (p.callout.length() == 0) {
        out.push_back({"no callout line", "nothing joins the red rectangle to the inset"});
        return out;
    }
    for (const Item& item : p.items)
        if (item.kind == ItemKind::Text && lengthInside(p.callout, item.box) > 0)
            out.push_back({"callout line crosses text", item.text});
    // Crossing a chip counts only when bestCallout finds an admissible line clear of every chip;
    // if none exists, the crossing is accepted.
    if (chipCrossing(p, p.callout) > 0) {
        const QLineF clear = bestCallout(p);
        if (clear.length() > 0 && chipCrossing(p, clear) == 0) {
            QString crossed;
            for (const Item& item : p.items)
                if (item.kind == ItemKind::Chip && lengthInside(p.callout, item.box) > 0)
                    crossed += (crossed.isEmpty() ? "" : ", ") + item.text;
            out.push_back({"callout line crosses a chip though a clear line exists", crossed});
        }
    }
    return out;
}

void requireSound(const Placement& placement)
{
    const std::vector<Violation> broken = check(placement);
    if (broken.empty())
        return;
    // Only the first violation is spelt out, followed by a count of the rest, e.g. "board-06:
    // letters too small: ... (and 2 more)".
    QString message = placement.name + ": " + broken.front().rule + ": " + broken.front().detail;
    if (broken.size() > 1)
        message += QString(" (and %1 more)").arg(broken.size() - 1);
    throw std::runtime_error(message.toStdString());
}

} // namespace picgen
