// Where Tab, Shift+Tab and the arrow keys move the focus. The window keeps the
// sibling z-order for stacking, which the layout orders differently from the tab
// indices, so keyboard navigation is computed here from the layout table rather
// than left to the dialog manager.
#pragma once

#include "layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace viewer::win32 {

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

// The model options alone, in tab order: the arrow keys move through this group.
inline constexpr auto kOptionOrder = [] {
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

// The neighbouring model option of `from` in the group, wrapping at either end.
constexpr std::optional<ControlId> nextOption(ControlId from, bool backwards)
{
    const auto found = std::find(kOptionOrder.begin(), kOptionOrder.end(), from);
    if (found == kOptionOrder.end())
        return std::nullopt;
    constexpr std::size_t count = kOptionOrder.size();
    const auto position = static_cast<std::size_t>(found - kOptionOrder.begin());
    return kOptionOrder[(position + (backwards ? count - 1 : 1)) % count];
}

} // namespace viewer::win32
