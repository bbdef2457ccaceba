// The built-in pictures, decoded once when the window is created.
#pragma once

#include "pictures.h"

#include <QImage>
#include <QStringList>

#include <vector>

namespace viewer_qt {

// One picture as the program carries it, with the file it was built from.
struct EncodedPicture {
    pictures::Bytes bytes;
    std::string_view file;
};

struct EncodedPictures {
    std::vector<EncodedPicture> boards;
    std::vector<EncodedPicture> handsets;
    EncodedPicture frame;
    EncodedPicture banner;
    EncodedPicture icon;
};

// Every picture built into the program.
EncodedPictures builtInPictures();

struct DecodedPictures {
    std::vector<QImage> boards;
    std::vector<QImage> handsets;
    QImage frame;
    QImage banner;
    QImage icon;
    // One line for each picture that did not decode, naming it and saying why,
    // in slot order; empty when every picture is there.
    QStringList failures;
};

// Decodes every picture on the given number of threads (0: one per core); all of
// them have finished when it returns.
DecodedPictures decodePictures(const EncodedPictures& encoded = builtInPictures(), unsigned threads = 0);

} // namespace viewer_qt
