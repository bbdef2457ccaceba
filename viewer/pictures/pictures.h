// The built-in picture set: every picture's encoded bytes, linked into the program.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace pictures {

inline constexpr int kBoardCount = 31;   // board slots 0..30
inline constexpr int kHandsetCount = 28; // handset slots 0..27

using Bytes = std::span<const unsigned char>;

Bytes board(int slot);   // JPEG or BMP, 450x465
Bytes handset(int slot); // GIF or BMP, 70x93
Bytes frame();           // GIF, 100x109
Bytes banner();          // BMP, 227x42
Bytes icon();            // ICO, 32x32, 16 colours

// Every file above, back to back as the program carries them.
Bytes everything();

// The file in viewer/pictures that a picture above was built from, such as
// "board-07.jpg"; empty for bytes that are not one of them.
std::string_view fileOf(Bytes picture);

} // namespace pictures
