// The handset pictures: one 70x93 picture per handset slot.
#pragma once

#include "fonts.h"
#include "models.h"

#include <QImage>

namespace picgen {

QImage drawHandsetPicture(int slot);

} // namespace picgen
