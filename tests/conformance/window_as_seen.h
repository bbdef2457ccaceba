// The window as a person reads it off the screen, written down once more in whole
// pixels, apart from the layout and model tables: both adapters' live controls
// are held against it, so a slip in either table shows.
#pragma once

#include "controls.h"

#include <array>
#include <string_view>

namespace conformance {

inline constexpr int kClientWidth = 707;
inline constexpr int kClientHeight = 482;
inline constexpr std::string_view kTitle = "Sondrik database v.1.0.0.8 by www.varnholt.example";

struct SeenControl {
    viewer::ControlId id;
    bool inFrame; // placed relative to Frame1 rather than the window
    int left, top, width, height;
    std::string_view caption; // as created; empty for the frame and the pictures
};

using enum viewer::ControlId;

inline constexpr std::array<SeenControl, 38> kSeenControls{{
    {Frame1, false, 472, 120, 225, 305, ""},
    {Option1, true, 16, 16, 81, 17, "A630"},
    {Option2, true, 16, 32, 81, 17, "C38x, C390"},
    {Option3, true, 16, 48, 81, 17, "C65x"},
    {Option4, true, 16, 64, 81, 17, "C975, C980"},
    {Option5, true, 16, 80, 81, 17, "E398, E1"},
    {Option6, true, 16, 96, 81, 17, "L6"},
    {Option7, true, 16, 112, 81, 17, "L7"},
    {Option8, true, 16, 128, 81, 17, "U6"},
    {Option9, true, 16, 144, 81, 17, "V3"},
    {Option10, true, 16, 160, 81, 17, "V3i"},
    {Option11, true, 16, 176, 169, 17, "V30x, V40x, V50x, V525, V60x"},
    {Option12, true, 16, 192, 169, 17, "V330, V535, V54x, V55x, V620"},
    {Option13, true, 16, 208, 81, 17, "V360"},
    {Option14, true, 16, 224, 169, 17, "V535, V545, E550, V550, V620"},
    {Option15, true, 16, 240, 81, 17, "V635"},
    {Option16, true, 16, 256, 81, 17, "V80"},
    {Option17, true, 16, 272, 97, 17, "V975, V1050"},
    {Option18, true, 16, 288, 81, 13, "V980"},
    {Option19, true, 120, 16, 81, 13, "E1000"},
    {Option20, true, 120, 32, 81, 13, "E375, E378i"},
    {Option21, true, 120, 48, 81, 13, "V18x"},
    {Option22, true, 120, 64, 81, 13, "V190"},
    {Option23, true, 120, 80, 81, 13, "V3x"},
    {Option24, true, 120, 96, 81, 13, "E770"},
    {Option27, true, 120, 112, 81, 13, "A1000"},
    {Option25, true, 120, 128, 81, 13, "V22x"},
    {Option26, true, 120, 144, 81, 13, "E1070"},
    {Option28, true, 120, 160, 81, 13, "V557"},
    {Command1, false, 584, 8, 113, 33, "Exit"},
    {Command2, true, 64, 112, 49, 25, "Option 1"},
    {Command3, true, 64, 144, 49, 25, "Option 2"},
    {Image1, false, 8, 8, 450, 465, ""},
    {Image2, false, 488, 16, 70, 93, ""},
    {Image3, false, 472, 8, 100, 109, ""},
    {Image4, false, 472, 432, 227, 42, ""},
    {Label1, false, 584, 48, 113, 17, "Made by Varnholt"},
    {Label2, false, 584, 64, 113, 17, "www.varnholt.example"},
}};

// The captions each two-view model gives the view buttons.
struct SeenViews {
    viewer::ControlId option;
    std::string_view first, second;
    int firstBoard, secondBoard, handset;
};

inline constexpr std::array<SeenViews, 3> kSeenViews{{
    {Option10, "V3i - 1", "V3i - 2", 9, 22, 9},
    {Option7, "L7 - 1", "L7 - 2", 6, 25, 6},
    {Option26, "E1070-1", "E1070-2", 28, 29, 26},
}};

} // namespace conformance
