// The embedded files with the name each has in viewer/pictures and its slot's facts, as
// picture_list.cmake gives them (picture_facts.h).
#pragma once

#include "pictures.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace picture_tests {

using pictures::Format;

struct PictureFile {
    std::string name;
    pictures::Bytes bytes;
    Format format;
    int width;
    int height;
    int colours; // GIF global colour table entries
};

// Test names and failure messages show the file's name, not its bytes.
inline void PrintTo(const PictureFile& p, std::ostream* os)
{
    *os << p.name;
}

// Each slot's bytes as the library hands them out, beside the facts of the file that
// slot should hold.
inline std::vector<PictureFile> allPictures()
{
    std::vector<PictureFile> files;
    auto add = [&](const pictures::FileFacts& f, pictures::Bytes bytes) {
        files.push_back({std::string(f.name), bytes, f.format, f.width, f.height, f.colours});
    };
    for (int slot = 0; slot < pictures::kBoardCount; ++slot)
        add(pictures::boardFile(slot), pictures::board(slot));
    for (int slot = 0; slot < pictures::kHandsetCount; ++slot)
        add(pictures::handsetFile(slot), pictures::handset(slot));
    add(pictures::frameFile(), pictures::frame());
    add(pictures::bannerFile(), pictures::banner());
    add(pictures::iconFile(), pictures::icon());
    return files;
}

// Little- and big-endian reads; out-of-range reads give 0 so a short file fails the
// comparison that follows instead of crashing the test.
inline unsigned le(pictures::Bytes b, std::size_t at, int width)
{
    unsigned v = 0;
    for (int i = width - 1; i >= 0; --i) {
        const std::size_t k = at + static_cast<std::size_t>(i);
        v = (v << 8) | (k < b.size() ? b[k] : 0u);
    }
    return v;
}

inline unsigned be16(pictures::Bytes b, std::size_t at)
{
    return at + 1 < b.size() ? (unsigned{b[at]} << 8) | b[at + 1] : 0u;
}

} // namespace picture_tests
