// The window's keyboard and stacking rules, from the layout table: where Tab,
// Shift+Tab and the arrow keys move, and which control lies in front of which.
// Both adapters follow these, so the two programs behave alike.
#pragma once

#include "layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace viewer {

constexpr bool takesFocus(Kind kind) { return kind == Kind::OptionButton || kind == Kind::PushButton; }

namespace detail {

constexpr std::size_t tabbedCount()
{
    std::size_t count = 0;
    for (const LayoutRow& row : kLayout)
        count += row.tabIndex == kNoTabIndex ? 0 : 1;
    return count;
}

} // namespace detail

// Every control that has a tab index, in tab order; Frame1 and the labels hold
// places here although they never take the focus.
inline constexpr auto kTabOrder = [] {
    std::array<ControlId, detail::tabbedCount()> order{};
    std::size_t next = 0;
    for (const LayoutRow& row : kLayout)
        if (row.tabIndex != kNoTabIndex)
            order[next++] = row.id;
    std::sort(order.begin(), order.end(),
              [](ControlId a, ControlId b) { return layoutOf(a).tabIndex < layoutOf(b).tabIndex; });
    return order;
}();

// The model options alone, in tab order: the arrow keys move the selection
// through this sequence, wrapping at both ends, as in a Windows dialog.
inline constexpr auto kArrowOrder = [] {
    std::array<ControlId, kModels.size()> order{};
    std::size_t next = 0;
    for (ControlId id : kTabOrder)
        if (layoutOf(id).kind == Kind::OptionButton)
            order[next++] = id;
    return order;
}();

// The control after (or before) `from` in tab order that can take the focus now,
// wrapping at either end. A `from` with no place in the tab order starts from the
// beginning (or the end).
template <class CanFocus>
constexpr std::optional<ControlId> nextInTabOrder(ControlId from, bool backwards, CanFocus canFocus)
{
    constexpr int count = static_cast<int>(kTabOrder.size());
    const auto found = std::find(kTabOrder.begin(), kTabOrder.end(), from);
    int position = found == kTabOrder.end() ? (backwards ? count : -1)
                                            : static_cast<int>(found - kTabOrder.begin());
    for (int step = 0; step < count; ++step) {
        position = (position + (backwards ? count - 1 : 1)) % count;
        const ControlId candidate = kTabOrder[static_cast<std::size_t>(position)];
        if (takesFocus(layoutOf(candidate).kind) && canFocus(candidate))
            return candidate;
    }
    return std::nullopt;
}

// The first control in tab order that can take the focus: the one that has it
// when the window opens.
template <class CanFocus>
constexpr std::optional<ControlId> firstInTabOrder(CanFocus canFocus)
{
    for (ControlId id : kTabOrder)
        if (takesFocus(layoutOf(id).kind) && canFocus(id))
            return id;
    return std::nullopt;
}

// Where an arrow key moves the selection from the option `from`: the next
// option (Down, Right) or the previous one (Up, Left) in kArrowOrder, wrapping.
// Nothing from a control that is not an option: an arrow on a push button does
// nothing.
constexpr std::optional<ControlId> nextOption(ControlId from, bool backwards)
{
    const auto found = std::find(kArrowOrder.begin(), kArrowOrder.end(), from);
    if (found == kArrowOrder.end())
        return std::nullopt;
    constexpr std::size_t count = kArrowOrder.size();
    const auto position = static_cast<std::size_t>(found - kArrowOrder.begin());
    return kArrowOrder[(position + (backwards ? count - 1 : 1)) % count];
}

// Every control from back to front among the children of its container (the
// window's own children first, then Frame1's). The elements of a control array
// stack by index, a higher one in front, at their array's place.
inline constexpr auto kStackOrder = [] {
    auto behind = [](const LayoutRow& a, const LayoutRow& b) {
        return a.container != b.container ? a.container < b.container : a.stack < b.stack;
    };
    // An insertion sort: stable (equal ranks keep layout order) and constexpr.
    std::array<ControlId, kLayout.size()> order{};
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        std::size_t at = i;
        for (; at > 0 && behind(kLayout[i], layoutOf(order[at - 1])); --at)
            order[at] = order[at - 1];
        order[at] = kLayout[i].id;
    }
    return order;
}();

static_assert(kTabOrder.size() == 34 && kTabOrder.front() == Frame1);
static_assert(firstInTabOrder([](ControlId) { return true; }) == Option1,
              "the window opens with the focus on A630");

} // namespace viewer
