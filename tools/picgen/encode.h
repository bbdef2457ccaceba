// Encoders that give the exact file layouts the viewer's picture set is made of.
#pragma once

#include <QImage>

#include <cstddef>
#include <vector>

namespace picgen {

using FileBytes = std::vector<unsigned char>;

// The size range the set's board JPEGs are tuned to: about 3.1 MB for the whole set.
inline constexpr std::size_t kBoardJpegMin = 50'062;
inline constexpr std::size_t kBoardJpegMax = 65'679;

// Progressive, Huffman-coded, 8-bit, 4:4:4 YCbCr JPEG with a JFIF 1.02 header.
FileBytes encodeJpeg(const QImage& image, int quality);

// The JPEG of the quality whose size lies closest to the middle of [minBytes, maxBytes];
// fails (empty result) when no quality lands inside the range.
FileBytes encodeJpegWithin(const QImage& image, std::size_t minBytes, std::size_t maxBytes);

// Uncompressed 24-bit bottom-up BMP with a BITMAPINFOHEADER and no colour table.
FileBytes encodeBmp(const QImage& image);

// GIF89a, a single image with a global colour table of exactly tableSize entries
// (a power of two), no local table, not interlaced, no extensions.
FileBytes encodeGif(const QImage& image, int tableSize);

// Maps every pixel to one of at most tableSize colours. Colours listed in keep are
// reproduced exactly when present, so flat white ground stays pure white.
struct Reduced {
    std::vector<QRgb> palette; // always tableSize entries; unused ones are black
    std::vector<unsigned char> indices; // row-major, one per pixel
};
Reduced reduceColours(const QImage& image, int tableSize, const std::vector<QRgb>& keep);

// One 4-bit icon image of the image's size in the standard 16-colour palette; every pixel
// of image must be one of those colours.
FileBytes encodeIcon16(const QImage& image);

// The standard 16-colour Windows palette, in its usual order.
const std::vector<QRgb>& windowsPalette16();

} // namespace picgen
