// Draws a board picture: the handset's main board, the marked flash-mode point shown
// enlarged, and the steps that put the handset into flash mode.
#include "board.h"

#include "rng.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace picgen {
namespace {

// Picture geometry, in picture pixels.
constexpr int kWidth = 450;
constexpr int kHeight = 465;
const QRectF kBoardPanel(8, 34, 220, 410);   // the whole board, one board unit a pixel
const QRectF kInset(242, 36, 198, 184);      // the enlarged marked area, inside its frame
const QRectF kSteps(240, 230, 204, 214);
constexpr double kZoomUnits = 42;              // board units across the enlarged area
constexpr int kDetail = 6;                     // render scale of the board before reduction

const QColor kRed(0xD0, 0x10, 0x10);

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

    bool free(const QRectF& r, double margin) const
    {
        const QRectF m = r.adjusted(-margin, -margin, margin, margin);
        const int x0 = static_cast<int>(std::floor(m.left()));
        const int y0 = static_cast<int>(std::floor(m.top()));
        const int x1 = static_cast<int>(std::ceil(m.right()));
        const int y1 = static_cast<int>(std::ceil(m.bottom()));
        if (x0 < 0 || y0 < 0 || x1 > w_ || y1 > h_)
            return false;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (taken_[index(x, y)] != 0)
                    return false;
        return true;
    }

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

    int w_;
    int h_;
    std::vector<unsigned char> taken_;
};

QRectF around(QPointF c, double half) { return {c.x() - half, c.y() - half, 2 * half, 2 * half}; }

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

QPainterPath boardOutline(Rng& rng, BoardForm form, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, w, h), rng.real(5, 12), rng.real(5, 12));
    QPainterPath cut;
    switch (form) {
    case BoardForm::Bar:
    case BoardForm::Slim: {
        const double nw = w * rng.real(0.24, 0.38);
        const double nh = rng.real(16, 30);
        cut.addRect(rng.chance(0.5) ? QRectF(-1, -1, nw + 1, nh + 1) : QRectF(w - nw, -1, nw + 1, nh + 1));
        break;
    }
    case BoardForm::Flip:
    case BoardForm::Wide: {
        const double nw = rng.real(34, 52);
        const double nh = rng.real(7, 13);
        cut.addRoundedRect(QRectF(rng.real(0.25, 0.55) * w, -3, nw, nh + 3), 3, 3);
        break;
    }
    case BoardForm::Pda:
        cut.addRect(QRectF(w - rng.real(30, 44), h - rng.real(14, 24), 50, 50));
        break;
    }
    // Side key cut-outs.
    const int sides = rng.integer(1, 3);
    for (int i = 0; i < sides; ++i) {
        const double len = rng.real(16, 34);
        const double depth = rng.real(2.5, 4.5);
        const double y = rng.real(0.2, 0.7) * h;
        cut.addRect(rng.chance(0.5) ? QRectF(-1, y, depth + 1, len) : QRectF(w - depth, y, depth + 1, len));
    }
    return outline.subtracted(cut);
}

// Cans cover most of the component area, in one of a few arrangements.
void placeCans(Rng& rng, Layout& L, Occupancy& occ, QRectF area)
{
    const double gap = rng.real(7, 13);
    std::vector<QRectF> rects;
    const int arrangement = rng.integer(0, 2);
    if (arrangement == 0) {
        const double split = area.height() * rng.real(0.38, 0.55);
        rects.push_back(QRectF(area.left(), area.top(), area.width() * rng.real(0.72, 1.0), split));
        rects.push_back(QRectF(area.right() - area.width() * rng.real(0.55, 0.9), area.top() + split + gap,
                               0, area.height() - split - gap));
        rects.back().setRight(area.right());
    } else if (arrangement == 1) {
        const double split = area.width() * rng.real(0.42, 0.6);
        const double top = area.height() * rng.real(0.42, 0.58);
        rects.push_back(QRectF(area.left(), area.top(), split - gap / 2, top));
        rects.push_back(QRectF(area.left() + split + gap / 2, area.top(), area.width() - split - gap / 2,
                               top * rng.real(0.7, 1.0)));
        rects.push_back(QRectF(area.left() + area.width() * rng.real(0.0, 0.25), area.top() + top + gap,
                               area.width() * rng.real(0.55, 0.75), (area.height() - top - gap) * rng.real(0.6, 0.9)));
    } else {
        const double big = area.height() * rng.real(0.5, 0.68);
        rects.push_back(QRectF(area.left() + area.width() * rng.real(0, 0.12), area.top(),
                               area.width() * rng.real(0.75, 0.88), big));
        rects.push_back(QRectF(area.left(), area.top() + big + gap, area.width() * rng.real(0.38, 0.5),
                               (area.height() - big - gap) * rng.real(0.7, 1.0)));
    }
    for (QRectF r : rects) {
        // Shrink a little at random so the arrangement is not a grid.
        r.adjust(rng.real(0, 6), rng.real(0, 5), -rng.real(0, 6), -rng.real(0, 5));
        if (r.width() < 26 || r.height() < 22)
            continue;
        for (int tries = 0; tries < 12 && !occ.free(r, 0); ++tries)
            r.adjust(2, 2, -2, -2);
        if (!occ.free(r, 0) || r.width() < 20 || r.height() < 18)
            continue;
        L.cans.push_back({r, rng.chance(0.5) ? rng.real(3, 8) : 0.0, rng.integer(0, 2)});
        occ.take(r, 2.5);
    }
}

bool placeRect(Rng& rng, Occupancy& occ, QRectF area, QSizeF size, double margin, QRectF& out, int tries = 300)
{
    for (int i = 0; i < tries; ++i) {
        const QRectF r(rng.real(area.left(), area.right() - size.width()),
                       rng.real(area.top(), area.bottom() - size.height()), size.width(), size.height());
        if (occ.free(r, margin)) {
            out = r;
            return true;
        }
    }
    return false;
}

Layout makeLayout(int layoutSlot, BoardForm form)
{
    Rng rng(0x5A17E0u + 7919u * static_cast<std::uint64_t>(layoutSlot));
    Layout L;
    switch (form) {
    case BoardForm::Bar: L.size = QSizeF(rng.real(160, 178), rng.real(390, 404)); break;
    case BoardForm::Slim: L.size = QSizeF(rng.real(138, 150), rng.real(396, 406)); break;
    case BoardForm::Flip: L.size = QSizeF(rng.real(172, 200), rng.real(318, 356)); break;
    case BoardForm::Wide: L.size = QSizeF(rng.real(204, 214), rng.real(272, 300)); break;
    case BoardForm::Pda: L.size = QSizeF(rng.real(186, 204), rng.real(340, 372)); break;
    }
    L.size = QSizeF(std::round(L.size.width()), std::round(L.size.height()));
    L.origin = QPointF(std::round((kBoardPanel.width() - L.size.width()) / 2),
                       std::round((kBoardPanel.height() - L.size.height()) / 2));
    L.outline = boardOutline(rng, form, L.size);
    L.substrate = substrateFor(rng);
    L.metal = rng.chance(0.7) ? QColor(0xC8, 0xA4, 0x4C) : QColor(0xA8, 0xAA, 0xA6);
    L.edgePlating = rng.chance(0.6);

    const double w = L.size.width();
    const double h = L.size.height();
    Occupancy occ(L.outline, L.size);
    // Keep a border free all round, and leave the notch areas alone.
    occ.take(QRectF(0, 0, w, 4));
    occ.take(QRectF(0, h - 4, w, 4));
    occ.take(QRectF(0, 0, 4, h));
    occ.take(QRectF(w - 4, 0, 4, h));

    // Traces first: they run under everything.
    const int traceCount = rng.integer(60, 90);
    for (int i = 0; i < traceCount; ++i) {
        Trace t;
        t.width = rng.real(0.5, 1.3);
        QPointF p(rng.real(6, w - 6), rng.real(6, h - 6));
        t.points.push_back(p);
        int dir = rng.integer(0, 7);
        const int segments = rng.integer(2, 5);
        for (int s = 0; s < segments; ++s) {
            const double len = rng.real(8, 55);
            const double a = dir * std::numbers::pi / 4;
            p += QPointF(std::cos(a) * len, std::sin(a) * len);
            t.points.push_back(p);
            dir = (dir + (rng.chance(0.5) ? 1 : 7)) % 8;
        }
        L.traces.push_back(std::move(t));
    }

    // Screw holes near the corners.
    const QPointF holeSpots[] = {{9, 9}, {w - 9, 9}, {9, h - 9}, {w - 9, h - 9}, {9, h * 0.5}, {w - 9, h * 0.5}};
    for (const QPointF& spot : holeSpots) {
        for (double dy = 0; dy < 40; dy += 6) {
            const QPointF c = spot + QPointF(0, spot.y() > h / 2 ? -dy : dy);
            if (occ.free(around(c, 5.5), 0) && rng.chance(0.8)) {
                L.holes.push_back(c);
                occ.take(around(c, 5.5), 1.5);
                break;
            }
        }
    }

    // Bottom edge: the system connector and the battery contacts.
    {
        const double cw = rng.real(38, 48);
        const QRectF sys((w - cw) / 2 + rng.real(-20, 20), h - 12, cw, 11);
        L.connectors.push_back({sys, ConnectorKind::System, false});
        occ.take(sys, 2);
        const bool left = rng.chance(0.5);
        const int n = rng.integer(3, 4);
        const double bx = left ? sys.left() - 10 - n * 9.0 : sys.right() + 10;
        for (int i = 0; i < n; ++i) {
            const QRectF pad(bx + i * 9.0, h - 24, 6.5, 13);
            if (occ.free(pad, 0.5)) {
                L.connectors.push_back({pad, ConnectorKind::Battery, true});
                occ.take(pad, 1.5);
            }
        }
    }

    bool keypad = false;
    switch (form) {
    case BoardForm::Bar:
    case BoardForm::Slim: keypad = rng.chance(0.75); break;
    case BoardForm::Flip: keypad = rng.chance(0.45); break;
    case BoardForm::Wide: keypad = true; break;
    case BoardForm::Pda: keypad = false; break;
    }
    double componentBottom = h - 32;
    if (keypad) {
        const double top = h * (form == BoardForm::Wide ? rng.real(0.44, 0.5) : rng.real(0.56, 0.62));
        const QRectF area(12, top, w - 24, h - 34 - top);
        componentBottom = top - 6;
        const double pitchX = area.width() / 3;
        const double pitchY = area.height() / 5.2;
        L.keyRadius = std::min(pitchX, pitchY) * rng.real(0.36, 0.42);
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                QPointF c(area.left() + pitchX * (col + 0.5), area.top() + pitchY * (row + 0.6));
                if (row == 0 && col == 1)
                    continue; // navigation ring instead
                L.keys.push_back(c);
            }
        }
        occ.take(area, 1);
        // Navigation ring made of four pads round a centre pad.
        const QPointF nav(area.left() + pitchX * 1.5, area.top() + pitchY * 0.6);
        const double d = L.keyRadius * 1.05;
        for (const QPointF off : {QPointF(0, -d), QPointF(0, d), QPointF(-d, 0), QPointF(d, 0), QPointF(0, 0)})
            L.bigPads.push_back(nav + off);
    }

    const double topClear = form == BoardForm::Bar || form == BoardForm::Slim ? 34 : 16;
    const QRectF componentArea(9, topClear, w - 18, componentBottom - topClear);
    placeCans(rng, L, occ, componentArea);

    // Flex or board-to-board connectors.
    if (form == BoardForm::Flip || form == BoardForm::Wide) {
        QRectF r;
        if (placeRect(rng, occ, QRectF(10, 6, w - 20, 22), QSizeF(rng.real(32, 44), 8), 1.5, r))
            L.connectors.push_back({r, ConnectorKind::Flex, false}), occ.take(r, 2);
    }
    for (int i = rng.integer(1, 2); i > 0; --i) {
        const bool vertical = rng.chance(0.4);
        const double len = rng.real(24, 38);
        const QSizeF sz = vertical ? QSizeF(7, len) : QSizeF(len, 7);
        QRectF r;
        if (placeRect(rng, occ, QRectF(6, 6, w - 12, h - 12), sz, 3, r))
            L.connectors.push_back({r, ConnectorKind::BoardToBoard, vertical}), occ.take(r, 2);
    }
    if (!keypad && rng.chance(0.6)) {
        QRectF r;
        if (placeRect(rng, occ, QRectF(6, 6, w - 12, h - 12), QSizeF(34, 26), 3, r))
            L.connectors.push_back({r, ConnectorKind::Sim, false}), occ.take(r, 2);
    }

    // Chips in the space the cans left.
    const int chipCount = rng.integer(3, form == BoardForm::Pda ? 7 : 5);
    for (int i = 0; i < chipCount; ++i) {
        const double s = rng.real(10, 24);
        const QSizeF sz(s * rng.real(0.8, 1.25), s);
        QRectF r;
        if (placeRect(rng, occ, QRectF(6, 6, w - 12, h - 12), sz, 3.5, r)) {
            const bool leaded = rng.chance(0.45);
            L.chips.push_back({r, leaded, code(rng, 2, 3) + "\n" + code(rng, 1, 4)});
            occ.take(r, leaded ? 3.5 : 2);
            L.silkBoxes.push_back(r.adjusted(-2.2, -2.2, 2.2, 2.2));
            L.silk.push_back({QPointF(r.left() - 1, r.top() - 3.2), QString("U%1").arg(rng.integer(100, 999))});
        }
    }
    // Round pads for the speaker, vibrator and microphone.
    for (int i = 0; i < 2; ++i) {
        QRectF r;
        if (placeRect(rng, occ, QRectF(6, 6, w - 12, h - 12), QSizeF(14, 6), 2, r)) {
            L.bigPads.push_back(QPointF(r.left() + 3, r.center().y()));
            L.bigPads.push_back(QPointF(r.right() - 3, r.center().y()));
            occ.take(r, 1);
        }
    }

    // Test pads, lone and in twos, kept clear of the edge so their enlarged view shows board.
    const QRectF padArea(14, 14, w - 28, h - 40);
    for (int i = 0, placed = 0; i < 400 && placed < 9; ++i) {
        const QPointF c(rng.real(padArea.left(), padArea.right()), rng.real(padArea.top(), padArea.bottom()));
        if (occ.free(around(c, 1.8), 3.5)) {
            L.singles.push_back(c);
            occ.take(around(c, 1.8), 2.5);
            L.silk.push_back({c + QPointF(2.6, -2.2), QString("TP%1").arg(rng.integer(1, 60))});
            ++placed;
        }
    }
    for (int i = 0, placed = 0; i < 400 && placed < 4; ++i) {
        const QPointF c(rng.real(padArea.left(), padArea.right()), rng.real(padArea.top(), padArea.bottom()));
        const double a = rng.integer(0, 3) * std::numbers::pi / 4;
        const double d = rng.real(3.5, 5.5);
        const QPointF off(std::cos(a) * d, std::sin(a) * d);
        const QRectF span = QRectF(c - off, c + off).normalized().adjusted(-1.8, -1.8, 1.8, 1.8);
        if (occ.free(span, 3.5)) {
            L.pairs.push_back({c - off, c + off});
            occ.take(span, 2.5);
            ++placed;
        }
    }
    if (form == BoardForm::Pda) {
        for (int i = 0; i < 2; ++i) {
            QRectF r;
            if (placeRect(rng, occ, QRectF(10, 10, w - 20, h - 40), QSizeF(7, 7), 4, r, 1000)) {
                L.switches.push_back(r);
                occ.take(r, 3);
            }
        }
    }

    // Small parts: clustered along chips and cans, then scattered.
    auto addPart = [&](QPointF c) {
        const double pick = rng.unit();
        PartKind kind = PartKind::Capacitor;
        QSizeF sz(2.0, 1.0);
        if (pick < 0.45) {
            kind = PartKind::Capacitor;
            sz = rng.chance(0.7) ? QSizeF(2.0, 1.0) : QSizeF(3.2, 1.6);
        } else if (pick < 0.8) {
            kind = PartKind::Resistor;
            sz = rng.chance(0.75) ? QSizeF(2.0, 1.0) : QSizeF(3.2, 1.6);
        } else if (pick < 0.88) {
            kind = PartKind::Tantalum;
            sz = QSizeF(3.5, 2.8);
        } else if (pick < 0.95) {
            kind = PartKind::Transistor;
            sz = QSizeF(3.0, 2.6);
        } else {
            kind = PartKind::Coil;
            sz = QSizeF(4.0, 4.0);
        }
        const bool vertical = rng.chance(0.45);
        if (vertical)
            sz.transpose();
        const QRectF r(c.x() - sz.width() / 2, c.y() - sz.height() / 2, sz.width(), sz.height());
        if (occ.free(r, 0.6)) {
            L.parts.push_back({r, kind, vertical, rng.integer(0, 3)});
            occ.take(r, 0.5);
        }
    };
    std::vector<QRectF> anchors;
    for (const Can& c : L.cans)
        anchors.push_back(c.rect);
    for (const Chip& c : L.chips)
        anchors.push_back(c.rect);
    for (const QRectF& a : anchors) {
        const int n = rng.integer(160, 260);
        for (int i = 0; i < n; ++i) {
            const int side = rng.integer(0, 3);
            const double off = rng.real(3.0, 16);
            QPointF c;
            switch (side) {
            case 0: c = QPointF(rng.real(a.left(), a.right()), a.top() - off); break;
            case 1: c = QPointF(rng.real(a.left(), a.right()), a.bottom() + off); break;
            case 2: c = QPointF(a.left() - off, rng.real(a.top(), a.bottom())); break;
            default: c = QPointF(a.right() + off, rng.real(a.top(), a.bottom())); break;
            }
            addPart(c);
        }
    }
    for (int i = 0; i < 1400; ++i)
        addPart(QPointF(rng.real(5, w - 5), rng.real(5, h - 5)));

    for (int i = 0; i < 420; ++i) {
        const QPointF c(rng.real(5, w - 5), rng.real(5, h - 5));
        if (occ.free(around(c, 0.8), 0.3))
            L.vias.push_back(c);
    }
    for (const Connector& c : L.connectors)
        if (c.kind == ConnectorKind::BoardToBoard || c.kind == ConnectorKind::Flex)
            L.silk.push_back({QPointF(c.rect.left(), c.rect.top() - 2.2), QString("J%1").arg(rng.integer(1, 99))});
    return L;
}

// ---- drawing the board, in board units ----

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
    const double sx = (r.width() - 3.6) / r.width();
    const double sy = (r.height() - 3.6) / r.height();
    QTransform t;
    t.translate(r.center().x(), r.center().y());
    t.scale(sx, sy);
    t.translate(-r.center().x(), -r.center().y());
    p.drawPath(t.map(inner));
    const QRectF flat(r.center().x() - std::min(10.0, r.width() / 5), r.center().y() - std::min(8.0, r.height() / 5),
                      std::min(20.0, r.width() / 2.5), std::min(16.0, r.height() / 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCF, 0xD3, 0xD6));
    p.drawRoundedRect(flat, 1, 1);
    p.setBrush(QColor(0x9A, 0x9F, 0xA4));
    // Vent holes.
    if (can.vents > 0) {
        const double pitch = rng.real(4.2, 6.0);
        const double hole = rng.real(0.55, 0.85);
        for (double y = r.top() + 4; y < r.bottom() - 3; y += pitch) {
            const bool bandRow = can.vents == 2 || y < r.top() + 4 + pitch * 2 || y > r.bottom() - 3 - pitch * 2;
            if (!bandRow)
                continue;
            for (double x = r.left() + 4; x < r.right() - 3; x += pitch) {
                if (flat.adjusted(-1.5, -1.5, 1.5, 1.5).contains(QPointF(x, y)))
                    continue;
                p.setBrush(QColor(0x4C, 0x52, 0x57));
                p.drawEllipse(QPointF(x, y), hole, hole);
            }
        }
    }
    // Stamped stiffening dimples.
    p.setBrush(QColor(0xE6, 0xE8, 0xEA));
    for (const QPointF c : {r.topLeft() + QPointF(3.2, 3.2), r.bottomRight() - QPointF(3.2, 3.2)})
        p.drawEllipse(c, 1.1, 1.1);
}

void drawChip(QPainter& p, const Chip& chip, const Fonts& fonts)
{
    const QRectF r = chip.rect;
    p.setPen(Qt::NoPen);
    if (chip.leaded) {
        p.setBrush(QColor(0xB9, 0xBA, 0xB4));
        const double pitch = 1.25;
        for (double x = r.left() + 1.2; x < r.right() - 0.8; x += pitch) {
            p.drawRect(QRectF(x, r.top() - 1.6, 0.55, 1.8));
            p.drawRect(QRectF(x, r.bottom() - 0.2, 0.55, 1.8));
        }
        for (double y = r.top() + 1.2; y < r.bottom() - 0.8; y += pitch) {
            p.drawRect(QRectF(r.left() - 1.6, y, 1.8, 0.55));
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
    p.drawEllipse(r.topLeft() + QPointF(1.8, 1.8), 0.7, 0.7);
    // Laser marking.
    const double size = std::clamp(r.width() / 6.5, 1.6, 3.0);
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
        const double end = (part.vertical ? r.height() : r.width()) * 0.26;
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
        if (c.vertical) {
            for (double y = r.top() + 1; y < r.bottom() - 0.8; y += pitch) {
                p.drawRect(QRectF(r.left() - 1.2, y, 1.6, 0.45));
                p.drawRect(QRectF(r.right() - 0.4, y, 1.6, 0.45));
            }
        } else {
            for (double x = r.left() + 1; x < r.right() - 0.8; x += pitch) {
                p.drawRect(QRectF(x, r.top() - 1.2, 0.45, 1.6));
                p.drawRect(QRectF(x, r.bottom() - 0.4, 0.45, 1.6));
            }
        }
        p.setBrush(flex ? QColor(0xEA, 0xE2, 0xCC) : QColor(0x2C, 0x2D, 0x30));
        p.drawRect(r);
        p.setBrush(flex ? QColor(0x7A, 0x58, 0x2E) : QColor(0x18, 0x18, 0x1A));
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
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c, r + 0.5, r + 0.5);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, metal.lighter(125));
    g.setColorAt(1, metal.darker(108));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// The board alone, drawn at kDetail pixels a board unit over the whole board panel.
QImage renderBoard(const Layout& L, const Fonts& fonts, std::uint64_t seed)
{
    Rng rng(seed);
    QImage img = canvas(static_cast<int>(kBoardPanel.width()) * kDetail,
                        static_cast<int>(kBoardPanel.height()) * kDetail, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kDetail, kDetail);
    p.translate(L.origin);

    const double w = L.size.width();
    const double h = L.size.height();
    p.fillPath(L.outline.translated(0.6, 0.8), QColor(0, 0, 0, 45));
    p.setClipPath(L.outline);
    p.fillRect(QRectF(0, 0, w, h), L.substrate);

    // Mottled solder mask over the glass weave.
    {
        const int nw = static_cast<int>(w) * 2;
        const int nh = static_cast<int>(h) * 2;
        QImage noise(nw, nh, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < nh; ++y) {
            auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < nw; ++x) {
                const double weave = std::sin(x * 0.9) * std::sin(y * 0.9);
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
        p.setPen(QPen(L.metal.darker(105), 3.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(L.outline);
    }

    for (const QPointF& v : L.vias) {
        p.setPen(Qt::NoPen);
        p.setBrush(L.metal.darker(112));
        p.drawEllipse(v, 0.75, 0.75);
        p.setBrush(QColor(0x14, 0x16, 0x14));
        p.drawEllipse(v, 0.32, 0.32);
    }

    // Silkscreen.
    const QColor silk(0xE8, 0xEA, 0xE2, 210);
    p.setPen(QPen(silk, 0.35));
    p.setBrush(Qt::NoBrush);
    for (const QRectF& box : L.silkBoxes)
        p.drawRect(box);
    p.setFont(fonts.make(2.3, false));
    for (const Label& label : L.silk)
        p.drawText(label.at, label.text);

    for (const QPointF& k : L.keys) {
        p.setPen(QPen(L.metal, L.keyRadius * 0.22));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(k, L.keyRadius * 0.86, L.keyRadius * 0.86);
        drawPad(p, k, L.keyRadius * 0.34, L.metal);
    }
    for (const QPointF& c : L.bigPads)
        drawPad(p, c, L.keys.empty() ? 2.4 : L.keyRadius * 0.42, L.metal);
    for (const Part& part : L.parts)
        drawPart(p, part, L.metal);
    for (const Connector& c : L.connectors)
        drawConnector(p, c, L.metal);
    for (const Chip& c : L.chips)
        drawChip(p, c, fonts);
    for (const Can& c : L.cans)
        drawCan(p, c, rng);
    for (const QRectF& s : L.switches) {
        p.setPen(Qt::NoPen);
        p.setBrush(L.metal);
        for (const QPointF off : {QPointF(-1, 1), QPointF(-1, 5), QPointF(8, 1), QPointF(8, 5)})
            p.drawRect(QRectF(s.topLeft() + off, QSizeF(1.2, 1.2)));
        p.setBrush(QColor(0xC0, 0xC3, 0xC6));
        p.drawRect(s);
        p.setBrush(QColor(0x30, 0x30, 0x32));
        p.drawEllipse(s.center(), 2.0, 2.0);
    }
    for (const QPointF& c : L.singles)
        drawPad(p, c, 1.6, L.metal);
    for (const auto& [a, b] : L.pairs) {
        drawPad(p, a, 1.4, L.metal);
        drawPad(p, b, 1.4, L.metal);
    }
    for (const QPointF& c : L.holes) {
        p.setPen(Qt::NoPen);
        p.setBrush(L.metal);
        p.drawEllipse(c, 4.4, 4.4);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 2.3, 2.3);
    }

    // A faint sheen across the lacquer.
    QLinearGradient sheen(QPointF(0, 0), QPointF(w, h));
    sheen.setColorAt(0, QColor(255, 255, 255, 28));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, 22));
    p.fillRect(QRectF(0, 0, w, h), sheen);
    p.setClipping(false);
    p.setPen(QPen(L.substrate.darker(160), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(L.outline);
    return img;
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

    // Where the point is: the first candidate on the first view, on the second view the
    // candidate farthest from the first view's.
    std::vector<QPointF> points;
    if (s.view == 0) {
        if (s.pair) {
            if (L.pairs.empty())
                throw std::runtime_error("no pad pair to mark");
            points = {L.pairs[0].first, L.pairs[0].second};
        } else {
            if (L.singles.empty())
                throw std::runtime_error("no test pad to mark");
            points = {L.singles[0]};
        }
    } else {
        const QPointF first = L.singles.at(0);
        auto dist = [&](QPointF q) { return std::hypot(q.x() - first.x(), q.y() - first.y()); };
        if (s.pair) {
            auto best = std::max_element(L.pairs.begin(), L.pairs.end(), [&](const auto& a, const auto& b) {
                return dist(a.first) < dist(b.first);
            });
            points = {best->first, best->second};
        } else {
            points = {*std::max_element(L.singles.begin() + 1, L.singles.end(),
                                        [&](QPointF a, QPointF b) { return dist(a) < dist(b); })};
        }
    }
    QPointF centre;
    for (const QPointF& q : points)
        centre += q / static_cast<double>(points.size());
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
    const QRectF source(area.left() * kDetail, area.top() * kDetail, area.width() * kDetail, area.height() * kDetail);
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
