// Every embedded picture decodes, with Qt's readers, to its slot's size and content facts.
#include "picture_files.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace picture_tests {
namespace {

// fromRawData wraps the bytes without copying, so the span must stay valid for the call. fromData
// picks the reader from the content and returns a null image when decoding fails.
QImage decode(pictures::Bytes bytes)
{
    return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())));
}

// Converting to ARGB32 gives every format an alpha channel, with 255 for formats that have none.
// Any pixel below 255 makes the picture not opaque.
bool opaque(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 255)
                return false;
    return true;
}

class DecodedFile : public testing::TestWithParam<PictureFile> {};

// The decoded size must match the slot's recorded width and height, and the picture must be fully
// opaque.
TEST_P(DecodedFile, DecodesOpaqueToItsSlotsSize)
{
    const PictureFile& p = GetParam();
    const QImage image = decode(p.bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), p.width);
    EXPECT_EQ(image.height(), p.height);
    EXPECT_TRUE(opaque(image));
}

// Test names must be identifiers, so '-' and '.' become '_'. For example, board-07.jpg runs as
// board_07_jpg.
INSTANTIATE_TEST_SUITE_P(Pictures, DecodedFile, testing::ValuesIn(allPictures()),
                         [](const testing::TestParamInfo<PictureFile>& param) {
                             std::string name = param.param.name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '.'; }, '_');
                             return name;
                         });

// Converting to one format lets QImage equality compare pixels whatever format the files decoded
// to.
QImage rgb(pictures::Bytes bytes)
{
    return decode(bytes).convertToFormat(QImage::Format_RGB32);
}

TEST(DecodedSet, HandsetsElevenAndThirteenShowTheSamePixels)
{
    EXPECT_EQ(rgb(pictures::handset(11)), rgb(pictures::handset(13)));
}

TEST(DecodedSet, BoardsElevenAndThirteenDiffer)
{
    EXPECT_NE(rgb(pictures::board(11)), rgb(pictures::board(13)));
}

TEST(DecodedSet, SecondViewsMarkAnotherPlaceOnTheSameBoard)
{
    // Same board drawing, so most of the picture agrees; the red marks differ.
    for (auto [first, second] : {std::pair{9, 22}, std::pair{6, 25}, std::pair{28, 29}}) {
        const QImage a = rgb(pictures::board(first));
        const QImage b = rgb(pictures::board(second));
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // A pixel counts as different when the channel differences sum to more than 96.
                // For example, (200, 30, 30) against white sums to 55 + 225 + 225 = 505. The
                // comparison's bool adds 0 or 1.
                differing += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 96;
            }
        // At least 2000 pixels must differ so the marks really moved, and fewer than a third of
        // the pixels (69750 on a 450x465 board) so the drawing is shared.
        EXPECT_GT(differing, 2000) << "boards " << first << " and " << second;
        EXPECT_LT(differing, a.width() * a.height() / 3) << "boards " << first << " and " << second;
    }
}

TEST(DecodedSet, FrameIsWhiteOutsideItsLine)
{
    const QImage frame = rgb(pictures::frame());
    const QRgb white = qRgb(255, 255, 255);
    // Every pixel of all four outer edges must be exactly white.
    for (int x = 0; x < frame.width(); ++x) {
        EXPECT_EQ(frame.pixel(x, 0), white) << x;
        EXPECT_EQ(frame.pixel(x, frame.height() - 1), white) << x;
    }
    for (int y = 0; y < frame.height(); ++y) {
        EXPECT_EQ(frame.pixel(0, y), white) << y;
        EXPECT_EQ(frame.pixel(frame.width() - 1, y), white) << y;
    }
    // The rounded corners leave the corner pixels inside the edge white too.
    const int right = frame.width() - 1;
    const int bottom = frame.height() - 1;
    EXPECT_EQ(frame.pixel(1, 1), white);
    EXPECT_EQ(frame.pixel(right - 1, bottom - 1), white);
    // The line itself: light grey along the middle of each side, white panel inside.
    const int middleX = frame.width() / 2;
    const int middleY = frame.height() / 2;
    // At the middle of each side, one pixel in from the edge, the red channel must be within 8 of
    // 0xD0.
    EXPECT_NEAR(qRed(frame.pixel(middleX, 1)), 0xD0, 8);
    EXPECT_NEAR(qRed(frame.pixel(1, middleY)), 0xD0, 8);
    EXPECT_NEAR(qRed(frame.pixel(middleX, bottom - 1)), 0xD0, 8);
    EXPECT_NEAR(qRed(frame.pixel(right - 1, middleY)), 0xD0, 8);
    EXPECT_EQ(frame.pixel(middleX, middleY), white);
}

TEST(DecodedSet, IconIsAMaroonSquareEdgedInBlack)
{
    const QImage icon = rgb(pictures::icon());
    const QRgb black = qRgb(0, 0, 0);
    // The black border is one pixel wide on all four sides of the 32x32 icon; (2, 2) and (29, 29)
    // lie inside it.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(icon.pixel(i, 0), black);
        EXPECT_EQ(icon.pixel(i, 31), black);
        EXPECT_EQ(icon.pixel(0, i), black);
        EXPECT_EQ(icon.pixel(31, i), black);
    }
    EXPECT_EQ(icon.pixel(2, 2), qRgb(128, 0, 0));
    EXPECT_EQ(icon.pixel(29, 29), qRgb(128, 0, 0));
}

} // namespace
} // namespace picture_tests
