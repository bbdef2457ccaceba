// The names of the window's controls, shared by the tables, the handlers and the adapters.
#pragma once

#include <cstdint>

namespace viewer {

enum class ControlId : std::uint8_t {
    Frame1,
    Option1, Option2, Option3, Option4, Option5, Option6, Option7,
    Option8, Option9, Option10, Option11, Option12, Option13, Option14,
    Option15, Option16, Option17, Option18, Option19, Option20, Option21,
    Option22, Option23, Option24, Option25, Option26, Option27, Option28,
    Command1, Command2, Command3,
    Image1, Image2, Image3, Image4,
    Label1, Label2,
};

inline constexpr int kControlCount = static_cast<int>(ControlId::Label2) + 1;

constexpr int toInt(ControlId id) { return static_cast<int>(id); }

} // namespace viewer
