// The yardstick of the memory figures.
#pragma once

#include "decoding.h"

namespace viewer_qt {

// The decoded pictures at 4 bytes a pixel, whatever format each decoded to.
inline qsizetype pixelBytes(const DecodedPictures& decoded)
{
    auto bytes = [](const QImage& image) { return qsizetype{4} * image.width() * image.height(); };
    qsizetype total = bytes(decoded.frame) + bytes(decoded.banner) + bytes(decoded.icon);
    for (const QImage& image : decoded.boards)
        total += bytes(image);
    for (const QImage& image : decoded.handsets)
        total += bytes(image);
    return total;
}

} // namespace viewer_qt
