// Draws a board's layout as a picture of the board: solder mask, copper, parts and cans.
#include "render.h"

#include "rng.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace picgen {
namespace {

// The outline is either a rounded rectangle or, with a chamfer, one whose top-left and
// bottom-right corners are cut off by that many pixels.
void drawCan(QPainter& p, const Can& can, Rng& rng)
{
    const QRectF r = can.rect;
    QPainterPath path;
    if (can.chamfer > 0) {
        const double c = can.chamfer;
        path.moveTo(r.left() + c, r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom() - c);
        path.lineTo(r.right() - c, r.bottom());
        path.lineTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + c);
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, 1.2, 1.2);
    }
    // Shadow on the board, then the tin-plated lid.
    p.fillPath(path.translated(0.8, 0.9), QColor(0, 0, 0, 90));
    // The shadow just filled is the outline shifted down and right, so the lid drawn over it
    // leaves only a dark sliver on those two sides.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xDD, 0xE0, 0xE3));
    g.setColorAt(0.5, QColor(0xBF, 0xC3, 0xC7));
    g.setColorAt(1, QColor(0xA6, 0xAB, 0xB0));
    p.fillPath(path, g);
    p.setPen(QPen(QColor(0x76, 0x7B, 0x80), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The folded rim and a raised flat for the pick-and-place nozzle.
    p.setPen(QPen(QColor(0xF2, 0xF3, 0xF4, 200), 0.45));
    QPainterPath inner = path;
    // This shrinks the outline by 1.8 px on each side about the can's centre; a 40 px wide can
    // scales by 36.4 / 40 = 0.91. The translate, scale, translate sequence keeps the centre fixed.
    const double sx = (r.width() - 3.6) / r.width();
    const double sy = (r.height() - 3.6) / r.height();
    QTransform t;
    t.translate(r.center().x(), r.center().y());
    t.scale(sx, sy);
    t.translate(-r.center().x(), -r.center().y());
    p.drawPath(t.map(inner));
    // The flat's offsets are half its size, so it is centred, with its size capped at 20 by 16: a
    // 60 by 30 can gets a 20 by 12 flat.
    const QRectF flat(r.center().x() - std::min(10.0, r.width() / 5), r.center().y() - std::min(8.0, r.height() / 5),
                      std::min(20.0, r.width() / 2.5), std::min(16.0, r.height() / 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCF, 0xD3, 0xD6));
    p.drawRoundedRect(flat, 1, 1);
    p.setBrush(QColor(0x9A, 0x9F, 0xA4));
    // Vent holes.
    if (can.vents > 0) {
        // Any positive vents value draws holes. A value of 2 fills every row; other values fill
        // only rows within two pitches of the top or bottom. These two random draws happen only
        // for vented cans, so every later can's draws depend on which earlier cans vent.
        const double pitch = rng.real(4.2, 6.0);
        const double hole = rng.real(0.55, 0.85);
        for (double y = r.top() + 4; y < r.bottom() - 3; y += pitch) {
            const bool bandRow = can.vents == 2 || y < r.top() + 4 + pitch * 2 || y > r.bottom() - 3 - pitch * 2;
            if (!bandRow)
                continue;
            for (double x = r.left() + 4; x < r.right() - 3; x += pitch) {
                // Holes keep 1.5 px clear of the flat.
                if (flat.adjusted(-1.5, -1.5, 1.5, 1.5).contains(QPointF(x, y)))
                    continue;
                p.setBrush(QColor(0x4C, 0x52, 0x57));
                p.drawEllipse(QPointF(x, y), hole, hole);
            }
        }
    }
    // Stamped stiffening dimples.
    p.setBrush(QColor(0xE6, 0xE8, 0xEA));
    // One dimple sits 3.2 px in from each of two opposite corners.
    for (const QPointF c : {r.topLeft() + QPointF(3.2, 3.2), r.bottomRight() - QPointF(3.2, 3.2)})
        p.drawEllipse(c, 1.1, 1.1);
}

void drawChip(QPainter& p, const Chip& chip, const Fonts& fonts)
{
    const QRectF r = chip.rect;
    p.setPen(Qt::NoPen);
    // Pins are drawn before the body, which covers their inner ends. Top and left pins start
    // kChipPinReach outside the edge, bottom and right ones 0.2 inside; each is 1.8 long,
    // repeating every 1.25 px.
    if (chip.leaded) {
        p.setBrush(QColor(0xB9, 0xBA, 0xB4));
        const double pitch = 1.25;
        for (double x = r.left() + 1.2; x < r.right() - 0.8; x += pitch) {
            p.drawRect(QRectF(x, r.top() - kChipPinReach, 0.55, 1.8));
            p.drawRect(QRectF(x, r.bottom() - 0.2, 0.55, 1.8));
        }
        for (double y = r.top() + 1.2; y < r.bottom() - 0.8; y += pitch) {
            p.drawRect(QRectF(r.left() - kChipPinReach, y, 1.8, 0.55));
            p.drawRect(QRectF(r.right() - 0.2, y, 1.8, 0.55));
        }
    }
    p.fillRect(r.translated(0.5, 0.6), QColor(0, 0, 0, 80));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x2C, 0x2E, 0x31));
    g.setColorAt(1, QColor(0x16, 0x17, 0x19));
    p.setBrush(g);
    p.drawRoundedRect(r, 0.6, 0.6);
    p.setPen(QPen(QColor(0x3E, 0x41, 0x45), 0.35));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.4, 0.4, -0.4, -0.4), 0.5, 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x4D, 0x51));
    // A dot near the top-left corner serves as a pin-one mark.
    p.drawEllipse(r.topLeft() + QPointF(1.8, 1.8), 0.7, 0.7);
    // Laser marking.
    const double size = std::clamp(r.width() / 6.5, 1.6, 3.0);
    // Lettering scales with the chip's width, clamped to 1.6 to 3: a chip 13 px wide gives 2, and
    // one 26 px wide is capped at 3.
    p.setFont(fonts.make(size, false));
    p.setPen(QColor(0x8A, 0x8E, 0x92));
    p.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignCenter, chip.marking);
}

void drawPart(QPainter& p, const Part& part, const QColor& metal)
{
    const QRectF r = part.rect;
    p.setPen(Qt::NoPen);
    // Solder fillets first, then the body.
    QColor solder(0xC8, 0xCA, 0xC6);
    switch (part.kind) {
    case PartKind::Capacitor:
    case PartKind::Resistor: {
        // The solder end caps take 26% of the part's length at each end, along whichever axis it
        // lies.
        const double end = (part.vertical ? r.height() : r.width()) * 0.26;
        // Capacitor colours come from shade: shade 2 gives hue 36, saturation 150, value 186.
        QColor body = part.kind == PartKind::Resistor ? QColor(0x1E, 0x1E, 0x20)
                                                      : QColor::fromHsv(30 + part.shade * 3, 110 + part.shade * 20,
                                                                        150 + part.shade * 18);
        p.setBrush(body);
        p.drawRect(r);
        p.setBrush(solder);
        if (part.vertical) {
            p.drawRect(QRectF(r.left(), r.top(), r.width(), end));
            p.drawRect(QRectF(r.left(), r.bottom() - end, r.width(), end));
        } else {
            p.drawRect(QRectF(r.left(), r.top(), end, r.height()));
            p.drawRect(QRectF(r.right() - end, r.top(), end, r.height()));
        }
        break;
    }
    case PartKind::Tantalum: {
        p.setBrush(solder);
        p.drawRect(r);
        // The body is 0.5 px shorter at each end so the solder shows there; the dark strip at its
        // top or left end is the polarity band.
        const QRectF body = part.vertical ? r.adjusted(0, 0.5, 0, -0.5) : r.adjusted(0.5, 0, -0.5, 0);
        p.setBrush(QColor(0xD8, 0xA8, 0x1C));
        p.drawRect(body);
        p.setBrush(QColor(0x6A, 0x42, 0x12));
        p.drawRect(part.vertical ? QRectF(body.left(), body.top(), body.width(), 0.6)
                                 : QRectF(body.left(), body.top(), 0.6, body.height()));
        break;
    }
    case PartKind::Transistor: {
        p.setBrush(solder);
        // Two leads sit on one side and one is centred on the opposite side, all drawn before the
        // body so it covers their inner ends.
        if (part.vertical) {
            p.drawRect(QRectF(r.left() - 0.5, r.top() + 0.4, 0.8, 0.5));
            p.drawRect(QRectF(r.left() - 0.5, r.bottom() - 0.9, 0.8, 0.5));
            p.drawRect(QRectF(r.right() - 0.3, r.center().y() - 0.25, 0.8, 0.5));
        } else {
            p.drawRect(QRectF(r.left() + 0.4, r.top() - 0.5, 0.5, 0.8));
            p.drawRect(QRectF(r.right() - 0.9, r.top() - 0.5, 0.5, 0.8));
            p.drawRect(QRectF(r.center().x() - 0.25, r.bottom() - 0.3, 0.5, 0.8));
        }
        p.setBrush(QColor(0x26, 0x27, 0x29));
        p.drawRect(r);
        break;
    }
    case PartKind::Coil: {
        p.setBrush(metal.darker(115));
        p.drawRect(r);
        p.setBrush(QColor(0x2E, 0x30, 0x33));
        // Over a metal frame go a dark core and a brown centre whose radii are 22% of the part's
        // width and height.
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 1.2, 1.2);
        p.setBrush(QColor(0x6E, 0x54, 0x3A));
        p.drawEllipse(r.center(), r.width() * 0.22, r.height() * 0.22);
        break;
    }
    }
}

void drawConnector(QPainter& p, const Connector& c, const QColor& metal)
{
    const QRectF r = c.rect;
    p.setPen(Qt::NoPen);
    switch (c.kind) {
    case ConnectorKind::System: {
        p.setBrush(QColor(0xA8, 0xAC, 0xB0));
        p.drawRoundedRect(r, 1.2, 1.2);
        p.setBrush(QColor(0x1C, 0x1C, 0x1E));
        // The mouth is inset 2 px, or 3 at the bottom, with contacts every 2.2 px across it.
        const QRectF mouth = r.adjusted(2, 2, -2, -3);
        p.drawRoundedRect(mouth, 0.8, 0.8);
        p.setBrush(metal);
        for (double x = mouth.left() + 1.5; x < mouth.right() - 1; x += 2.2)
            p.drawRect(QRectF(x, mouth.top() + 1, 0.9, mouth.height() - 2));
        break;
    }
    case ConnectorKind::Battery: {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, metal.lighter(125));
        g.setColorAt(1, metal.darker(110));
        p.setBrush(g);
        p.drawRoundedRect(r, 0.8, 0.8);
        break;
    }
    case ConnectorKind::BoardToBoard:
    case ConnectorKind::Flex: {
        const bool flex = c.kind == ConnectorKind::Flex;
        p.setBrush(metal);
        const double pitch = 0.9;
        // Pins lie along two sides: left and right for a vertical connector, top and bottom
        // otherwise. They repeat every 0.9 px and are drawn before the body covers their inner
        // ends.
        if (c.vertical) {
            for (double y = r.top() + 1; y < r.bottom() - 0.8; y += pitch) {
                p.drawRect(QRectF(r.left() - kConnectorPinReach, y, 1.6, 0.45));
                p.drawRect(QRectF(r.right() - 0.4, y, 1.6, 0.45));
            }
        } else {
            for (double x = r.left() + 1; x < r.right() - 0.8; x += pitch) {
                p.drawRect(QRectF(x, r.top() - kConnectorPinReach, 0.45, 1.6));
                p.drawRect(QRectF(x, r.bottom() - 0.4, 0.45, 1.6));
            }
        }
        p.setBrush(flex ? QColor(0xEA, 0xE2, 0xCC) : QColor(0x2C, 0x2D, 0x30));
        p.drawRect(r);
        p.setBrush(flex ? QColor(0x7A, 0x58, 0x2E) : QColor(0x18, 0x18, 0x1A));
        // A flex connector gets a brown strip along its bottom; a board-to-board one gets a dark
        // slot down its middle.
        if (flex)
            p.drawRect(QRectF(r.left(), r.bottom() - 2.4, r.width(), 2.4));
        else
            p.drawRect(c.vertical ? QRectF(r.center().x() - 0.8, r.top() + 1, 1.6, r.height() - 2)
                                  : QRectF(r.left() + 1, r.center().y() - 0.8, r.width() - 2, 1.6));
        break;
    }
    case ConnectorKind::Sim: {
        p.setPen(QPen(QColor(0xB4, 0xB8, 0xBC), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(metal);
        // Two rows of three contacts, 8.5 px apart across and 9 down, sit inside the outlined
        // frame.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRoundedRect(QRectF(r.left() + 6 + col * 8.5, r.top() + 6 + row * 9, 5, 5), 0.8, 0.8);
        break;
    }
    }
}

void drawPad(QPainter& p, QPointF c, double r, const QColor& metal)
{
    p.setPen(Qt::NoPen);
    // A shadow disc kPadShadow wider comes first, then the pad itself. Its radial gradient is
    // centred up and left of the middle, so the highlight falls there.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c, r + kPadShadow, r + kPadShadow);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, metal.lighter(125));
    g.setColorAt(1, metal.darker(108));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

} // namespace

QImage renderBoard(const Layout& L, const Fonts& fonts, std::uint64_t seed)
{
    Rng rng(seed);
    // The image holds the board panel at kRenderScale. After the scale everything is drawn in
    // panel units, and after the translate in layout units.
    QImage img = canvas(static_cast<int>(kBoardPanelSize.width()) * kRenderScale,
                        static_cast<int>(kBoardPanelSize.height()) * kRenderScale, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kRenderScale, kRenderScale);
    p.translate(L.origin);

    const double w = L.size.width();
    const double h = L.size.height();
    // The board's shadow is drawn before the clip is set, so it shows outside the outline.
    // Everything from here to setClipping(false) stays inside the outline.
    p.fillPath(L.outline.translated(0.6, 0.8), QColor(0, 0, 0, 45));
    p.setClipPath(L.outline);
    p.fillRect(QRectF(0, 0, w, h), L.substrate);

    // Mottled solder mask over the glass weave.
    {
        // The noise has twice the layout's resolution and takes one random draw per pixel, nw × nh
        // draws in all. These are all taken before drawCan takes any, so the board's size shifts
        // which values the cans' vents get.
        const int nw = static_cast<int>(w) * 2;
        const int nh = static_cast<int>(h) * 2;
        QImage noise(nw, nh, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < nh; ++y) {
            auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < nw; ++x) {
                const double weave = std::sin(x * 0.9) * std::sin(y * 0.9);
                // Values are centred near 19. Above 19 a pixel becomes a white speck at half
                // alpha; below, a black one. The alpha is twice the distance from 19, capped at
                // 60. With no weave, 29 gives white at alpha 10 and 9 gives black at alpha 20.
                const int v = static_cast<int>(rng.integer(0, 38) + weave * 10);
                const int a = std::clamp(std::abs(v - 19) * 2, 0, 60);
                row[x] = v > 19 ? qPremultiply(qRgba(255, 255, 255, a / 2)) : qPremultiply(qRgba(0, 0, 0, a));
            }
        }
        p.drawImage(QRectF(0, 0, w, h), noise);
    }

    const QColor traceColour = L.substrate.lighter(135);
    for (const Trace& t : L.traces) {
        p.setPen(QPen(traceColour, t.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(t.points.data(), static_cast<int>(t.points.size()));
    }
    if (L.edgePlating) {
        // The pen straddles the outline and the clip cuts away its outer half, leaving a 1.6 px
        // plated band inside the edge.
        p.setPen(QPen(L.metal.darker(105), 3.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(L.outline);
    }

    // Each via is a metal ring of radius 0.75 around a dark drill of radius 0.32.
    for (const QPointF& v : L.vias) {
        p.setPen(Qt::NoPen);
        p.setBrush(L.metal.darker(112));
        p.drawEllipse(v, 0.75, 0.75);
        p.setBrush(QColor(0x14, 0x16, 0x14));
        p.drawEllipse(v, 0.32, 0.32);
    }

    // Silkscreen outlines; the picture writes every name it shows itself, legibly.
    p.setPen(QPen(QColor(0xE8, 0xEA, 0xE2, 210), 0.35));
    p.setBrush(Qt::NoBrush);
    for (const QRectF& box : L.silkBoxes)
        p.drawRect(box);

    // Each key is a metal ring of radius keyRadius × kKeyRing and width keyRadius × kKeyRingWidth,
    // around a pad of radius 0.34 × keyRadius.
    for (const QPointF& k : L.keys) {
        p.setPen(QPen(L.metal, L.keyRadius * kKeyRingWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(k, L.keyRadius * kKeyRing, L.keyRadius * kKeyRing);
        drawPad(p, k, L.keyRadius * 0.34, L.metal);
    }
    for (const QPointF& c : L.bigPads)
        drawPad(p, c, roundPadRadius(L), L.metal);
    // Drawing order decides what covers what. Parts, connectors, chips and cans come first.
    // Buttons, test pads, pad pairs and screw holes follow and paint over any of them they
    // overlap.
    for (const Part& part : L.parts)
        drawPart(p, part, L.metal);
    for (const Connector& c : L.connectors)
        drawConnector(p, c, L.metal);
    for (const Chip& c : L.chips)
        drawChip(p, c, fonts);
    for (const Can& c : L.cans)
        drawCan(p, c, rng);
    for (const Button& button : L.buttons) {
        const QRectF& s = button.rect;
        p.setPen(Qt::NoPen);
        p.setBrush(L.metal);
        // Four solder tabs sit at fixed offsets from the button's top-left corner, two left of it
        // and two at x + 8, drawn under the body.
        for (const QPointF off : {QPointF(-1, 1), QPointF(-1, 5), QPointF(8, 1), QPointF(8, 5)})
            p.drawRect(QRectF(s.topLeft() + off, QSizeF(1.2, 1.2)));
        p.setBrush(QColor(0xC0, 0xC3, 0xC6));
        p.drawRect(s);
        p.setBrush(QColor(0x30, 0x30, 0x32));
        p.drawEllipse(s.center(), 2.0, 2.0);
    }
    for (const TestPad& pad : L.singles)
        drawPad(p, pad.centre, kTestPadRadius, L.metal);
    for (const PadPair& pair : L.pairs) {
        drawPad(p, pair.a, kPairPadRadius, L.metal);
        drawPad(p, pair.b, kPairPadRadius, L.metal);
    }
    for (const QPointF& c : L.holes) {
        p.setPen(Qt::NoPen);
        p.setBrush(L.metal);
        p.drawEllipse(c, kScrewHoleRadius, kScrewHoleRadius);
        // The white drill is painted inside the metal ring.
        p.setBrush(Qt::white);
        p.drawEllipse(c, 2.3, 2.3);
    }

    // A faint sheen across the lacquer.
    QLinearGradient sheen(QPointF(0, 0), QPointF(w, h));
    sheen.setColorAt(0, QColor(255, 255, 255, 28));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 22));
    p.fillRect(QRectF(0, 0, w, h), sheen);
    // Clipping is switched off so the final edge line is drawn at full width on both sides of the
    // outline.
    p.setClipping(false);
    p.setPen(QPen(L.substrate.darker(160), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(L.outline);
    return img;
}


} // namespace picgen
