// The frame, the banner and the icon.
#pragma once

#include "fonts.h"

#include <QImage>

namespace picgen {

QImage drawFrame();                     // 100x109
QImage drawBanner(const Fonts& fonts);  // 227x42
QImage drawIcon();                      // 32x32, standard 16-colour palette only

} // namespace picgen
