// File encoders for the picture set: libjpeg for JPEG, giflib for GIF, BMP and ICO by hand.
#include "encode.h"

#include <gif_lib.h>

#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

namespace picgen {
namespace {

// Writes the value little-endian, low byte first: 0x1234 becomes 0x34 then 0x12. Only the low 16
// bits are kept.
void put16(FileBytes& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFFu));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFFu));
}

// Four bytes, lowest first, written as two little-endian halves with the low half first.
void put32(FileBytes& out, std::uint32_t v)
{
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

// The 40-byte bitmap info header shared by the BMP and the icon: size, width, height, one plane,
// bit count, no compression, data size, then four zeroed fields. The icon passes twice its height
// here.
void putBitmapInfoHeader(FileBytes& out, int width, int height, unsigned bitCount, std::uint32_t imageSize)
{
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bitCount);
    put32(out, 0); // uncompressed
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
}

// Squared distance in RGB; only compared, so no root is taken. The largest value, 3 × 255², fits
// an int.
int colourDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// One distinct colour of the picture and how many pixels have it.
struct Entry {
    QRgb colour;
    std::uint32_t count;
};

// 0 is red, 1 is green, any other value is blue.
int channel(QRgb c, int which)
{
    return which == 0 ? qRed(c) : which == 1 ? qGreen(c) : qBlue(c);
}

// A group of distinct colours in the median cut; weight, longest and spread hold only after
// measure().
struct Box {
    std::vector<Entry> entries;
    std::uint64_t weight = 0;
    int longest = 0; // channel with the widest spread
    int spread = 0;

    // Weight becomes the box's pixel count, and spread the widest max-minus-min over the three
    // channels. On a tie the lower channel wins, because the test is strict.
    void measure()
    {
        weight = 0;
        int lo[3] = {255, 255, 255};
        int hi[3] = {0, 0, 0};
        for (const Entry& e : entries) {
            weight += e.count;
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], channel(e.colour, c));
                hi[c] = std::max(hi[c], channel(e.colour, c));
            }
        }
        spread = -1;
        for (int c = 0; c < 3; ++c) {
            if (hi[c] - lo[c] > spread) {
                spread = hi[c] - lo[c];
                longest = c;
            }
        }
    }

    // The pixel-weighted average of each channel, rounded to nearest by adding half the weight:
    // red 100 ×1 and 200 ×2 give (500 + 1) / 3 = 167. Weight must not be zero, which holds for
    // every non-empty box.
    QRgb mean() const
    {
        std::uint64_t sum[3] = {0, 0, 0};
        for (const Entry& e : entries)
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<std::uint64_t>(channel(e.colour, c)) * e.count;
        auto avg = [&](int c) { return static_cast<int>((sum[c] + weight / 2) / weight); };
        return qRgb(avg(0), avg(1), avg(2));
    }
};

// Median cut: repeatedly halves, by pixel weight along its widest channel, the box whose
// spread counts most, until there are as many boxes as free table entries.
std::vector<QRgb> medianCut(std::vector<Entry> colours, std::size_t boxes)
{
    // The search starts from one box holding every colour.
    std::vector<Box> all(1);
    all[0].entries = std::move(colours);
    all[0].measure();
    // Stops at the requested count, or earlier when no box can be split.
    while (all.size() < boxes) {
        // all.size() serves as "no box picked yet".
        std::size_t pick = all.size();
        std::uint64_t best = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A box of one colour cannot be split.
            if (all[i].entries.size() < 2)
                continue;
            // Weight times spread plus one: 1000 pixels spread 10 score 11000, 100 pixels spread
            // 200 score 20100, so the second is split first.
            const std::uint64_t score = all[i].weight * static_cast<std::uint64_t>(all[i].spread + 1);
            // Equal scores keep the earlier box.
            if (pick == all.size() || score > best) {
                best = score;
                pick = i;
            }
        }
        // Every box is down to one colour, so fewer colours than asked come back; the caller pads
        // the table.
        if (pick == all.size())
            break;
        Box& box = all[pick];
        const int c = box.longest;
        // Ties on the channel fall back to the whole colour value so that the order, and hence the
        // cut, is repeatable.
        std::sort(box.entries.begin(), box.entries.end(), [c](const Entry& a, const Entry& b) {
            const int ka = channel(a.colour, c);
            const int kb = channel(b.colour, c);
            return ka != kb ? ka < kb : a.colour < b.colour;
        });
        // Cuts at the first point where the lower part holds at least half the pixels. Counts
        // 5,1,1,1 (weight 8) cut after the first entry, since 5 × 2 ≥ 8.
        std::uint64_t half = 0;
        std::size_t cut = 1;
        for (; cut < box.entries.size(); ++cut) {
            half += box.entries[cut - 1].count;
            if (half * 2 >= box.weight)
                break;
        }
        // Keeps both halves non-empty when the loop runs to the end.
        cut = std::clamp<std::size_t>(cut, 1, box.entries.size() - 1);
        Box upper;
        // The upper half leaves as a new box; the picked box keeps the lower half. Both are
        // remeasured before the next round.
        upper.entries.assign(box.entries.begin() + static_cast<std::ptrdiff_t>(cut), box.entries.end());
        box.entries.resize(cut);
        box.measure();
        upper.measure();
        // The reference box is not touched after this push_back, which may move the vector's
        // storage.
        all.push_back(std::move(upper));
    }
    // One colour per box: its weighted mean.
    std::vector<QRgb> out;
    for (const Box& b : all)
        out.push_back(b.mean());
    return out;
}

} // namespace

// Compresses a 24-bit RGB copy of the image into a memory buffer that libjpeg allocates.
FileBytes encodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg fills buffer and size as it writes; the bytes are copied out before the buffer is
    // freed below.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(rgb.width());
    c.image_height = static_cast<JDIMENSION>(rgb.height());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    // TRUE limits the quantisation tables to baseline 8-bit values.
    jpeg_set_quality(&c, quality, TRUE);
    // Must follow jpeg_set_defaults, which sets its own sampling; 1×1 on every component means no
    // chroma subsampling.
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    c.write_JFIF_header = TRUE;
    c.JFIF_major_version = 1;
    c.JFIF_minor_version = 2;
    // The progressive scan script must be set after the component setup and before compression
    // starts.
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // The row type is non-const, but the rows are only read; the RGB888 layout matches JCS_RGB
        // with three components.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    FileBytes out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

// Aims at the midpoint of the range, assuming size grows with quality. An empty result means none
// of the checked qualities landed in range.
FileBytes encodeJpegWithin(const QImage& image, std::size_t minBytes, std::size_t maxBytes)
{
    const std::size_t aim = (minBytes + maxBytes) / 2;
    // Size grows with quality; search for the quality nearest the aim, then keep the
    // closest in-range result among it and its neighbours.
    int lo = 1;
    // Finds the lowest quality whose file reaches the aim. With an aim of 25000, 70 giving 24800
    // and 71 giving 25300, lo ends at 71 and qualities 70 to 72 are tried. If no quality reaches
    // the aim, lo ends at 100.
    int hi = 100;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (encodeJpeg(image, mid).size() < aim)
            lo = mid + 1;
        else
            hi = mid;
    }
    FileBytes best;
    // Of the in-range neighbours the one nearest the aim wins; equal distances keep the lower
    // quality.
    for (int q = std::max(1, lo - 1); q <= std::min(100, lo + 1); ++q) {
        FileBytes candidate = encodeJpeg(image, q);
        if (candidate.size() < minBytes || candidate.size() > maxBytes)
            continue;
        auto off = [&](const FileBytes& f) { return f.size() > aim ? f.size() - aim : aim - f.size(); };
        if (best.empty() || off(candidate) < off(best))
            best = std::move(candidate);
    }
    return best;
}

// A 24-bit uncompressed BMP. Pixel data starts after the 14-byte file header and 40-byte info
// header, hence 54.
FileBytes encodeBmp(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width();
    const int h = rgb.height();
    // Each row is padded to four bytes: width 5 gives 15 bytes, rounded to 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(h);
    FileBytes out;
    out.reserve(54 + dataBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + dataBytes);
    put32(out, 0);
    put32(out, 54);
    putBitmapInfoHeader(out, w, h, 24, dataBytes);
    // A positive height means bottom-up storage, so the last row is written first.
    for (int y = h - 1; y >= 0; --y) {
        const unsigned char* row = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // BMP stores each pixel as blue, green, red.
            out.push_back(row[3 * x + 2]);
            out.push_back(row[3 * x + 1]);
            out.push_back(row[3 * x]);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(w) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

// Counts each opaque colour, then builds the table in order: the keep colours the picture actually
// uses, then the rest. The rest go in exactly if they fit, else through the median cut. Indices
// are stored in one byte, so only table sizes up to 256 can be addressed.
Reduced reduceColours(const QImage& image, int tableSize, const std::vector<QRgb>& keep)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, std::uint32_t> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[row[x] | 0xFF000000u];
    }

    Reduced out;
    for (QRgb k : keep)
        if (histogram.erase(k | 0xFF000000u) > 0)
            out.palette.push_back(k | 0xFF000000u);
    // The table slots left after the kept colours.
    const std::size_t room = static_cast<std::size_t>(tableSize) - out.palette.size();
    std::vector<Entry> rest;
    for (const auto& [colour, count] : histogram)
        rest.push_back({colour, count});
    if (rest.size() <= room) {
        for (const Entry& e : rest)
            out.palette.push_back(e.colour);
    } else {
        for (QRgb c : medianCut(std::move(rest), room))
            out.palette.push_back(c);
    }
    // Unused slots are filled with black so the table has exactly tableSize entries.
    out.palette.resize(static_cast<std::size_t>(tableSize), qRgb(0, 0, 0));

    // Each distinct colour's nearest entry is found once and cached. On equal distances the lowest
    // index wins.
    std::map<QRgb, unsigned char> nearest;
    out.indices.reserve(static_cast<std::size_t>(rgb.width() * rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = row[x] | 0xFF000000u;
            auto it = nearest.find(c);
            if (it == nearest.end()) {
                std::size_t pick = 0;
                for (std::size_t i = 1; i < out.palette.size(); ++i)
                    if (colourDistance(c, out.palette[i]) < colourDistance(c, out.palette[pick]))
                        pick = i;
                it = nearest.emplace(c, static_cast<unsigned char>(pick)).first;
            }
            out.indices.push_back(it->second);
        }
    }
    return out;
}

// Reduces to tableSize colours, with white kept at the front if present, then writes a
// single-frame GIF89a image into memory. giflib's colour-map builder accepts only power-of-two
// sizes.
FileBytes encodeGif(const QImage& image, int tableSize)
{
    const Reduced reduced = reduceColours(image, tableSize, {qRgb(255, 255, 255)});
    std::vector<GifColorType> colours;
    for (QRgb c : reduced.palette)
        colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                           static_cast<GifByteType>(qBlue(c))});

    FileBytes out;
    // giflib hands over each chunk of output; it is appended to the FileBytes passed as user data,
    // and the full length is reported as written.
    auto sink = [](GifFileType* gif, const GifByteType* data, int length) -> int {
        auto* bytes = static_cast<FileBytes*>(gif->UserData);
        bytes->insert(bytes->end(), data, data + length);
        return length;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&out, sink, &error);
    if (gif == nullptr)
        throw std::runtime_error(GifErrorString(error));
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
    const int w = image.width();
    const int h = image.height();
    // Colour resolution 8, background index 0, one full-size frame, not interlaced, using the
    // global table.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        const auto* src = reduced.indices.data() + static_cast<std::ptrdiff_t>(y) * w;
        std::copy(src, src + w, row.begin());
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The handle's error is read before closing, since closing frees it. The file is closed on
    // failure too.
    if (!ok)
        error = gif->Error;
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        throw std::runtime_error(GifErrorString(error));
    return out;
}

// Built once. The order fixes each colour's 4-bit index in the icon.
const std::vector<QRgb>& windowsPalette16()
{
    static const std::vector<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

// A single-image icon directory, then a 4-bit bitmap with this palette. Every pixel must already
// be one of the sixteen colours.
FileBytes encodeIcon16(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    // The icon directory gives each side in one byte.
    if (w < 1 || w > 255 || h < 1 || h > 255)
        throw std::runtime_error("an icon is 1 to 255 pixels each way, not " + std::to_string(w) + "x"
                                 + std::to_string(h));
    const auto& palette = windowsPalette16();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto indexOf = [&](int x, int y) {
        const QRgb c = rgb.pixel(x, y) | 0xFF000000u;
        const auto it = std::find(palette.begin(), palette.end(), c);
        if (it == palette.end())
            throw std::runtime_error("icon pixel outside the 16-colour palette");
        return static_cast<unsigned>(it - palette.begin());
    };

    // Rows of 4-bit colour indices, then rows of the 1-bit AND mask, each padded to 4 bytes.
    const auto rows = static_cast<std::uint32_t>(h);
    // Rows round up to 32 bits: width 3 gives 12 bits, then 4 bytes; width 32 gives 16 bytes of
    // colour and 4 of mask.
    const std::uint32_t colourRow = (static_cast<std::uint32_t>(w) * 4 + 31) / 32 * 4;
    const std::uint32_t maskRow = (static_cast<std::uint32_t>(w) + 31) / 32 * 4;
    const std::uint32_t colourBytes = colourRow * rows;
    const std::uint32_t maskBytes = maskRow * rows;
    // The bitmap holds the info header, sixteen 4-byte palette entries, colour rows and mask rows.
    const std::uint32_t imageBytes = 40 + 16 * 4 + colourBytes + maskBytes;
    FileBytes out;
    put16(out, 0); // ICONDIR
    put16(out, 1);
    put16(out, 1);
    // Sides are single bytes (hence the 255 limit); 16 colours, a reserved zero, and zeroed planes
    // and bit count.
    out.push_back(static_cast<unsigned char>(w)); // ICONDIRENTRY
    out.push_back(static_cast<unsigned char>(h));
    out.push_back(16);
    out.push_back(0);
    put16(out, 0);
    put16(out, 0);
    put32(out, imageBytes);
    // The image follows the 6-byte directory and its one 16-byte entry.
    put32(out, 22);
    // The height counts the colour rows and the AND mask together.
    putBitmapInfoHeader(out, w, 2 * h, 4, colourBytes + maskBytes);
    // Palette entries are blue, green, red and a zero byte.
    for (QRgb c : palette) {
        out.push_back(static_cast<unsigned char>(qBlue(c)));
        out.push_back(static_cast<unsigned char>(qGreen(c)));
        out.push_back(static_cast<unsigned char>(qRed(c)));
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < w; x += 2)
            out.push_back(static_cast<unsigned char>((indexOf(x, y) << 4) | (x + 1 < w ? indexOf(x + 1, y) : 0)));
        out.resize(rowStart + colourRow, 0);
    }
    // An all-zero AND mask leaves every pixel opaque.
    out.insert(out.end(), maskBytes, 0);
    return out;
}

} // namespace picgen
