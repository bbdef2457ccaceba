// picgen convert: an ordinary picture becomes a file the build's check accepts for its slot.
#include "shell.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using picture_tests::Outcome;
using picture_tests::quoted;
using picture_tests::run;

// A copy of the committed set, and two ordinary pictures: a camera-style JPEG (JFIF 1.01,
// baseline, chroma subsampled) wider than a board, and a tall PNG.
class Convert : public testing::Test {
protected:
    // Each test gets a temporary folder. It holds a "pictures" copy of the source set plus two
    // generated inputs, a solid red 800x600 JPEG saved at quality 85 and a solid blue 300x500 PNG.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "picgen-convert-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        set_ = dir_ / "pictures";
        fs::create_directory(set_);
        for (const auto& entry : fs::directory_iterator(SONDRIK_PICTURE_SOURCE_DIR))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), set_ / entry.path().filename());
        QImage wide(800, 600, QImage::Format_RGB32);
        wide.fill(QColor(200, 30, 30));
        // QImage::save returns false when it cannot write, and the ASSERT then ends the test
        // before any conversion.
        ASSERT_TRUE(wide.save(QString::fromStdString((dir_ / "photo.jpg").string()), "JPEG", 85));
        QImage tall(300, 500, QImage::Format_RGB32);
        tall.fill(QColor(30, 30, 200));
        ASSERT_TRUE(tall.save(QString::fromStdString((dir_ / "tall.png").string()), "PNG"));
    }

    void TearDown() override { fs::remove_all(dir_); }

    // Runs picgen convert from a file in the temporary folder to a slot file inside the set copy.
    // The tests read its exit status and its combined output.
    Outcome convert(const std::string& source, const std::string& slotFile) const
    {
        return run(quoted(SONDRIK_PICGEN) + " convert " + quoted(dir_ / source) + " " + quoted(set_ / slotFile));
    }

    // The build's check of the whole folder: empty output and the stamp when it passes.
    Outcome check() const
    {
        // The same script-mode check as the picture check tests, here on the set copy with the
        // stamp kept outside it.
        return run(quoted(SONDRIK_CMAKE) + " -DPICTURE_DIR=" + quoted(set_) + " -DSTAMP=" + quoted(dir_ / "stamp")
                   + " -DSHOWN_AS=viewer/pictures -P " + quoted(SONDRIK_CHECK_SCRIPT));
    }

    fs::path dir_;
    fs::path set_;
};

TEST_F(Convert, ACameraJpegIsRefusedAsItIs)
{
    // Copying the raw camera-style file over a slot shows the check's first complaint about it.
    fs::copy_file(dir_ / "photo.jpg", set_ / "board-07.jpg", fs::copy_options::overwrite_existing);
    EXPECT_EQ(check().output, "viewer/pictures/board-07.jpg: JFIF 1.01, expected JFIF 1.02\n");
}

// All conversions go into one folder, and the final check covers the whole folder. It passes only
// if every converted file meets its slot's format and size and the untouched files still pass.
TEST_F(Convert, EveryFormatOfTheSetIsAccepted)
{
    const char* const targets[][2] = {
        {"photo.jpg", "board-07.jpg"}, {"tall.png", "board-28.bmp"}, {"photo.jpg", "handset-15.gif"},
        {"tall.png", "handset-04.gif"}, {"photo.jpg", "handset-23.bmp"}, {"tall.png", "frame.gif"},
        {"photo.jpg", "banner.bmp"},   {"photo.jpg", "icon.ico"},
    };
    for (const auto& [source, slotFile] : targets) {
        const Outcome r = convert(source, slotFile);
        EXPECT_EQ(r.status, 0) << slotFile << ": " << r.output;
        // The tool's output must name the slot file it wrote.
        EXPECT_NE(r.output.find(std::string(slotFile) + ": "), std::string::npos) << r.output;
    }
    const Outcome r = check();
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(fs::exists(dir_ / "stamp"));
}

// Scaling 800x600 to 450 wide makes the picture 338 high, leaving a white band of about 63 rows
// above and below on the 465-high board.
TEST_F(Convert, FitsThePictureOnWhiteWithoutCuttingIt)
{
    ASSERT_EQ(convert("photo.jpg", "board-07.jpg").status, 0);
    const QImage board(QString::fromStdString((set_ / "board-07.jpg").string()));
    ASSERT_EQ(board.size(), QSize(450, 465));
    // 800x600 fits as 450x338: white above and below, the picture across the middle.
    EXPECT_GT(qRed(board.pixel(225, 5)), 240);
    EXPECT_GT(qGreen(board.pixel(225, 5)), 240);
    // The pixels at x = 5 and x = 444 on the middle row are both red, so the picture reaches both
    // sides and nothing was cut off. The thresholds allow for JPEG drift from (200, 30, 30).
    EXPECT_GT(qRed(board.pixel(5, 232)), 170);
    EXPECT_LT(qGreen(board.pixel(5, 232)), 70);
    EXPECT_LT(qGreen(board.pixel(444, 232)), 70);
}

TEST_F(Convert, RefusesANameOutsideTheSetOrTheWrongFormatForItsSlot)
{
    // The first two cases use a known slot number with the wrong extension, and the message names
    // the right file. The other two use names the set does not have.
    const struct {
        const char* slotFile;
        const char* message;
    } cases[] = {
        {"board-22.jpg", "picgen: board-22.jpg: that slot takes a BMP file, board-22.bmp\n"},
        {"handset-07.bmp", "picgen: handset-07.bmp: that slot takes a GIF file, handset-07.gif\n"},
        {"board-31.jpg", "picgen: board-31.jpg: not the name of a picture of the set\n"},
        {"photo.jpg", "picgen: photo.jpg: not the name of a picture of the set\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = convert("tall.png", c.slotFile);
        EXPECT_EQ(r.status, 1) << c.slotFile;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // A refused slot must not be created in the folder.
        EXPECT_FALSE(fs::exists(set_ / c.slotFile)) << "wrote " << c.slotFile;
    }
    // An unreadable source also exits with status 1.
    EXPECT_EQ(convert("missing.png", "board-01.jpg").status, 1);
}

} // namespace

// The offscreen platform is set before the QGuiApplication is constructed, so the tests start
// without a display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
