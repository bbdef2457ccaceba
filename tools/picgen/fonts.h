// The two typefaces every picture is lettered in, loaded from fixed files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace picgen {

struct Fonts {
    QString regular; // family names as registered
    QString bold;

    // A pixel-sized font with hinting off, so glyph shapes do not depend on the desktop setup.
    QFont make(double pixelSize, bool isBold) const;
};

// An opaque picture filled with ground, at the 96 dpi the fonts are sized for.
QImage canvas(int width, int height, QColor ground);

// Registers DejaVu Sans and DejaVu Sans Bold from their files; throws if either is missing.
Fonts loadFonts();

} // namespace picgen
