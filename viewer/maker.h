// The maker's web address, which the window's caption, Label2 and the Windows
// version resource show. The Windows build reads it from this line.
#pragma once

namespace viewer {

inline constexpr char kMakerAddressText[] = "www.varnholt.example";

} // namespace viewer
