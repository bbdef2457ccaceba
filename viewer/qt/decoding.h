// The built-in pictures, decoded once when the window is created.
#pragma once

#include <QImage>

#include <vector>

namespace viewer_qt {

struct DecodedPictures {
    std::vector<QImage> boards;
    std::vector<QImage> handsets;
    QImage frame;
    QImage banner;
    QImage icon;
};

// Decodes every built-in picture on the given number of threads (0: one per
// core); all of them have finished when it returns.
DecodedPictures decodePictures(unsigned threads = 0);

} // namespace viewer_qt
