// The board picture's sheet: the inset's framing and the lettering of labels.
#include "sheet.h"

#include <algorithm>

namespace picgen {

QRectF insetArea(QPointF centreOnPanel)
{
    const double height = kZoomUnits * kInset.height() / kInset.width();
    QRectF area(centreOnPanel - QPointF(kZoomUnits / 2, height / 2), QSizeF(kZoomUnits, height));
    area.moveLeft(std::clamp(area.left(), 0.0, kBoardPanelSize.width() - area.width()));
    area.moveTop(std::clamp(area.top(), 0.0, kBoardPanelSize.height() - area.height()));
    return area;
}

} // namespace picgen
