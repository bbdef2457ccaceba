// The model table: which pictures and view-button captions belong to each model option.
#pragma once

#include "controls.h"

#include <array>
#include <string_view>

namespace viewer {

// 31 board slots: one first view for each of the 28 models, plus second views for 3 of them (slots
// 22, 25 and 29).
inline constexpr int kBoardSlots = 31;   // Image1 slots 0..30
inline constexpr int kHandsetSlots = 28; // Image2 slots 0..27
// Stands in secondBoardSlot for a model with a single view; hasTwoViews tests for it.
inline constexpr int kNoSlot = -1;

// One row per option button. The handlers show boardSlot (or secondBoardSlot) in Image1 and
// handsetSlot in Image2.
struct ModelRow {
    ControlId option;
    std::string_view caption;
    int boardSlot;
    int handsetSlot;
    // Two-view models only; the others hold kNoSlot and empty captions.
    int secondBoardSlot = kNoSlot;
    std::string_view firstViewCaption = {};
    std::string_view secondViewCaption = {};

    // Decided by the slot alone; twoViewRowsComplete asserts that the two captions are present
    // exactly when this is true.
    constexpr bool hasTwoViews() const { return secondBoardSlot != kNoSlot; }
};

using enum ControlId;

// In option-number order. The slots do not follow the option numbers everywhere
// (V3x, V22x, E1070, A1000, V557): always look them up here.
inline constexpr std::array<ModelRow, 28> kModels{{
    {Option1, "A630", 0, 0},
    {Option2, "C38x, C390", 1, 1},
    {Option3, "C65x", 2, 2},
    {Option4, "C975, C980", 3, 3},
    {Option5, "E398, E1", 4, 4},
    {Option6, "L6", 5, 5},
    {Option7, "L7", 6, 6, 25, "L7 - 1", "L7 - 2"},
    {Option8, "U6", 7, 7},
    {Option9, "V3", 8, 8},
    {Option10, "V3i", 9, 9, 22, "V3i - 1", "V3i - 2"},
    {Option11, "V30x, V40x, V50x, V525, V60x", 10, 10},
    {Option12, "V330, V535, V54x, V55x, V620", 11, 11},
    {Option13, "V360", 12, 12},
    {Option14, "V535, V545, E550, V550, V620", 13, 13},
    {Option15, "V635", 14, 14},
    {Option16, "V80", 15, 15},
    {Option17, "V975, V1050", 16, 16},
    {Option18, "V980", 17, 17},
    {Option19, "E1000", 18, 18},
    {Option20, "E375, E378i", 19, 19},
    {Option21, "V18x", 20, 20},
    {Option22, "V190", 21, 21},
    {Option23, "V3x", 24, 22},
    {Option24, "E770", 23, 23},
    {Option25, "V22x", 27, 25},
    {Option26, "E1070", 28, 26, 29, "E1070-1", "E1070-2"},
    {Option27, "A1000", 26, 24},
    {Option28, "V557", 30, 27},
}};

// The view buttons test the two-view models in this order.
inline constexpr std::array<ControlId, 3> kTwoViewTestOrder{Option10, Option7, Option26};

// The row of an option, or -1. Compile-time checks use this rather than pointers,
// which GCC's UBSan instrumentation makes non-constant.
constexpr int modelIndex(ControlId option)
{
    // Returns the first match; everyOptionOnce asserts that there is only one.
    for (std::size_t i = 0; i < kModels.size(); ++i)
        if (kModels[i].option == option)
            return static_cast<int>(i);
    return -1;
}

// Returns a pointer into kModels, or nullptr for a control that is not a model option, which
// onClick uses to tell options from the other controls.
constexpr const ModelRow* findModel(ControlId option)
{
    const int index = modelIndex(option);
    return index < 0 ? nullptr : &kModels[static_cast<std::size_t>(index)];
}

namespace detail {

// `boards` picks boardSlot or handsetSlot; countSecondBoard adds second board slots as well. Each
// slot is range-checked before it is counted, and then every slot 0..slotCount-1 must appear
// exactly once, so the slots form a permutation. For boards, 28 first and 3 second slots fill
// 0..30.
constexpr bool everySlotOnce(int slotCount, bool countSecondBoard, bool boards)
{
    std::array<int, 64> seen{};
    for (const ModelRow& row : kModels) {
        const int slot = boards ? row.boardSlot : row.handsetSlot;
        if (slot < 0 || slot >= slotCount)
            return false;
        ++seen[static_cast<std::size_t>(slot)];
        if (countSecondBoard && row.hasTwoViews()) {
            if (row.secondBoardSlot < 0 || row.secondBoardSlot >= slotCount)
                return false;
            ++seen[static_cast<std::size_t>(row.secondBoardSlot)];
        }
    }
    for (int slot = 0; slot < slotCount; ++slot)
        if (seen[static_cast<std::size_t>(slot)] != 1)
            return false;
    return true;
}

// A pairwise comparison of all 28 rows.
constexpr bool everyOptionOnce()
{
    for (std::size_t i = 0; i < kModels.size(); ++i)
        for (std::size_t j = i + 1; j < kModels.size(); ++j)
            if (kModels[i].option == kModels[j].option)
                return false;
    return true;
}

constexpr bool twoViewRowsComplete()
{
    int twoView = 0;
    for (const ModelRow& row : kModels) {
        // A second slot without both captions fails, and so does a caption pair without a second
        // slot.
        if (row.hasTwoViews() != (!row.firstViewCaption.empty() && !row.secondViewCaption.empty()))
            return false;
        twoView += row.hasTwoViews() ? 1 : 0;
    }
    // Each model the view buttons test must exist and have two views.
    for (ControlId id : kTwoViewTestOrder)
        if (modelIndex(id) < 0 || !kModels[static_cast<std::size_t>(modelIndex(id))].hasTwoViews())
            return false;
    // The count must equal 3, so no two-view model is left untested by the view buttons.
    return twoView == static_cast<int>(kTwoViewTestOrder.size());
}

} // namespace detail

static_assert(detail::everyOptionOnce(), "each option has exactly one row");
static_assert(detail::everySlotOnce(kBoardSlots, true, true),
              "every board slot 0-30 stands once among board and second board slots");
static_assert(detail::everySlotOnce(kHandsetSlots, false, false),
              "every handset slot 0-27 stands once");
static_assert(detail::twoViewRowsComplete(),
              "exactly the three tested models have a second board slot and both captions");

} // namespace viewer
