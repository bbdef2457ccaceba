// The handset pictures: one per handset slot, at the handsets' size in picture_list.cmake.
#pragma once

#include "fonts.h"
#include "models.h"

#include <QImage>

namespace picgen {

QImage drawHandsetPicture(int slot);

} // namespace picgen
