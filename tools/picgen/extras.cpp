// The frame, the banner and the icon.
#include "extras.h"

#include "picture_facts.h"
#include "rng.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace picgen {

QImage drawFrame()
{
    const int width = pictures::frameFile().width;
    const int height = pictures::frameFile().height;
    QImage img = canvas(width, height, Qt::white);
    // The line's outer edge: nothing is drawn beyond it, so the border stays pure white.
    QPainterPath inside;
    inside.addRoundedRect(QRectF(1, 1, width - 2, height - 2), 5.5, 5.5);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(inside);
    p.setBrush(Qt::NoBrush);
    // The line, centred on the second pixel row and column so it sits one pixel inside the
    // edge, softened by a faint halo on its inner side.
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1.0));
    p.drawRoundedRect(QRectF(1.5, 1.5, width - 3, height - 3), 5, 5);
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0, 64), 1.0));
    p.drawRoundedRect(QRectF(2.5, 2.5, width - 5, height - 5), 4, 4);
    p.end();
    // A faint grain (two levels either way) on the line's own pixels: the set keeps every
    // GIF between about 1 and 4 KB, and a perfectly flat line compresses to less.
    Rng rng(0xF4A3E);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int v = qRed(row[x]);
            if (v == 255)
                continue;
            const int grained = std::clamp(v + rng.integer(-2, 2), 0, 254);
            row[x] = qRgb(grained, grained, grained);
        }
    }
    return img;
}

QImage drawBanner(const Fonts& fonts)
{
    const int width = pictures::bannerFile().width;
    const int height = pictures::bannerFile().height;
    QImage img = canvas(width, height, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, width, 0);
    ground.setColorAt(0, QColor(0xD8, 0x22, 0x22));
    ground.setColorAt(1, QColor(0x72, 0x06, 0x0A));
    p.fillRect(img.rect(), ground);
    QLinearGradient top(0, 0, width, 0);
    top.setColorAt(0, QColor(0xF4, 0x86, 0x80));
    top.setColorAt(1, QColor(0xB0, 0x40, 0x40));
    p.fillRect(QRectF(0, 0, width, 2), top);
    p.fillRect(QRectF(0, height - 2, width, 2), QColor(0x3A, 0x00, 0x02));

    const QFont font = fonts.make(25, true);
    p.setFont(font);
    const QRectF textBox(0, 1, width, height - 2);
    p.setPen(QColor(0x40, 0x00, 0x00, 150));
    p.drawText(textBox.translated(1.2, 1.2), Qt::AlignCenter, QStringLiteral("Varnholt"));
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, QStringLiteral("Varnholt"));
    return img;
}

QImage drawIcon()
{
    // Drawn pixel by pixel, without smoothing so every pixel keeps an exact palette colour.
    constexpr int kSize = 32;
    static_assert(pictures::iconFile().width == kSize && pictures::iconFile().height == kSize,
                  "the icon's size in picture_list.cmake is the size its pixels are placed for");
    const QColor maroon(128, 0, 0);
    QImage img = canvas(kSize, kSize, maroon);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, kSize - 1, kSize - 1);
    // A white handset with a maroon screen and three rows of keys.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(10, 5, 10, 19);
    p.drawRect(11, 4, 8, 1);
    p.drawRect(11, 24, 8, 1);
    p.drawRect(17, 1, 2, 3); // antenna
    p.setBrush(maroon);
    p.drawRect(12, 7, 6, 6);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(12 + col * 2, 15 + row * 3, 1, 1);
    return img;
}

} // namespace picgen
