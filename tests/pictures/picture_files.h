// The 62 embedded files with the name each has in viewer/pictures and its slot's facts.
#pragma once

#include "pictures.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace picture_tests {

enum class Format { Jpeg, Gif, Bmp, Ico };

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

inline std::string twoDigits(int n)
{
    std::string digits = std::to_string(n);
    if (n < 10)
        digits.insert(0, 1, '0');
    return digits;
}

inline std::vector<PictureFile> allPictures()
{
    std::vector<PictureFile> files;
    for (int slot = 0; slot < pictures::kBoardCount; ++slot) {
        const bool bmp = slot == 22 || slot == 28;
        files.push_back({"board-" + twoDigits(slot) + (bmp ? ".bmp" : ".jpg"), pictures::board(slot),
                         bmp ? Format::Bmp : Format::Jpeg, 450, 465, 0});
    }
    for (int slot = 0; slot < pictures::kHandsetCount; ++slot) {
        const bool bmp = slot == 23;
        files.push_back({"handset-" + twoDigits(slot) + (bmp ? ".bmp" : ".gif"), pictures::handset(slot),
                         bmp ? Format::Bmp : Format::Gif, 70, 93, slot == 10 || slot == 15 ? 128 : 64});
    }
    files.push_back({"frame.gif", pictures::frame(), Format::Gif, 100, 109, 128});
    files.push_back({"banner.bmp", pictures::banner(), Format::Bmp, 227, 42, 0});
    files.push_back({"icon.ico", pictures::icon(), Format::Ico, 32, 32, 0});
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
