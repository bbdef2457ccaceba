// The program's own decoders against Qt's readers, and what start-up does with the
// picture files' pages once every picture is decoded.
#include "decoding.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <unistd.h>

namespace viewer_qt {
namespace {

// Views a QByteArray's storage as pictures::Bytes, casting Qt's signed size to std::size_t.
pictures::Bytes bytesOf(const QByteArray& data)
{
    return {reinterpret_cast<const unsigned char*>(data.constData()), static_cast<std::size_t>(data.size())};
}

// QByteArray::fromRawData wraps the bytes without copying them. Converting to RGB32 gives Qt's
// result the same layout the program's decoders must produce, whatever format Qt's reader picked.
QImage readByQt(pictures::Bytes bytes)
{
    return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())))
        .convertToFormat(QImage::Format_RGB32);
}

// Exactly the pixels Qt's reader gives, in the 32-bit layout the pixmaps take as they are.
void expectQtsPixels(const QImage& ours, pictures::Bytes bytes, const std::string& what)
{
    const QImage expected = readByQt(bytes);
    // These ASSERTs end only this helper, not the calling test, so the remaining pictures are
    // still compared.
    ASSERT_FALSE(expected.isNull()) << what;
    ASSERT_FALSE(ours.isNull()) << what;
    // The format is checked with EXPECT, so a wrong format is reported but the pixels are still
    // compared.
    EXPECT_EQ(ours.format(), QImage::Format_RGB32) << what;
    ASSERT_EQ(ours.size(), expected.size()) << what;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != expected.pixel(x, y)) {
                // Only the first differing pixel is reported, and the helper then returns. A wrong
                // picture adds one failure, not one per pixel.
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << ours.pixel(x, y)
                              << ", Qt reads " << expected.pixel(x, y);
                return;
            }
}

TEST(OwnDecoders, EveryPictureHasThePixelsQtsReadersGive)
{
    const EncodedPictures encoded = builtInPictures();
    const DecodedPictures decoded = decodePictures(encoded);
    // Any decode failure stops the test here, because a failed slot would hold a null image and
    // every comparison below would fail too.
    ASSERT_TRUE(decoded.failures.isEmpty()) << qPrintable(decoded.failures.join('\n'));
    for (std::size_t slot = 0; slot < encoded.boards.size(); ++slot)
        expectQtsPixels(decoded.boards[slot], encoded.boards[slot].bytes, std::string(encoded.boards[slot].file));
    for (std::size_t slot = 0; slot < encoded.handsets.size(); ++slot)
        expectQtsPixels(decoded.handsets[slot], encoded.handsets[slot].bytes, std::string(encoded.handsets[slot].file));
    expectQtsPixels(decoded.frame, encoded.frame.bytes, "frame");
    expectQtsPixels(decoded.banner, encoded.banner.bytes, "banner");
    // The icon is checked only for its 32 by 32 size. It is not compared with Qt's reader.
    EXPECT_EQ(decoded.icon.size(), QSize(32, 32));
}

// A progressive JPEG, which keeps every coefficient until its last scan.
QByteArray progressiveJpeg(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 40) % 256, (y * 5 + x / 3) % 256, (x * y + seed) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(92);
    EXPECT_TRUE(writer.write(image)) << qPrintable(writer.errorString());
    // The bytes must contain the progressive start-of-frame marker, which shows the writer really
    // produced a progressive stream.
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC2", 2))) << "not progressive";
    return bytes;
}

// One worker keeps its decoder and its memory from picture to picture: a larger
// picture after a smaller one, a smaller after a larger, and a picture after one
// that failed halfway all decode as Qt reads them.
TEST(OwnDecoders, OneWorkerDecodesPicturesOfEverySizeInTurn)
{
    const QByteArray small = progressiveJpeg(40, 24, 1);
    const QByteArray large = progressiveJpeg(620, 500, 2);
    const QByteArray boardSized = progressiveJpeg(450, 465, 3);
    // The first half of a progressive stream, which must fail partway through decoding.
    const QByteArray cut = large.left(large.size() / 2);
    EncodedPictures set = builtInPictures();
    // The order grows, fails, shrinks and grows again: 40x24, 620x500, cut, 40x24, 450x465,
    // 620x500. Each step reuses whatever the single worker kept from the step before.
    const QByteArray* boards[] = {&small, &large, &cut, &small, &boardSized, &large};
    // Only the first six board slots are replaced. The built-in files stay in the slots after
    // them.
    for (std::size_t slot = 0; slot < std::size(boards); ++slot)
        set.boards[slot].bytes = bytesOf(*boards[slot]);

    // The second argument is 1, the single worker named in the test's comment, so every picture
    // goes through it one after another.
    const DecodedPictures decoded = decodePictures(set, 1);
    ASSERT_EQ(decoded.failures.size(), 1) << qPrintable(decoded.failures.join('\n'));
    // The trailing space in the expected prefix keeps it from matching board pictures 20 to 29.
    EXPECT_TRUE(decoded.failures[0].startsWith(QStringLiteral("board picture 2 "))) << qPrintable(decoded.failures[0]);
    EXPECT_TRUE(decoded.boards[2].isNull());
    for (const std::size_t slot : std::initializer_list<std::size_t>{0, 1, 3, 4, 5})
        expectQtsPixels(decoded.boards[slot], set.boards[slot].bytes, "board " + std::to_string(slot));
    // The built-in boards after the replaced ones must still decode correctly after the failure
    // and the size changes.
    for (std::size_t slot = std::size(boards); slot < set.boards.size(); ++slot)
        expectQtsPixels(decoded.boards[slot], set.boards[slot].bytes, std::string(set.boards[slot].file));
}

// Resident kB of the mapping that holds `address`.
long residentKb(const void* address)
{
    // Each mapping in smaps is a header line "start-end ..." followed by attribute lines such as
    // "Rss:   1234 kB".
    std::ifstream maps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t first = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        // Some attribute lines parse a hex number too. For example, "AnonHugePages:" reads 0xA and
        // then 'n'. The dash check rejects such lines, so inside keeps the value from the last
        // real header.
        if (range >> std::hex >> first >> dash >> end && dash == '-') { // a mapping's first line
            inside = first <= at && at < end;
            continue;
        }
        // Returns the first Rss value after the header of the mapping that contains the address.
        if (inside && line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    }
    // Returns -1 if no mapping contains the address, or if smaps cannot be read.
    return -1;
}

TEST(PictureFiles, ReleasedPagesLeaveTheProcessAndReadBackTheSame)
{
    const pictures::Bytes files = pictures::everything();
    // The files must be large enough for their release to show clearly against page granularity.
    ASSERT_GT(files.size(), 3'000'000U);
    std::uint64_t sum = 0;
    // A rolling hash modulo 2^64. It is taken while every page is resident, so it can be compared
    // after the release.
    for (unsigned char byte : files)
        sum = sum * 31 + byte;
    const long before = residentKb(files.data());
    ASSERT_GT(before, 0);

    releasePictureFiles();
    const long after = residentKb(files.data());
    const auto pageKb = static_cast<long>(sysconf(_SC_PAGESIZE) / 1024);
    // Resident memory must fall by at least the file size, with two pages of slack for partly used
    // pages at each end. For 3,000,000 bytes with 4 kB pages, it must drop by at least 2929 - 8
    // kB.
    EXPECT_LE(after, before - static_cast<long>(files.size() / 1024) + 2 * pageKb)
        << "resident " << before << " kB before, " << after << " kB after";

    // Reading every byte again brings the released pages back. The hash must equal the one taken
    // before the release.
    std::uint64_t again = 0;
    for (unsigned char byte : files)
        again = again * 31 + byte;
    EXPECT_EQ(again, sum);
    // Decoding straight from the released files must still succeed.
    EXPECT_EQ(decodePictures().failures.size(), 0);
}

} // namespace
} // namespace viewer_qt
