// Slot lookup over the embedded picture files (see CMakeLists.txt for how they get in).
#include "pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Defined by the generated picture_data.cpp: every file back to back, and an
// (offset, size) pair for each, in the order of picture_list.cmake, which kFiles keeps.
extern "C" const unsigned char sondrik_pictures[] __asm__("sondrik_pictures");
extern "C" const std::uint32_t sondrik_picture_index[] __asm__("sondrik_picture_index");

namespace pictures {
namespace {

Bytes file(int index)
{
    const auto at = static_cast<std::size_t>(index) * 2;
    return {sondrik_pictures + sondrik_picture_index[at], sondrik_picture_index[at + 1]};
}

} // namespace

Bytes board(int slot)
{
    return slot >= 0 && slot < kBoardCount ? file(boardIndex(slot)) : Bytes();
}

Bytes handset(int slot)
{
    return slot >= 0 && slot < kHandsetCount ? file(handsetIndex(slot)) : Bytes();
}

Bytes frame()
{
    return file(kFrameIndex);
}

Bytes banner()
{
    return file(kBannerIndex);
}

Bytes icon()
{
    return file(kIconIndex);
}

Bytes everything()
{
    std::size_t end = 0;
    for (int index = 0; index < kFileCount; ++index)
        end = std::max(end, static_cast<std::size_t>(file(index).data() + file(index).size() - sondrik_pictures));
    return {sondrik_pictures, end};
}

} // namespace pictures
