// Child-window ids of the window's controls. They follow the control names of
// the layout table, so a program looking at the running window from outside
// (the test driver) can tell every control and every picture slot apart.
#pragma once

#include "controls.h"

#include <optional>

namespace viewer::win32 {

// Room for the largest control array (31 board slots) between two controls.
inline constexpr int kIdStride = 64;
inline constexpr int kFirstId = 1000;

constexpr int controlId(ControlId id, int element = 0)
{
    return kFirstId + toInt(id) * kIdStride + element;
}

struct Element {
    ControlId id;
    int element;
};

constexpr std::optional<Element> elementOf(int childId)
{
    const int offset = childId - kFirstId;
    if (offset < 0 || offset >= kControlCount * kIdStride)
        return std::nullopt;
    return Element{static_cast<ControlId>(offset / kIdStride), offset % kIdStride};
}

} // namespace viewer::win32
