// Draws a board picture: the handset's main board, the marked flash-mode point shown
// enlarged, and the steps that put the handset into flash mode.
#include "board.h"

#include "layout.h"
#include "render.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace picgen {
namespace {

// Picture geometry, in picture pixels.
constexpr int kWidth = 450;
constexpr int kHeight = 465;
const QRectF kBoardPanel(QPointF(8, 34), kBoardPanelSize); // the whole board, one board unit a pixel
const QRectF kInset(242, 36, 198, 184);      // the enlarged marked area, inside its frame
const QRectF kSteps(240, 230, 204, 214);
constexpr double kZoomUnits = 42;              // board units across the enlarged area

const QColor kRed(0xD0, 0x10, 0x10);

QRectF around(QPointF c, double half) { return {c.x() - half, c.y() - half, 2 * half, 2 * half}; }

QPointF centreOf(const std::vector<QPointF>& points)
{
    QPointF centre;
    for (const QPointF& q : points)
        centre += q / static_cast<double>(points.size());
    return centre;
}

// The pads a first view marks: the first pair, or the first lone pad, the layout placed.
std::vector<QPointF> firstViewMark(const Layout& L, bool pair)
{
    if (pair) {
        if (L.pairs.empty())
            throw std::runtime_error("the board has no pad pair to mark");
        return {L.pairs[0].first, L.pairs[0].second};
    }
    if (L.singles.empty())
        throw std::runtime_error("the board has no test pad to mark");
    return {L.singles[0]};
}

// The pads a view marks. A second view marks, of its own kind (pair or lone pad), the one
// farthest from what the first view of the same board marks, so that the two pictures
// show two different places.
std::vector<QPointF> markedPoints(const Layout& L, const BoardSlot& view, const BoardSlot& firstView)
{
    if (view.view == 0)
        return firstViewMark(L, view.pair);
    const std::vector<QPointF> taken = firstViewMark(L, firstView.pair);
    const QPointF from = centreOf(taken);
    auto isTaken = [&](QPointF q) { return std::find(taken.begin(), taken.end(), q) != taken.end(); };
    std::vector<std::vector<QPointF>> candidates;
    if (view.pair) {
        for (const auto& [a, b] : L.pairs)
            if (!isTaken(a) && !isTaken(b))
                candidates.push_back({a, b});
    } else {
        for (const QPointF& q : L.singles)
            if (!isTaken(q))
                candidates.push_back({q});
    }
    if (candidates.empty())
        throw std::runtime_error(view.pair ? "the board has no second pad pair to mark"
                                           : "the board has no second test pad to mark");
    std::size_t best = 0;
    double bestDistance = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const QPointF d = centreOf(candidates[i]) - from;
        const double distance = std::hypot(d.x(), d.y());
        if (distance > bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return candidates[best];
}

// ---- the picture around it ----

QStringList stepsFor(const BoardSlot& s)
{
    const QString join = s.pair ? QStringLiteral("Join point A to point B with a thin wire or tweezers.")
                                : QStringLiteral("Join the marked point to ground with a thin wire or tweezers.");
    if (s.buttons) {
        return {
            "Open the handset and lift out the main board.",
            "Connect the modified USB data cable to the handset and the PC.",
            join,
            "Press buttons S1 and S2 at once and keep them pressed.",
            "Connect the battery.",
            "Let the flashing software search for the handset.",
            "The software finds the handset in flash mode.",
            "Remove the join and release the buttons.",
            "The handset is ready for flashing and repair.",
        };
    }
    return {
        "Open the handset and lift out the main board.",
        "Connect the USB data cable to the handset and the PC.",
        join,
        "Connect the battery.",
        "Let the flashing software search for the handset.",
        "The software finds the handset in flash mode.",
        "Remove the join.",
        "The handset is ready for flashing and repair.",
    };
}

// Lays out one paragraph with a hanging number; returns the height used.
double drawStep(QPainter* p, const QFont& font, const QFont& numberFont, QPointF at, double width, int number,
                const QString& text)
{
    const double indent = QFontMetricsF(numberFont).horizontalAdvance(QStringLiteral("9.")) + 4;
    QTextLayout layout(text, font);
    layout.beginLayout();
    double y = 0;
    const double leading = QFontMetricsF(font).leading() + 1;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width - indent);
        line.setPosition(QPointF(indent, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    if (p != nullptr) {
        p->setFont(numberFont);
        p->drawText(QPointF(at.x(), at.y() + QFontMetricsF(numberFont).ascent()), QString("%1.").arg(number));
        layout.draw(p, at);
    }
    return y;
}

void drawSteps(QPainter& p, const Fonts& fonts, const BoardSlot& s)
{
    const QStringList steps = stepsFor(s);
    const double gap = 3;
    // The largest size at which every step fits the column.
    for (double size = 11; size >= 7; size -= 0.25) {
        const QFont font = fonts.make(size, false);
        const QFont heading = fonts.make(size + 1, true);
        const QFont number = fonts.make(size, true);
        double total = QFontMetricsF(heading).height() + 4;
        for (int i = 0; i < steps.size(); ++i)
            total += drawStep(nullptr, font, number, {}, kSteps.width(), i + 1, steps[i]) + gap;
        if (total > kSteps.height() && size > 7)
            continue;
        p.setPen(QColor(0x1E, 0x1E, 0x22));
        p.setFont(heading);
        double y = kSteps.top();
        p.drawText(QPointF(kSteps.left(), y + QFontMetricsF(heading).ascent()), QStringLiteral("Flash mode"));
        y += QFontMetricsF(heading).height() + 4;
        for (int i = 0; i < steps.size(); ++i)
            y += drawStep(&p, font, number, QPointF(kSteps.left(), y), kSteps.width(), i + 1, steps[i]) + gap;
        return;
    }
}

void drawRedLabel(QPainter& p, const Fonts& fonts, double size, QPointF anchor, const QString& text, int corner)
{
    const QFont font = fonts.make(size, true);
    const QFontMetricsF fm(font);
    const QSizeF box(fm.horizontalAdvance(text) + 6, fm.height() + 2);
    // corner: which corner of the box touches the anchor (0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right)
    QPointF tl = anchor;
    if (corner == 0 || corner == 1)
        tl.ry() -= box.height();
    if (corner == 1 || corner == 3)
        tl.rx() -= box.width();
    const QRectF r(tl, box);
    p.setPen(QPen(kRed, 1));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(r, 2, 2);
    p.setFont(font);
    p.setPen(kRed);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

QImage drawBoardPicture(int slot, const Fonts& fonts)
{
    const auto& table = boardSlots();
    const BoardSlot& s = table[static_cast<std::size_t>(slot)];
    const Layout L = makeLayout(s.layout, s.form);
    const QImage detail = renderBoard(L, fonts, 0xB0A4Du + static_cast<std::uint64_t>(s.layout));

    const std::vector<QPointF> points = markedPoints(L, s, table[static_cast<std::size_t>(s.layout)]);
    const QPointF centre = centreOf(points);
    // The marked area in panel units, shaped like the inset and kept inside the panel.
    const double areaH = kZoomUnits * kInset.height() / kInset.width();
    QRectF area(centre + L.origin - QPointF(kZoomUnits / 2, areaH / 2), QSizeF(kZoomUnits, areaH));
    area.moveLeft(std::clamp(area.left(), 0.0, kBoardPanel.width() - area.width()));
    area.moveTop(std::clamp(area.top(), 0.0, kBoardPanel.height() - area.height()));

    QImage pic = canvas(kWidth, kHeight, Qt::white);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Title.
    for (double size = 16; size >= 10; size -= 0.5) {
        const QFont font = fonts.make(size, true);
        if (QFontMetricsF(font).horizontalAdvance(s.title) > kWidth - 16 && size > 10)
            continue;
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 6, kWidth, 24), Qt::AlignHCenter | Qt::AlignVCenter, s.title);
        break;
    }

    // The board, reduced to one pixel a unit.
    const QImage board = detail.scaled(static_cast<int>(kBoardPanel.width()), static_cast<int>(kBoardPanel.height()),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(kBoardPanel.topLeft(), board);

    // The enlarged area, cut from the detailed rendering.
    const QRectF source(area.left() * kRenderScale, area.top() * kRenderScale, area.width() * kRenderScale, area.height() * kRenderScale);
    p.drawImage(kInset, detail, source);
    const double zoom = kInset.width() / area.width();
    auto toInset = [&](QPointF boardPoint) { return kInset.topLeft() + (boardPoint + L.origin - area.topLeft()) * zoom; };

    // Red marks: the area on the board, the frame of the enlargement and the line joining them.
    const QRectF onBoard = area.translated(kBoardPanel.topLeft());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 1.6));
    p.drawRect(onBoard);
    p.setPen(QPen(kRed, 1.0));
    const QPointF from(onBoard.right(), onBoard.center().y());
    const QPointF to(kInset.left() - 1, std::clamp(from.y(), kInset.top() + 12, kInset.bottom() - 12));
    p.drawLine(from, to);
    p.setPen(QPen(kRed, 2.0));
    p.drawRect(kInset.adjusted(-1, -1, 1, 1));

    const double labelSize = 11;
    if (points.size() == 1) {
        const QPointF c = toInset(points[0]);
        p.setPen(QPen(kRed, 2.2));
        p.drawEllipse(c, 4.4 * zoom / 2, 4.4 * zoom / 2);
        const bool right = c.x() < kInset.center().x();
        const bool below = c.y() < kInset.center().y();
        const double off = 2.2 * zoom + 4;
        const QPointF anchor = c + QPointF(right ? off * 0.7 : -off * 0.7, below ? off * 0.7 : -off * 0.7);
        drawRedLabel(p, fonts, labelSize, anchor, QStringLiteral("Flash point"),
                     below ? (right ? 2 : 3) : (right ? 0 : 1));
    } else {
        const QString names[] = {QStringLiteral("Point A"), QStringLiteral("Point B")};
        const QPointF a = toInset(points[0]);
        const QPointF b = toInset(points[1]);
        const QPointF mid = (a + b) / 2;
        for (int i = 0; i < 2; ++i) {
            const QPointF c = i == 0 ? a : b;
            p.setPen(QPen(kRed, 2.0));
            p.setBrush(Qt::NoBrush);
            const double half = 2.0 * zoom / 2 + 3;
            p.drawRect(around(c, half));
            // Each label goes on the far side of its point from the other one.
            QPointF dir = c - mid;
            const double len = std::hypot(dir.x(), dir.y());
            dir = len > 0 ? dir / len : QPointF(1, 0);
            const QPointF anchor = c + dir * (half + 6);
            const bool right = dir.x() >= -0.3;
            const bool below = dir.y() >= 0;
            drawRedLabel(p, fonts, labelSize, anchor, names[i], below ? (right ? 2 : 3) : (right ? 0 : 1));
        }
    }

    // The two buttons held down together.
    for (std::size_t i = 0; s.buttons && i < L.switches.size(); ++i) {
        const QRectF r = L.switches[i].translated(L.origin + kBoardPanel.topLeft()).adjusted(-2.5, -2.5, 2.5, 2.5);
        p.setPen(QPen(kRed, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        drawRedLabel(p, fonts, 9.5, r.topRight() + QPointF(2, 0), QString("S%1").arg(i + 1), 0);
    }

    drawSteps(p, fonts, s);

    p.setPen(QColor(0x50, 0x50, 0x54));
    p.setFont(fonts.make(8.5, false));
    p.drawText(QRectF(4, kHeight - 17, kWidth - 8, 14), Qt::AlignCenter,
               QStringLiteral("Illustration only: check the marked place against the service documentation."));
    p.end();
    return pic;
}

} // namespace picgen
