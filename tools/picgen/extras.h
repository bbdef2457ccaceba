// The frame, the banner and the icon.
#pragma once

#include "fonts.h"

#include <QImage>

namespace picgen {

// Each at its file's size in picture_list.cmake.
QImage drawFrame();
QImage drawBanner(const Fonts& fonts);
QImage drawIcon(); // standard 16-colour palette only

} // namespace picgen
