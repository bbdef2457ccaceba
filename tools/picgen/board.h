// The board pictures: one 450x465 picture per board slot.
#pragma once

#include "fonts.h"
#include "models.h"

#include <QImage>

namespace picgen {

QImage drawBoardPicture(int slot, const Fonts& fonts);

} // namespace picgen
