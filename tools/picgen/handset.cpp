// Draws the small handset pictures: the phone seen from the front, open if it folds.
#include "handset.h"

#include "picture_facts.h"
#include "rng.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace picgen {
namespace {

// Every handset picture takes slot 0's file size, so all the handset files share one width and
// height.
constexpr int kWidth = pictures::handsetFile(0).width;
constexpr int kHeight = pictures::handsetFile(0).height;
// Pictures are painted at four times their size and then scaled down, which averages each final
// pixel over 4×4 painted ones.
constexpr int kDetail = 4;

// Paints a phone shell. A faint shadow is offset by (0.7, 0.8) and drawn first so the shell covers
// all of it but a sliver at the bottom right. The shell is then shaded left to right, lighter to
// darker, with a dark 0.5-wide outline.
void body(QPainter& p, const QRectF& r, double radius, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(r.translated(0.7, 0.8), radius, radius);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(0.35, c);
    g.setColorAt(1, c.darker(135));
    p.setBrush(g);
    p.setPen(QPen(c.darker(190), 0.5));
    p.drawRoundedRect(r, radius, radius);
}

// Paints a dark bezel and, 1.4 inside it, a diagonally shaded display with a white status bar
// along its top and a darker soft-key strip along its bottom.
void screen(QPainter& p, const QRectF& r, const QColor& tint, Rng& rng, bool icons = true)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x12, 0x14, 0x18));
    p.drawRoundedRect(r, 1.2, 1.2);
    const QRectF d = r.adjusted(1.4, 1.4, -1.4, -1.4);
    QLinearGradient g(d.topLeft(), d.bottomRight());
    g.setColorAt(0, tint.lighter(150));
    g.setColorAt(1, tint.darker(150));
    p.setBrush(g);
    p.drawRect(d);
    // Status bar, a few icons and a soft-key line.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRect(QRectF(d.left(), d.top(), d.width(), 1.2));
    // The icon count is drawn from rng only when icons are wanted, so a screen without icons
    // leaves the stream one number shorter.
    const int count = icons ? rng.integer(2, 4) : 0;
    // Icons and the gaps between them share one width. For example, a 28-wide display with 3 icons
    // gives s = 28 / 7 = 4, and the icons start at 4, 12 and 20. With no icons the loop is
    // skipped.
    const double s = d.width() / (2 * count + 1);
    for (int i = 0; i < count; ++i)
        p.drawRoundedRect(QRectF(d.left() + s * (2 * i + 1), d.center().y() - s / 2, s, s), 0.5, 0.5);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRect(QRectF(d.left(), d.bottom() - 1.6, d.width(), 1.6));
}

// Lays out a cols × rows grid of keys, each filling one pitch cell, and puts a tiny glyph at each
// key's centre.
void keys(QPainter& p, const QRectF& area, int cols, int rows, const QColor& c, bool flat)
{
    const double pw = area.width() / cols;
    const double ph = area.height() / rows;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Raised keys are inset by 0.6 at the sides and 0.5 at top and bottom, which leaves a
            // gap between them. Flat keys fill their cell exactly, so neighbours touch.
            const QRectF k(area.left() + col * pw + (flat ? 0 : 0.6), area.top() + row * ph + (flat ? 0 : 0.5),
                           pw - (flat ? 0 : 1.2), ph - (flat ? 0 : 1.0));
            if (flat) {
                p.setPen(QPen(c.darker(160), 0.4));
                p.setBrush(c);
                p.drawRect(k);
            } else {
                QLinearGradient g(k.topLeft(), k.bottomLeft());
                g.setColorAt(0, c.lighter(125));
                g.setColorAt(1, c.darker(120));
                p.setPen(QPen(c.darker(170), 0.35));
                p.setBrush(g);
                p.drawRoundedRect(k, ph * 0.35, ph * 0.35);
            }
            p.setPen(Qt::NoPen);
            // The glyph contrasts with the key: it is dark on light keys (HSL lightness above 128)
            // and near-white on dark ones.
            p.setBrush(c.lightness() > 128 ? QColor(0x30, 0x30, 0x34) : QColor(0xF0, 0xF0, 0xF0));
            p.drawRect(QRectF(k.center().x() - 0.45, k.center().y() - 0.6, 0.9, 1.2));
        }
    }
}

// A trim-coloured ring of radius r with a centre button 0.45 as wide in a slightly lighter body
// colour.
void navigation(QPainter& p, QPointF c, double r, const QColor& trim, const QColor& bodyColour)
{
    p.setPen(QPen(trim.darker(150), 0.4));
    p.setBrush(trim);
    p.drawEllipse(c, r, r);
    p.setBrush(bodyColour.lighter(110));
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

// Two soft keys, each 26% of the row's width, sit at the row's two ends. Under them, 1.2 lower and
// at 80% of their size, are a green key on the left and a red one on the right.
void softKeys(QPainter& p, const QRectF& row, const QColor& trim)
{
    p.setPen(QPen(trim.darker(160), 0.35));
    p.setBrush(trim);
    const double w = row.width() * 0.26;
    p.drawRoundedRect(QRectF(row.left(), row.top(), w, row.height()), 1, 1);
    p.drawRoundedRect(QRectF(row.right() - w, row.top(), w, row.height()), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0xA0, 0x44));
    p.drawRoundedRect(QRectF(row.left(), row.bottom() + 1.2, w * 0.8, row.height() * 0.8), 1, 1);
    p.setBrush(QColor(0xC8, 0x30, 0x30));
    p.drawRoundedRect(QRectF(row.right() - w * 0.8, row.bottom() + 1.2, w * 0.8, row.height() * 0.8), 1, 1);
}

void receiverGrille(QPainter& p, QPointF c, double w)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x24));
    p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - 0.7, w, 1.4), 0.7, 0.7);
}

// The dark–light–dark vertical gradient makes the bar look round. A corner radius of half the
// height gives it fully rounded ends.
void hinge(QPainter& p, const QRectF& r, const QColor& c)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.darker(140));
    g.setColorAt(0.45, c.lighter(130));
    g.setColorAt(1, c.darker(150));
    p.setPen(QPen(c.darker(200), 0.4));
    p.setBrush(g);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

// Takes exactly one integer from rng.
QColor screenTint(Rng& rng)
{
    static const QColor tints[] = {QColor(0x40, 0x78, 0xC0), QColor(0x30, 0x8C, 0xA8), QColor(0x58, 0x68, 0xB8),
                                   QColor(0x3C, 0x90, 0x70), QColor(0x68, 0x58, 0xA8)};
    return tints[rng.integer(0, 4)];
}

// A bar phone: the body is centred horizontally and reaches to 2 above the picture's bottom.
void drawBar(QPainter& p, const HandsetSlot& h, Rng& rng, double width, bool slim)
{
    // An antenna lowers the body's top to 8. The stub is drawn before the body, so the body hides
    // its lower part and only its tip shows.
    const double top = h.antenna ? 8 : 2;
    const QRectF r((kWidth - width) / 2, top, width, kHeight - 2 - top);
    if (h.antenna) {
        p.setPen(QPen(h.body.darker(180), 0.4));
        p.setBrush(h.body.darker(130));
        p.drawRoundedRect(QRectF(r.right() - 11, 1.5, 7, 10), 2, 2);
    }
    body(p, r, slim ? 3 : 6, h.body);
    receiverGrille(p, QPointF(r.center().x(), r.top() + 4), width * 0.3);
    const QRectF sc(r.left() + 4, r.top() + 7.5, r.width() - 8, r.height() * (slim ? 0.36 : 0.33));
    screen(p, sc, screenTint(rng), rng);
    // The controls hang off the screen's bottom. The soft-key row ends at navY − 1.5, and the
    // keypad starts at navY + 8 and stops 4 above the body's bottom.
    const double navY = sc.bottom() + 7;
    softKeys(p, QRectF(r.left() + 4, navY - 4.5, r.width() - 8, 3), h.trim);
    navigation(p, QPointF(r.center().x(), navY), 4.2, h.trim, h.body);
    const QRectF pad(r.left() + 4, navY + 8, r.width() - 8, r.bottom() - navY - 12);
    keys(p, pad, 3, 4, h.trim, slim);
}

// A folding phone seen open: a lid 4 narrower than the base above a hinge line at hingeY, and a
// base below it.
void drawFlip(QPainter& p, const HandsetSlot& h, Rng& rng, double width, double radius, bool qwerty, bool razr)
{
    const double hingeY = razr ? 44 : 45;
    const double lidTop = h.antenna ? 6 : 1.5;
    // The lid ends at hingeY − 1 and the base starts at hingeY + 3. The barrel, which covers
    // hingeY − 3 to hingeY + 4, is drawn over that gap.
    const QRectF lid((kWidth - width + 4) / 2, lidTop, width - 4, hingeY - lidTop - 1);
    const QRectF base((kWidth - width) / 2, hingeY + 3, width, kHeight - hingeY - 4.5);
    if (h.antenna) {
        p.setPen(QPen(h.body.darker(180), 0.4));
        p.setBrush(h.body.darker(130));
        p.drawRoundedRect(QRectF(lid.right() - 10, 1, 6, 8), 2, 2);
    }
    body(p, lid, radius, h.body);
    body(p, base, radius, h.body);
    // The hinge barrel spans the base; its knuckles stand out at both ends.
    const QRectF barrel(base.left() + 1, hingeY - 3, base.width() - 2, 7);
    hinge(p, barrel, h.body.darker(115));
    // The two 8-wide knuckles are painted after the barrel so they lie over its ends. They are 1
    // taller and in the brighter body colour.
    hinge(p, QRectF(barrel.left(), barrel.top() - 0.5, 8, barrel.height() + 1), h.body);
    hinge(p, QRectF(barrel.right() - 8, barrel.top() - 0.5, 8, barrel.height() + 1), h.body);
    receiverGrille(p, QPointF(lid.center().x(), lid.top() + 4.2), width * 0.28);
    const QRectF sc(lid.left() + 4, lid.top() + 7.5, lid.width() - 8, lid.height() - 13);
    screen(p, sc, screenTint(rng), rng);

    // One inner area inside the base serves all three keypad styles: a QWERTY grid of 6 × 5 raised
    // keys, an etched flat pad, or a 3 × 4 raised pad.
    const QRectF inner = base.adjusted(3.5, 4.5, -3.5, -4);
    if (qwerty) {
        softKeys(p, QRectF(inner.left(), inner.top(), inner.width(), 2.6), h.trim);
        navigation(p, QPointF(inner.center().x(), inner.top() + 3), 3.2, h.trim, h.body);
        keys(p, QRectF(inner.left(), inner.top() + 9, inner.width(), inner.height() - 9), 6, 5, h.trim, false);
    } else if (razr) {
        // Etched flat keypad with a light line between the keys.
        softKeys(p, QRectF(inner.left(), inner.top(), inner.width(), 3), h.trim);
        navigation(p, QPointF(inner.center().x(), inner.top() + 3.5), 3.8, h.trim, h.body);
        const QRectF pad(inner.left(), inner.top() + 10, inner.width(), inner.height() - 12);
        p.setPen(Qt::NoPen);
        p.setBrush(h.body.darker(150));
        p.drawRect(pad);
        // The flat keys sit 0.5 inside the darker pad. The lighter grid lines drawn next, at
        // thirds across and quarters down, fall on the key boundaries.
        keys(p, pad.adjusted(0.5, 0.5, -0.5, -0.5), 3, 4, h.body.lighter(115), true);
        p.setPen(QPen(h.trim.lighter(140), 0.45));
        for (int c = 1; c < 3; ++c)
            p.drawLine(QPointF(pad.left() + pad.width() * c / 3, pad.top()),
                       QPointF(pad.left() + pad.width() * c / 3, pad.bottom()));
        for (int r = 1; r < 4; ++r)
            p.drawLine(QPointF(pad.left(), pad.top() + pad.height() * r / 4),
                       QPointF(pad.right(), pad.top() + pad.height() * r / 4));
    } else {
        softKeys(p, QRectF(inner.left(), inner.top(), inner.width(), 3), h.trim);
        navigation(p, QPointF(inner.center().x(), inner.top() + 3.5), 4, h.trim, h.body);
        keys(p, QRectF(inner.left(), inner.top() + 11, inner.width(), inner.height() - 11), 3, 4, h.trim, false);
    }
}

// A slider phone pushed open. The back (y 28–91) is drawn first, and its keypad (y 67–88) stays
// visible below the front, which covers y 2–62.
void drawSlider(QPainter& p, const HandsetSlot& h, Rng& rng)
{
    const double width = 44;
    const QRectF back((kWidth - width) / 2, 28, width, 63);
    body(p, back, 5, h.trim.lighter(160));
    keys(p, QRectF(back.left() + 4, back.bottom() - 24, back.width() - 8, 21), 3, 4, h.trim, false);
    const QRectF front((kWidth - width) / 2, 2, width, 60);
    body(p, front, 6, h.body);
    receiverGrille(p, QPointF(front.center().x(), front.top() + 4), 12);
    const QRectF sc(front.left() + 4, front.top() + 7.5, front.width() - 8, 30);
    screen(p, sc, screenTint(rng), rng);
    softKeys(p, QRectF(front.left() + 4, sc.bottom() + 4, front.width() - 8, 3.2), h.trim);
    navigation(p, QPointF(front.center().x(), sc.bottom() + 11), 5, h.trim, h.body);
}

void drawPda(QPainter& p, const HandsetSlot& h, Rng& rng)
{
    // A PDA uses a fixed 56 × 89 body and a screen 64 tall, with no random size.
    const QRectF r(7, 2, 56, 89);
    body(p, r, 6, h.body);
    receiverGrille(p, QPointF(r.center().x(), r.top() + 4), 14);
    const QRectF sc(r.left() + 5, r.top() + 8, r.width() - 10, 64);
    // No status icons here, because the home-screen grid below fills the display.
    screen(p, sc, screenTint(rng), rng, false);
    // Home-screen icons on the touch screen.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // The nine icons step 40 degrees around the hue circle, from 0 to 320.
            p.setBrush(QColor::fromHsv((row * 3 + col) * 40, 120, 230));
            p.drawRoundedRect(QRectF(sc.left() + 6 + col * 14, sc.top() + 22 + row * 12, 7, 7), 1.5, 1.5);
        }
    softKeys(p, QRectF(r.left() + 6, sc.bottom() + 3.5, r.width() - 12, 3), h.trim);
    navigation(p, QPointF(r.center().x(), sc.bottom() + 8), 4, h.trim, h.body);
    p.setPen(QPen(h.trim.darker(150), 0.5));
    p.setBrush(h.trim.lighter(170));
    // The stylus is drawn last and stands 0.5 past the body's right edge.
    p.drawRoundedRect(QRectF(r.right() - 2.5, r.top() + 8, 3, 22), 1, 1); // stylus
}

} // namespace

QImage drawHandsetPicture(int slot)
{
    const HandsetSlot& h = handsetSlots()[static_cast<std::size_t>(slot)];
    // Each slot has its own fixed seed, so a slot's picture comes out the same on every run and
    // differs from the other slots.
    Rng rng(0xC0FFEEu + 104729u * static_cast<std::uint64_t>(slot));
    QImage detail = canvas(kWidth * kDetail, kHeight * kDetail, Qt::white);
    QPainter p(&detail);
    p.setRenderHint(QPainter::Antialiasing);
    // After this scale, all drawing code works in final-picture pixels while painting at four
    // times the resolution.
    p.scale(kDetail, kDetail);
    switch (h.form) {
    // Bar and slim widths are random. The razr, pebble and QWERTY flip forms take fixed widths and
    // corner radii.
    case HandsetForm::Bar: drawBar(p, h, rng, rng.real(40, 46), false); break;
    case HandsetForm::Slim: drawBar(p, h, rng, rng.real(37, 40), true); break;
    case HandsetForm::Flip: drawFlip(p, h, rng, rng.real(42, 48), rng.real(4, 7), false, false); break;
    case HandsetForm::Razr: drawFlip(p, h, rng, 52, 3, false, true); break;
    case HandsetForm::Pebble: drawFlip(p, h, rng, 46, 14, false, false); break;
    case HandsetForm::QwertyFlip: drawFlip(p, h, rng, 50, 5, true, false); break;
    case HandsetForm::Slider: drawSlider(p, h, rng); break;
    case HandsetForm::Pda: drawPda(p, h, rng); break;
    }
    p.end();
    // The smooth scale back to the file size is what softens the edges.
    return detail.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace picgen
