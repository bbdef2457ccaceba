// The window's stored layout: every control's kind, place, caption, tab index,
// visibility at creation and stacking. Both adapters build the window from it.
#pragma once

#include "controls.h"
#include "maker.h"
#include "models.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace viewer {

// pixels() truncates, so 7080 twips gives 472 pixels; wholePixels below asserts that no stored
// value leaves a remainder.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixels(int twips) { return twips / kTwipsPerPixel; }

namespace detail {
// Two string literals joined at compile time, with one terminating null.
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B - 1> join(const char (&a)[A], const char (&b)[B])
{
    // A counts a's terminating null, so a's characters go first without it, then all of b
    // including its null: join("ab", "c") has sizes 3 and 2 and gives the 4 chars 'a', 'b', 'c',
    // '\0'.
    std::array<char, A + B - 1> text{};
    for (std::size_t i = 0; i + 1 < A; ++i)
        text[i] = a[i];
    for (std::size_t i = 0; i < B; ++i)
        text[A - 1 + i] = b[i];
    return text;
}
// The window caption: a fixed prefix followed by the maker address, built at compile time.
inline constexpr auto kCaptionText = join("Sondrik database v.1.0.0.8 by ", kMakerAddressText);
} // namespace detail

// Built from the char array, so the view stops before the terminating null.
inline constexpr std::string_view kMakerAddress = kMakerAddressText;

// Client width and height exclude the window's frame.
struct WindowSpec {
    std::string_view name;
    std::string_view caption;
    int clientWidth;  // twips
    int clientHeight; // twips
};

// size() - 1 drops the joined array's final null from the view. The client area is 10605 × 7230
// twips, i.e. 707 × 482 pixels.
inline constexpr WindowSpec kWindow{
    "Motorola", std::string_view(detail::kCaptionText.data(), detail::kCaptionText.size() - 1), 10605, 7230};

enum class Kind : std::uint8_t { Frame, OptionButton, PushButton, PictureArray, Picture, Label };
// The order of these values matters: Window compares below Frame1, so kStackOrder lists the
// window's children before Frame1's.
enum class Container : std::uint8_t { Window, Frame1 };
enum class Artwork : std::uint8_t { None, Board, Handset, Frame, Banner };

// Marks the controls outside the tab order (the four images); tabIndicesOnce skips these rows.
inline constexpr int kNoTabIndex = -1;

// A plain control has elements 1 and visibleAt 1, meaning that its single element 0 is visible at
// creation.
struct LayoutRow {
    ControlId id;
    std::string_view name;
    Kind kind;
    Container container;
    int left, top, width, height; // twips, relative to the container
    std::string_view caption;
    int tabIndex;
    int elements;            // elements of a control array; 1 for a plain control
    std::uint64_t visibleAt; // bit n: element n visible when the window is created
    int stack;               // among controls sharing a container, higher lies in front
    Artwork artwork = Artwork::None;
};

// Returns an empty view for a control with no model row; optionCaptionsFromModels rejects an
// option left with an empty caption.
constexpr std::string_view modelCaption(ControlId option)
{
    const int index = modelIndex(option);
    return index < 0 ? std::string_view{} : kModels[static_cast<std::size_t>(index)].caption;
}

namespace detail {
// ORs one bit for each element index, e.g. {0, 4, 5} gives 1 + 16 + 32 = 49.
constexpr std::uint64_t bits(std::initializer_list<int> indices)
{
    std::uint64_t mask = 0;
    for (int slot : indices)
        mask |= std::uint64_t{1} << slot;
    return mask;
}
// Every option lies in Frame1 as a plain control that is visible at creation, and takes its
// caption from the model table.
constexpr LayoutRow option(ControlId id, std::string_view name, int left, int top, int width,
                           int height, int tabIndex)
{
    // Inside the frame the tab order is also the stacking order, back to front.
    return {id, name, Kind::OptionButton, Container::Frame1, left, top, width, height,
            modelCaption(id), tabIndex, 1, 1, tabIndex};
}
} // namespace detail

// Creation order. Window-level stacking: Image3 behind every handset slot,
// Label2 in front of Label1, and within an array a higher slot in front.
inline constexpr std::array<LayoutRow, 38> kLayout{{
    {Frame1, "Frame1", Kind::Frame, Container::Window, 7080, 1800, 3375, 4575, "", 0, 1, 1, 0},
    detail::option(Option1, "Option1", 240, 240, 1215, 255, 1),
    detail::option(Option2, "Option2", 240, 480, 1215, 255, 2),
    detail::option(Option3, "Option3", 240, 720, 1215, 255, 3),
    detail::option(Option4, "Option4", 240, 960, 1215, 255, 4),
    detail::option(Option5, "Option5", 240, 1200, 1215, 255, 5),
    detail::option(Option6, "Option6", 240, 1440, 1215, 255, 6),
    detail::option(Option7, "Option7", 240, 1680, 1215, 255, 7),
    detail::option(Option8, "Option8", 240, 1920, 1215, 255, 8),
    detail::option(Option9, "Option9", 240, 2160, 1215, 255, 9),
    detail::option(Option10, "Option10", 240, 2400, 1215, 255, 10),
    detail::option(Option11, "Option11", 240, 2640, 2535, 255, 11),
    detail::option(Option12, "Option12", 240, 2880, 2535, 255, 12),
    detail::option(Option13, "Option13", 240, 3120, 1215, 255, 13),
    detail::option(Option14, "Option14", 240, 3360, 2535, 255, 14),
    detail::option(Option15, "Option15", 240, 3600, 1215, 255, 15),
    detail::option(Option16, "Option16", 240, 3840, 1215, 255, 16),
    detail::option(Option17, "Option17", 240, 4080, 1455, 255, 17),
    detail::option(Option18, "Option18", 240, 4320, 1215, 195, 18),
    detail::option(Option19, "Option19", 1800, 240, 1215, 195, 22),
    detail::option(Option20, "Option20", 1800, 480, 1215, 195, 23),
    detail::option(Option21, "Option21", 1800, 720, 1215, 195, 24),
    detail::option(Option22, "Option22", 1800, 960, 1215, 195, 25),
    detail::option(Option23, "Option23", 1800, 1200, 1215, 195, 28),
    detail::option(Option24, "Option24", 1800, 1440, 1215, 195, 29),
    detail::option(Option27, "Option27", 1800, 1680, 1215, 195, 30),
    detail::option(Option25, "Option25", 1800, 1920, 1215, 195, 31),
    detail::option(Option26, "Option26", 1800, 2160, 1215, 195, 32),
    detail::option(Option28, "Option28", 1800, 2400, 1215, 195, 33),
    {Command1, "Command1", Kind::PushButton, Container::Window, 8760, 120, 1695, 495, "Exit", 19, 1, 1, 0},
    {Command2, "Command2", Kind::PushButton, Container::Frame1, 960, 1680, 735, 375, "Option 1", 26, 1, 1, 26},
    {Command3, "Command3", Kind::PushButton, Container::Frame1, 960, 2160, 735, 375, "Option 2", 27, 1, 1, 27},
    {Image1, "Image1", Kind::PictureArray, Container::Window, 120, 120, 6750, 6975, "", kNoTabIndex,
     kBoardSlots, detail::bits({0}), 0, Artwork::Board},
    {Image3, "Image3", Kind::Picture, Container::Window, 7080, 120, 1500, 1635, "", kNoTabIndex, 1, 1,
     0, Artwork::Frame},
    {Image2, "Image2", Kind::PictureArray, Container::Window, 7320, 240, 1050, 1395, "", kNoTabIndex,
     kHandsetSlots, detail::bits({0, 4, 5, 6, 7, 8, 9}), 1, Artwork::Handset},
    {Image4, "Image4", Kind::Picture, Container::Window, 7080, 6480, 3405, 630, "", kNoTabIndex, 1, 1,
     0, Artwork::Banner},
    {Label1, "Label1", Kind::Label, Container::Window, 8760, 720, 1695, 255, "Made by Varnholt", 20, 1,
     1, 0},
    {Label2, "Label2", Kind::Label, Container::Window, 8760, 960, 1695, 255, kMakerAddress, 21, 1, 1, 1},
}};

// Searched linearly. When evaluated at compile time, an id with no row would reach the throw and
// make the expression non-constant, which fails the build.
constexpr const LayoutRow& layoutOf(ControlId id)
{
    for (const LayoutRow& row : kLayout)
        if (row.id == id)
            return row;
    throw "control missing from the layout"; // unreachable: checked below
}

namespace detail {

// Counts rows per enum value, so a duplicated row or a missing control both fail. With 38 ids and
// 38 rows, each id appears exactly once.
constexpr bool everyControlOnce()
{
    std::array<int, kControlCount> seen{};
    for (const LayoutRow& row : kLayout)
        ++seen[static_cast<std::size_t>(toInt(row.id))];
    for (int count : seen)
        if (count != 1)
            return false;
    return true;
}

// The window's client size must also divide evenly, e.g. a 195-twip option height is 13 pixels.
constexpr bool wholePixels()
{
    for (const LayoutRow& row : kLayout)
        if (row.left % kTwipsPerPixel || row.top % kTwipsPerPixel || row.width % kTwipsPerPixel ||
            row.height % kTwipsPerPixel)
            return false;
    return kWindow.clientWidth % kTwipsPerPixel == 0 && kWindow.clientHeight % kTwipsPerPixel == 0;
}

// Rejects indices outside 0..kControlCount-1 before counting them into the array.
constexpr bool tabIndicesOnce()
{
    std::array<int, kControlCount> seen{};
    int used = 0;
    for (const LayoutRow& row : kLayout) {
        if (row.tabIndex == kNoTabIndex)
            continue;
        if (row.tabIndex < 0 || row.tabIndex >= kControlCount)
            return false;
        ++seen[static_cast<std::size_t>(row.tabIndex)];
        ++used;
    }
    // `used` indices each landing once on 0..used-1 means that the indices are exactly 0..used-1,
    // with no gaps and no repeats.
    for (int i = 0; i < used; ++i)
        if (seen[static_cast<std::size_t>(i)] != 1)
            return false;
    // 38 controls less the 4 untabbed images gives 34.
    return used == 34;
}

constexpr bool optionCaptionsFromModels()
{
    for (const LayoutRow& row : kLayout)
        if (row.kind == Kind::OptionButton && (modelIndex(row.id) < 0 || row.caption.empty()))
            return false;
    return true;
}

} // namespace detail

// These checks run at compile time, so an edit that breaks the table fails the build.
static_assert(detail::everyControlOnce(), "each control has exactly one layout row");
static_assert(detail::wholePixels(), "every place and size is a whole number of pixels");
static_assert(detail::tabIndicesOnce(), "tab indices 0 to 33, each used once");
static_assert(detail::optionCaptionsFromModels(), "every option takes its caption from the model table");
// Ties the sizes of the picture arrays to the slot counts of the model table.
static_assert(layoutOf(Image1).elements == kBoardSlots && layoutOf(Image2).elements == kHandsetSlots);

} // namespace viewer
