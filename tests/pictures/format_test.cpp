// The embedded files' format facts, read straight from their bytes.
#include "picture_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace picture_tests {
namespace {

using pictures::Bytes;

// The facts one pass over the bytes collects. Fields stay zero or empty when their segment is
// never reached.
struct JpegFacts {
    std::vector<unsigned> markers; // every marker after SOI, in order
    std::size_t app0Length = 0;
    unsigned jfifMajor = 0, jfifMinor = 0, thumbWidth = 0, thumbHeight = 0;
    bool jfifFirst = false;
    unsigned precision = 0, width = 0, height = 0;
    std::vector<std::array<unsigned, 2>> components; // id, sampling byte
    std::size_t end = 0;                            // offset just past EOI
};

// Walks every marker, through the entropy-coded data of each scan, up to EOI.
JpegFacts readJpeg(Bytes b)
{
    JpegFacts f;
    // The walk starts past the start-of-image marker.
    std::size_t pos = 2;
    bool firstSegment = true;
    while (pos + 1 < b.size()) {
        // A byte that is not 0xFF ends the walk. EOI is then never recorded and end stays 0, which
        // expectJpeg reports.
        if (b[pos] != 0xFF)
            break;
        const unsigned m = b[pos + 1];
        f.markers.push_back(m);
        // EOI has no length field, so the walk stops right after its two bytes.
        if (m == 0xD9) {
            f.end = pos + 2;
            break;
        }
        const unsigned length = be16(b, pos + 2);
        const std::size_t body = pos + 4;
        // APP0 counts as JFIF only as the very first segment. The compare covers 5 bytes, "JFIF"
        // and its terminating zero, and body + 14 keeps all fields up to the thumbnail height
        // readable.
        if (firstSegment && m == 0xE0 && body + 14 <= b.size()
            && std::equal(b.begin() + static_cast<std::ptrdiff_t>(body), b.begin() + static_cast<std::ptrdiff_t>(body + 5),
                          "JFIF")) {
            f.jfifFirst = true;
            f.app0Length = length;
            // Version bytes sit at body + 5 and + 6. The thumbnail width and height follow the
            // units byte and the two 2-byte densities.
            f.jfifMajor = b[body + 5];
            f.jfifMinor = b[body + 6];
            f.thumbWidth = b[body + 12];
            f.thumbHeight = b[body + 13];
        }
        firstSegment = false;
        // Frame headers are C0 to CF except C4, C8 and CC, which reuse that range for other
        // segments. Each component takes 3 bytes: id, sampling byte and table.
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC && body + 6 <= b.size()) {
            f.precision = b[body];
            f.height = be16(b, body + 1);
            f.width = be16(b, body + 3);
            // The loop is bounded by the file size as well as by the declared component count.
            for (unsigned i = 0; i < b[body + 5] && body + 8 + 3 * i < b.size(); ++i)
                f.components.push_back({b[body + 6 + 3 * i], b[body + 7 + 3 * i]});
        }
        pos += 2 + length;
        // A scan header's length covers only the header, so its coded data must be stepped over
        // byte by byte.
        if (m == 0xDA) {
            // Entropy-coded data runs to the next marker that is neither a stuffed zero
            // nor a restart marker.
            while (pos + 1 < b.size() && !(b[pos] == 0xFF && b[pos + 1] != 0 && (b[pos + 1] < 0xD0 || b[pos + 1] > 0xD7)))
                ++pos;
        }
    }
    return f;
}

void expectJpeg(const PictureFile& p)
{
    const Bytes b = p.bytes;
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1], 0xD8);
    const JpegFacts f = readJpeg(b);
    // JFIF 1.02 with a zero-size thumbnail must be the first segment.
    EXPECT_TRUE(f.jfifFirst) << "APP0 JFIF must follow SOI";
    EXPECT_EQ(f.jfifMajor, 1u);
    EXPECT_EQ(f.jfifMinor, 2u);
    EXPECT_EQ(f.thumbWidth, 0u);
    EXPECT_EQ(f.thumbHeight, 0u);
    // 16 = 2 length bytes + 5 identifier + 2 version + 1 units + 4 density + 2 thumbnail size, so
    // no thumbnail pixels follow.
    EXPECT_EQ(f.app0Length, 16u) << "APP0 carries no thumbnail data";

    const auto count = [&](unsigned m) { return std::count(f.markers.begin(), f.markers.end(), m); };
    EXPECT_EQ(count(0xC2), 1) << "one progressive Huffman frame (SOF2)";
    for (unsigned m : f.markers)
        EXPECT_FALSE(m >= 0xC0 && m <= 0xCF && m != 0xC2 && m != 0xC4) << "other frame type or arithmetic table " << m;
    EXPECT_GE(count(0xC4), 1) << "Huffman tables";
    EXPECT_GT(count(0xDA), 1) << "a progressive image has several scans";
    // The file must end exactly at EOI, with no trailing bytes.
    EXPECT_EQ(f.end, b.size()) << "EOI ends the file";

    EXPECT_EQ(f.precision, 8u);
    EXPECT_EQ(f.width, static_cast<unsigned>(p.width));
    EXPECT_EQ(f.height, static_cast<unsigned>(p.height));
    ASSERT_EQ(f.components.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(f.components[i][0], i + 1) << "YCbCr component ids";
        EXPECT_EQ(f.components[i][1], 0x11u) << "component " << i << " sampled 1x1";
    }
    // Every JPEG of the set must fall within this byte range.
    EXPECT_GE(b.size(), 50'062u);
    EXPECT_LE(b.size(), 65'679u);
}

void expectBmp(const PictureFile& p)
{
    const Bytes b = p.bytes;
    // Rows are 3 bytes a pixel padded to 4. For example, 70 wide gives 210 rounded up to 212, and
    // 212 * 93 + 54 = 19770 bytes.
    const std::size_t row = (static_cast<std::size_t>(p.width) * 3 + 3) / 4 * 4;
    const std::size_t total = 54 + row * static_cast<std::size_t>(p.height);
    ASSERT_EQ(b.size(), total);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le(b, 2, 4), total);
    EXPECT_EQ(le(b, 6, 4), 0u);
    EXPECT_EQ(le(b, 10, 4), 54u);
    EXPECT_EQ(le(b, 14, 4), 40u);
    EXPECT_EQ(le(b, 18, 4), static_cast<unsigned>(p.width));
    // A positive height stored as unsigned also rejects a negative, top-down height, which reads
    // as a huge value.
    EXPECT_EQ(le(b, 22, 4), static_cast<unsigned>(p.height)) << "positive height: bottom-up rows";
    EXPECT_EQ(le(b, 26, 2), 1u);
    EXPECT_EQ(le(b, 28, 2), 24u);
    EXPECT_EQ(le(b, 30, 4), 0u) << "uncompressed";
    EXPECT_EQ(le(b, 46, 4), 0u) << "no colour table";
    EXPECT_EQ(le(b, 50, 4), 0u);
    const std::size_t used = static_cast<std::size_t>(p.width) * 3;
    // The padding bytes at the end of each row must be zero.
    for (std::size_t y = 0; y < static_cast<std::size_t>(p.height); ++y)
        for (std::size_t x = used; x < row; ++x)
            ASSERT_EQ(b[54 + y * row + x], 0) << "row padding, row " << y;
}

struct GifFacts {
    int images = 0;
    bool localTable = false, interlaced = false, controlExtension = false, transparent = false;
    unsigned left = 0, top = 0, width = 0, height = 0;
    // A trailer offset of 0 doubles as "no trailer found".
    std::size_t trailer = 0; // offset of the trailer byte, 0 if none
};

// pos must already point past the global colour table.
GifFacts readGif(Bytes b, std::size_t pos)
{
    GifFacts f;
    // skipBlocks follows size-prefixed sub-blocks and returns the offset just past the zero-size
    // terminator.
    auto skipBlocks = [&](std::size_t at) {
        while (at < b.size() && b[at] != 0)
            at += b[at] + 1u;
        return at + 1;
    };
    while (pos < b.size()) {
        if (b[pos] == 0x3B) {
            f.trailer = pos;
            break;
        }
        if (b[pos] == 0x21) {
            // In a graphic control extension, pos + 2 holds the block size and pos + 3 the packed
            // byte, whose bit 0 is the transparency flag.
            if (pos + 3 < b.size() && b[pos + 1] == 0xF9) {
                f.controlExtension = true;
                f.transparent = f.transparent || (b[pos + 3] & 1) != 0;
            }
            pos = skipBlocks(pos + 2);
        } else if (b[pos] == 0x2C && pos + 10 < b.size()) {
            ++f.images;
            f.left = le(b, pos + 1, 2);
            f.top = le(b, pos + 3, 2);
            f.width = le(b, pos + 5, 2);
            f.height = le(b, pos + 7, 2);
            f.localTable = f.localTable || (b[pos + 9] & 0x80) != 0;
            f.interlaced = f.interlaced || (b[pos + 9] & 0x40) != 0;
            pos = skipBlocks(pos + 11);
        } else {
            // Any other byte ends the walk and leaves trailer at 0.
            break;
        }
    }
    return f;
}

void expectGif(const PictureFile& p)
{
    const Bytes b = p.bytes;
    ASSERT_GE(b.size(), 13u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF89a");
    EXPECT_EQ(le(b, 6, 2), static_cast<unsigned>(p.width));
    EXPECT_EQ(le(b, 8, 2), static_cast<unsigned>(p.height));
    ASSERT_NE(b[10] & 0x80, 0) << "global colour table";
    // The colour table holds 2^(N+1) entries, where N is the low three bits of byte 10. For
    // example, N = 5 gives 64.
    const int entries = 1 << ((b[10] & 7) + 1);
    EXPECT_EQ(entries, p.colours);
    const GifFacts f = readGif(b, 13 + 3 * static_cast<std::size_t>(entries));
    EXPECT_EQ(f.images, 1);
    EXPECT_EQ(f.left, 0u);
    EXPECT_EQ(f.top, 0u);
    EXPECT_EQ(f.width, static_cast<unsigned>(p.width));
    EXPECT_EQ(f.height, static_cast<unsigned>(p.height));
    EXPECT_FALSE(f.localTable);
    EXPECT_FALSE(f.interlaced);
    EXPECT_FALSE(f.transparent);
    ASSERT_NE(f.trailer, 0u) << "trailer";
    // Only handset-22.gif may have one byte after the trailer; every other GIF must end on it.
    const std::size_t extra = p.name == "handset-22.gif" ? 1 : 0;
    EXPECT_EQ(b.size() - f.trailer - 1, extra) << "bytes after the trailer";
    EXPECT_GE(b.size(), 1'081u);
    EXPECT_LE(b.size(), 4'082u);
}

void expectIco(const PictureFile& p)
{
    const Bytes b = p.bytes;
    const auto w = static_cast<unsigned>(p.width);
    const auto h = static_cast<unsigned>(p.height);
    // 4-bit colour rows, then 1-bit mask rows, each padded to 4 bytes (640 for 32x32).
    const unsigned pixelBytes = ((w * 4 + 31) / 32 * 4 + (w + 31) / 32 * 4) * h;
    // 40 header bytes + 64 palette bytes + 640 = 744 image bytes. With the 22-byte directory, the
    // icon is 766 bytes, the size the TruncatedIcon case expects.
    const unsigned imageBytes = 40 + 16 * 4 + pixelBytes;
    ASSERT_EQ(b.size(), 22 + imageBytes);
    // Each triple is an offset, a field width and the expected value. The bitmap height is 2 * h
    // because it covers the colour rows and the mask rows.
    const std::array<std::array<unsigned, 3>, 21> fields = {{
        {0, 2, 0}, {2, 2, 1}, {4, 2, 1},                                  // ICONDIR
        {6, 1, w}, {7, 1, h}, {8, 1, 16}, {9, 1, 0}, {10, 2, 0},           // entry
        {12, 2, 0}, {14, 4, imageBytes}, {18, 4, 22},
        {22, 4, 40}, {26, 4, w}, {30, 4, 2 * h}, {34, 2, 1}, {36, 2, 4},   // BITMAPINFOHEADER
        {38, 4, 0}, {42, 4, pixelBytes}, {46, 4, 0}, {50, 4, 0}, {54, 4, 0},
    }};
    for (const auto& [at, width, want] : fields)
        EXPECT_EQ(le(b, at, static_cast<int>(width)), want) << "field at byte " << at;
    EXPECT_EQ(le(b, 58, 4), 0u);
    const unsigned char palette[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
        {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    // Palette entries are stored blue, green, red, then a zero byte, starting at offset 62.
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = 62 + 4 * i;
        EXPECT_EQ(b[at + 2], palette[i][0]) << "palette entry " << i;
        EXPECT_EQ(b[at + 1], palette[i][1]) << "palette entry " << i;
        EXPECT_EQ(b[at], palette[i][2]) << "palette entry " << i;
        EXPECT_EQ(b[at + 3], 0) << "palette entry " << i;
    }
    // The AND mask is the last (w + 31) / 32 * 4 * h bytes. All zero means no pixel is masked out.
    const auto mask = static_cast<std::ptrdiff_t>(b.size() - (w + 31) / 32 * 4 * h);
    EXPECT_TRUE(std::all_of(b.begin() + mask, b.end(), [](unsigned char c) { return c == 0; })) << "AND mask";
}

class EmbeddedFile : public testing::TestWithParam<PictureFile> {};

TEST_P(EmbeddedFile, HasItsSlotsFormatFacts)
{
    const PictureFile& p = GetParam();
    switch (p.format) {
    case Format::Jpeg: expectJpeg(p); break;
    case Format::Gif: expectGif(p); break;
    case Format::Bmp: expectBmp(p); break;
    case Format::Ico: expectIco(p); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EmbeddedFile, testing::ValuesIn(allPictures()),
                         [](const testing::TestParamInfo<PictureFile>& param) {
                             std::string name = param.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '.'; }, '_');
                             return name;
                         });

// Every BMP size of the set needs an entry in this map, or the test fails for that file.
TEST(EmbeddedSet, BmpFilesHaveTheirExactSizes)
{
    // Worked out by hand for each size a BMP of the set has: 54 header bytes, and rows
    // of 3 bytes a pixel padded to a multiple of 4.
    const std::map<std::pair<int, int>, std::size_t> bytesOfSize = {
        {{450, 465}, 628'734u}, {{70, 93}, 19'770u}, {{227, 42}, 28'782u}};
    for (const PictureFile& p : allPictures()) {
        if (p.format != Format::Bmp)
            continue;
        const auto known = bytesOfSize.find({p.width, p.height});
        ASSERT_NE(known, bytesOfSize.end()) << p.name << ": no worked-out size for " << p.width << "x" << p.height;
        EXPECT_EQ(p.bytes.size(), known->second) << p.name;
    }
}

// The bytes the program hands out for a slot are those of the file the slot names.
TEST(EmbeddedSet, EverySlotHoldsItsOwnFile)
{
    for (const PictureFile& p : allPictures()) {
        // The file is read raw, byte by byte. A file that cannot be opened gives an empty vector,
        // which cannot equal a non-empty slot.
        std::ifstream in(std::filesystem::path(SONDRIK_PICTURE_SOURCE_DIR) / p.name, std::ios::binary);
        const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(std::equal(p.bytes.begin(), p.bytes.end(), file.begin(), file.end())) << p.name;
    }
}

TEST(EmbeddedSet, HandsetsElevenAndThirteenAreOneFile)
{
    const Bytes a = pictures::handset(11);
    const Bytes b = pictures::handset(13);
    // Without this ASSERT, two empty spans would compare equal and pass.
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
}

TEST(EmbeddedSet, NoOtherTwoFilesAreAlike)
{
    const std::vector<PictureFile> files = allPictures();
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            // The skip only matches when handset-11.gif comes before handset-13.gif in
            // allPictures().
            if (files[i].name == "handset-11.gif" && files[j].name == "handset-13.gif")
                continue;
            const Bytes a = files[i].bytes;
            const Bytes b = files[j].bytes;
            EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << files[i].name << " and " << files[j].name;
        }
    }
}

TEST(EmbeddedSet, SlotsOutsideTheSetGiveNothing)
{
    // Negative slots, the count itself and far-out numbers must all give empty spans.
    for (int slot : {-1, pictures::kBoardCount, 1000})
        EXPECT_TRUE(pictures::board(slot).empty()) << slot;
    for (int slot : {-1, pictures::kHandsetCount, 1000})
        EXPECT_TRUE(pictures::handset(slot).empty()) << slot;
    // The last valid slots must still hold files.
    EXPECT_FALSE(pictures::board(pictures::kBoardCount - 1).empty());
    EXPECT_FALSE(pictures::handset(pictures::kHandsetCount - 1).empty());
}

// The span the Qt program releases once it has decoded: every file, nothing more.
TEST(EmbeddedSet, EverythingHoldsEveryFileAndNothingElse)
{
    const Bytes all = pictures::everything();
    std::size_t total = 0;
    for (const PictureFile& file : allPictures()) {
        // Each file must lie wholly inside the span.
        EXPECT_GE(file.bytes.data(), all.data()) << file.name;
        EXPECT_LE(file.bytes.data() + file.bytes.size(), all.data() + all.size()) << file.name;
        total += file.bytes.size();
    }
    // The span's size must equal the sum of the file sizes.
    EXPECT_EQ(all.size(), total);
}

} // namespace
} // namespace picture_tests
