// Slot lookup over the embedded picture files (see CMakeLists.txt for how they get in).
#include "pictures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

// Defined by the generated picture_data.cpp: every file back to back, and an
// (offset, size) pair for each, in the order of picture_list.cmake.
extern "C" const unsigned char sondrik_pictures[] __asm__("sondrik_pictures");
extern "C" const std::uint32_t sondrik_picture_index[] __asm__("sondrik_picture_index");

namespace pictures {
namespace {

constexpr int kFrame = kBoardCount + kHandsetCount;
constexpr int kBanner = kFrame + 1;
constexpr int kIcon = kFrame + 2;
static_assert(kIcon + 1 == SONDRIK_PICTURE_COUNT, "picture_list.cmake and the slot counts disagree");

// Generated from picture_list.cmake, in embedding order.
constexpr std::string_view kFileNames[] = {
#include "picture_names.inc"
};
static_assert(std::size(kFileNames) == SONDRIK_PICTURE_COUNT);

Bytes file(int index)
{
    const auto at = static_cast<std::size_t>(index) * 2;
    return {sondrik_pictures + sondrik_picture_index[at], sondrik_picture_index[at + 1]};
}

} // namespace

Bytes board(int slot)
{
    return slot >= 0 && slot < kBoardCount ? file(slot) : Bytes();
}

Bytes handset(int slot)
{
    return slot >= 0 && slot < kHandsetCount ? file(kBoardCount + slot) : Bytes();
}

Bytes frame()
{
    return file(kFrame);
}

Bytes banner()
{
    return file(kBanner);
}

Bytes icon()
{
    return file(kIcon);
}

Bytes everything()
{
    std::size_t end = 0;
    for (int index = 0; index < SONDRIK_PICTURE_COUNT; ++index)
        end = std::max(end, static_cast<std::size_t>(file(index).data() + file(index).size() - sondrik_pictures));
    return {sondrik_pictures, end};
}

std::string_view fileOf(Bytes picture)
{
    for (int index = 0; index < SONDRIK_PICTURE_COUNT; ++index)
        if (!picture.empty() && file(index).data() == picture.data())
            return kFileNames[index];
    return {};
}

} // namespace pictures
