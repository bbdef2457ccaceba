// The fixed sheet every board picture is laid out on, in picture pixels, and the look
// of the labels written on it.
#pragma once

#include "layout.h"
#include "picture_facts.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

namespace picgen {

inline constexpr int kPictureWidth = pictures::boardFile(0).width;
inline constexpr int kPictureHeight = pictures::boardFile(0).height;

inline constexpr QRectF kTitleBox(0, 6, kPictureWidth, 24);
inline constexpr QRectF kBoardPanel(QPointF(8, 34), kBoardPanelSize); // one board unit a pixel
inline constexpr QRectF kInset(242, 36, 198, 184);   // the enlarged area, inside its frame
inline constexpr double kInsetFrameWidth = 2;        // drawn just outside kInset
inline constexpr QRectF kStepsBox(240, 230, 206, 214);
inline constexpr QRectF kFooterBox(4, kPictureHeight - 17, kPictureWidth - 8, 14);

// The inset shows this many board units across, so a board unit is kZoom pixels in it.
inline constexpr double kZoomUnits = 42;
inline constexpr double kZoom = kInset.width() / kZoomUnits;

// Every step is set at this size on every board, nine steps or eight.
inline constexpr double kStepPixelSize = 11;

// The ring round a marked lone pad, and the square round each pad of a marked pair, in
// board units from the pad's centre to the middle of the line.
inline constexpr double kRingRadius = 2.2;
inline constexpr double kPairSquareHalf = 2.1;
inline constexpr double kMarkLineWidth = 2.2; // pixels

// What a label looks like: bold letters of one size, centred on a plate.
struct LabelLook {
    double pixelSize;
    QColor ink;
    QColor plate;
    QColor border; // invalid for none
};

// The marked point's tag ("Flash point", "Point A") and a pressed button's ("S1").
inline const LabelLook kTagLook{13, QColor(0xA8, 0x08, 0x08), Qt::white, QColor(0xD0, 0x10, 0x10)};
// A test pad's name in the inset, the marked pad's and its neighbours' alike.
inline const LabelLook kNameLook{13, QColor(0x10, 0x10, 0x10), Qt::white, QColor(0x50, 0x50, 0x50)};

inline constexpr double kLabelPadX = 4; // plate beyond the letters, each side
inline constexpr double kLabelPadY = 4; // plate above the capitals and below the baseline

// The part of the board panel (in panel units) that the inset enlarges when the marked
// place is centred on the given point: as near centred as the panel allows.
QRectF insetArea(QPointF centreOnPanel);

} // namespace picgen
