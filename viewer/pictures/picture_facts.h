// What every built-in picture file must be, as picture_list.cmake says and the build's
// check holds each file to: its name, format, size and colour count. The viewer, the
// generator and the tests read these facts here instead of writing them down again.
// Toolkit-free and free of the viewer's headers, so the generator can include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace pictures {

enum class Format : std::uint8_t { Jpeg, Gif, Bmp, Ico };

struct FileFacts {
    std::string_view name; // in viewer/pictures
    Format format;
    int width;  // pixels
    int height; // pixels
    int colours; // entries of a GIF's global colour table; 0 for the other formats
};

// In embedding order, written by viewer/pictures/CMakeLists.txt from picture_list.cmake.
inline constexpr FileFacts kFiles[] = {
#include "picture_facts.inc"
};
inline constexpr int kFileCount = static_cast<int>(std::size(kFiles));

namespace detail {

constexpr bool startsWith(std::string_view name, std::string_view prefix)
{
    return name.substr(0, prefix.size()) == prefix;
}

constexpr int countStarting(std::string_view prefix)
{
    int count = 0;
    for (const FileFacts& file : kFiles)
        count += startsWith(file.name, prefix) ? 1 : 0;
    return count;
}

} // namespace detail

inline constexpr int kBoardFiles = detail::countStarting("board-");
inline constexpr int kHandsetFiles = detail::countStarting("handset-");

// The order is boards by slot, handsets by slot, then the frame, the banner and the icon.
constexpr int boardIndex(int slot) { return slot; }
constexpr int handsetIndex(int slot) { return kBoardFiles + slot; }
inline constexpr int kFrameIndex = kBoardFiles + kHandsetFiles;
inline constexpr int kBannerIndex = kFrameIndex + 1;
inline constexpr int kIconIndex = kFrameIndex + 2;

constexpr const FileFacts& boardFile(int slot) { return kFiles[boardIndex(slot)]; }
constexpr const FileFacts& handsetFile(int slot) { return kFiles[handsetIndex(slot)]; }
constexpr const FileFacts& frameFile() { return kFiles[kFrameIndex]; }
constexpr const FileFacts& bannerFile() { return kFiles[kBannerIndex]; }
constexpr const FileFacts& iconFile() { return kFiles[kIconIndex]; }

// The file of that name, or nullptr.
constexpr const FileFacts* findFile(std::string_view name)
{
    for (const FileFacts& file : kFiles)
        if (file.name == name)
            return &file;
    return nullptr;
}

namespace detail {

// "board-07." for board slot 7: the name up to its extension.
constexpr bool numbered(std::string_view name, std::string_view kind, int slot)
{
    const std::size_t k = kind.size();
    return startsWith(name, kind) && name.size() > k + 3 && name[k] == '-'
        && name[k + 1] == static_cast<char>('0' + slot / 10) && name[k + 2] == static_cast<char>('0' + slot % 10)
        && name[k + 3] == '.';
}

constexpr bool inEmbeddingOrder()
{
    for (int slot = 0; slot < kBoardFiles; ++slot)
        if (!numbered(boardFile(slot).name, "board", slot))
            return false;
    for (int slot = 0; slot < kHandsetFiles; ++slot)
        if (!numbered(handsetFile(slot).name, "handset", slot))
            return false;
    return kIconIndex + 1 == kFileCount && startsWith(frameFile().name, "frame.")
        && startsWith(bannerFile().name, "banner.") && startsWith(iconFile().name, "icon.");
}

// Every picture of a control array shares the array's one rectangle.
constexpr bool oneSize(int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (kFiles[i].width != kFiles[first].width || kFiles[i].height != kFiles[first].height)
            return false;
    return true;
}

} // namespace detail

static_assert(detail::inEmbeddingOrder(),
              "picture_list.cmake lists board-00 up, handset-00 up, then frame, banner and icon");
static_assert(detail::oneSize(boardIndex(0), kBoardFiles), "every board picture has one size");
static_assert(detail::oneSize(handsetIndex(0), kHandsetFiles), "every handset picture has one size");

} // namespace pictures
