// The built-in picture set: every picture's encoded bytes, linked into the program.
#pragma once

#include "layout.h"
#include "models.h"
#include "picture_facts.h"

#include <cstddef>
#include <span>

namespace pictures {

// One picture for every slot the model table names.
inline constexpr int kBoardCount = viewer::kBoardSlots;
inline constexpr int kHandsetCount = viewer::kHandsetSlots;
static_assert(kBoardFiles == kBoardCount, "picture_list.cmake names one board picture for each board slot in models.h");
static_assert(kHandsetFiles == kHandsetCount,
              "picture_list.cmake names one handset picture for each handset slot in models.h");

namespace detail {
constexpr int widthOf(viewer::ControlId control) { return viewer::pixels(viewer::layoutOf(control).width); }
constexpr int heightOf(viewer::ControlId control) { return viewer::pixels(viewer::layoutOf(control).height); }
} // namespace detail

// A picture control shows its pictures unscaled and is exactly as large, so the size
// picture_list.cmake gives a file is its control's rectangle in layout.h. (Every board,
// and every handset, has one size: picture_facts.h.)
static_assert(boardFile(0).width == detail::widthOf(viewer::Image1),
              "the board pictures' width in picture_list.cmake is Image1's in layout.h");
static_assert(boardFile(0).height == detail::heightOf(viewer::Image1),
              "the board pictures' height in picture_list.cmake is Image1's in layout.h");
static_assert(handsetFile(0).width == detail::widthOf(viewer::Image2),
              "the handset pictures' width in picture_list.cmake is Image2's in layout.h");
static_assert(handsetFile(0).height == detail::heightOf(viewer::Image2),
              "the handset pictures' height in picture_list.cmake is Image2's in layout.h");
static_assert(frameFile().width == detail::widthOf(viewer::Image3),
              "the frame's width in picture_list.cmake is Image3's in layout.h");
static_assert(frameFile().height == detail::heightOf(viewer::Image3),
              "the frame's height in picture_list.cmake is Image3's in layout.h");
static_assert(bannerFile().width == detail::widthOf(viewer::Image4),
              "the banner's width in picture_list.cmake is Image4's in layout.h");
static_assert(bannerFile().height == detail::heightOf(viewer::Image4),
              "the banner's height in picture_list.cmake is Image4's in layout.h");

using Bytes = std::span<const unsigned char>;

// Each in the format and size of its file's facts (picture_facts.h); a slot outside the
// model table gives no bytes.
Bytes board(int slot);
Bytes handset(int slot);
Bytes frame();
Bytes banner();
Bytes icon();

// Every file above, back to back as the program carries them.
Bytes everything();

} // namespace pictures
