// Turns any picture Qt can read into a file the build accepts for one picture slot.
#pragma once

#include <string>

namespace picgen {

// Reads source, fits it (keeping its shape, centred on white) into the slot that the
// file name of target names (board-07.jpg, handset-23.bmp, frame.gif, ...) and writes
// target in exactly that slot's format. Returns a one-line description of what it wrote;
// throws with a message naming the problem otherwise.
std::string convertPicture(const std::string& source, const std::string& target);

} // namespace picgen
