// The board picture itself, before anything is marked on it.
#pragma once

#include "fonts.h"
#include "layout.h"

#include <QImage>

#include <cstdint>

namespace picgen {

// Pixels a board unit in the rendering; the inset enlarges a part of it.
inline constexpr int kRenderScale = 6;

// How far things reach as drawn, in board units: beyond their rectangles (pins, leads,
// shadows) or from their centres. The placement of labels keeps clear of all of it.
inline constexpr double kSmallPartReach = 0.5;
inline constexpr double kChipPinReach = 1.6;
inline constexpr double kConnectorPinReach = 1.2;
inline constexpr double kCanShadowReach = 1.0;
inline constexpr double kButtonLegReach = 2.2;
inline constexpr double kPadShadow = 0.5;
inline constexpr double kScrewHoleRadius = 4.4;
inline constexpr double kKeyRing = 0.86;      // of the key radius, to the middle of the ring
inline constexpr double kKeyRingWidth = 0.22; // of the key radius
inline constexpr double kRoundPadOfKey = 0.42; // round pad radius beside keys, of the key radius

// The radius of the round pads (navigation and sound pads) of a layout.
inline double roundPadRadius(const Layout& L)
{
    return L.keys.empty() ? kSoundPadRadius : L.keyRadius * kRoundPadOfKey;
}

// The board panel (kBoardPanelSize) at kRenderScale, the board centred in it on white.
QImage renderBoard(const Layout& L, const Fonts& fonts, std::uint64_t seed);

} // namespace picgen
