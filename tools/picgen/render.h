// The board picture itself, before anything is marked on it.
#pragma once

#include "fonts.h"
#include "layout.h"

#include <QImage>

#include <cstdint>

namespace picgen {

// Pixels a board unit in the rendering; the inset enlarges a part of it.
inline constexpr int kRenderScale = 6;

// The board panel (kBoardPanelSize) at kRenderScale, the board centred in it on white.
QImage renderBoard(const Layout& L, const Fonts& fonts, std::uint64_t seed);

} // namespace picgen
