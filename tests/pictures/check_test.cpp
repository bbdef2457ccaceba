// The build's picture check, run on copies of the set with one file broken at a time.
#include "picture_files.h"

#include "shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace picture_tests {
namespace {

namespace fs = std::filesystem;
using File = std::vector<unsigned char>;

// Every broken copy and every restored file goes through here, so the folder always holds exactly
// the bytes the test built; binary mode keeps bytes such as 0x0A unchanged.
void writeFile(const fs::path& path, const File& bytes)
{
    // The truncating open makes a shorter broken copy, such as TruncatedJpeg's half file, replace
    // the whole earlier file rather than leave its tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Throws for a name the set no longer has, which fails the test that broke it instead of
// handing its fixture an empty file to index into.
File embedded(const std::string& name)
{
    // A linear search by exact name; it returns a fresh vector built from the embedded span, so
    // the caller can cut or patch it without touching the set that other tests read.
    for (const PictureFile& p : allPictures())
        if (p.name == name)
            return File(p.bytes.begin(), p.bytes.end());
    throw std::runtime_error(name + " is not a file of the set (picture_list.cmake)");
}

// Writes the low `width` bytes of value, least significant first, starting at `at`. For example,
// putLe(f, 6, 99, 2) stores 0x63 then 0x00. There is no bounds check, so at + width must not
// exceed f.size().
void putLe(File& f, std::size_t at, unsigned value, int width)
{
    for (int i = 0; i < width; ++i)
        f[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// Offset of the first JPEG segment with this marker, before the first scan.
std::size_t jpegSegment(const File& f, unsigned marker)
{
    // Starts past the two start-of-image bytes. Each segment is FF, the marker, then a big-endian
    // length that counts itself but not the two marker bytes.
    std::size_t pos = 2;
    // The walk stops at the first scan marker, because entropy-coded data follows it and has no
    // segment layout. The pos + 4 bound keeps the two length bytes readable.
    while (pos + 4 <= f.size() && f[pos + 1] != 0xDA) {
        if (f[pos + 1] == marker)
            return pos;
        // The next segment starts 2 + length bytes on. For example, a 16-byte APP0 at offset 2
        // puts the next marker at offset 20.
        pos += 2 + ((std::size_t{f[pos + 2]} << 8) | f[pos + 3]);
    }
    // This records a non-fatal failure, so the test fails even though the caller still patches the
    // file at the returned offset 0.
    ADD_FAILURE() << "no JPEG segment " << marker;
    return 0;
}

std::size_t gifImageDescriptor(const File& f)
{
    // Skips the 13 bytes of header and logical screen descriptor, then the global colour table of
    // 2^(N+1) three-byte entries, where N is the low three bits of byte 10. For example, N = 5
    // gives 64 entries, 192 bytes, and pos 205. It assumes a global table is present.
    std::size_t pos = 13 + 3 * (std::size_t{2} << (f[10] & 7));
    // Each 0x21 extension is skipped as introducer, label, then size-prefixed sub-blocks up to a
    // zero-size terminator.
    while (pos < f.size() && f[pos] == 0x21) {
        pos += 2;
        while (f[pos] != 0)
            pos += f[pos] + 1u;
        ++pos;
    }
    // The image separator must be here. The position is returned even when this fails, and the
    // caller's edit then lands on whatever byte is there.
    EXPECT_EQ(f[pos], 0x2C);
    return pos;
}

// A small folder holding a copy of the whole embedded set.
class PictureFolder : public testing::Test {
protected:
    // Each test starts from a new unique folder holding the complete good set. A breakage then
    // differs from AcceptsTheEmbeddedSet by exactly one file.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pictures-check-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place, which is why pattern itself becomes the folder's
        // path. The ASSERT ends the test before any file is written if the call fails.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const PictureFile& p : allPictures())
            writeFile(dir_ / p.name, File(p.bytes.begin(), p.bytes.end()));
    }

    // Removes the folder recursively, stamp included, so no test sees another test's pass.
    void TearDown() override { fs::remove_all(dir_); }

    // Runs CMake in script mode on the check script. PICTURE_DIR is the folder to check, STAMP is
    // the file to create on a pass, and SHOWN_AS is the prefix the expected messages carry, as in
    // "viewer/pictures/board-07.jpg: …".
    Outcome check() const
    {
        return run(quoted(SONDRIK_CMAKE) + " -DPICTURE_DIR=" + quoted(dir_) + " -DSTAMP=" + quoted(stamp())
                   + " -DSHOWN_AS=viewer/pictures -P " + quoted(SONDRIK_CHECK_SCRIPT));
    }

    // The stamp's presence is the only sign of a pass these tests read besides status and output.
    fs::path stamp() const { return dir_ / "checked.stamp"; }

    fs::path dir_;
};

// The baseline: an untouched set gives status 0, no output at all, and a stamp.
TEST_F(PictureFolder, AcceptsTheEmbeddedSet)
{
    const Outcome r = check();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_TRUE(fs::exists(stamp()));
}

struct Breakage {
    const char* label;
    std::string file;
    std::function<void(File&)> breakIt; // no function: the file is removed
    std::string message;
};

// gtest uses this overload to name a failing parameter as "board-07.jpg BaselineJpeg" instead of
// dumping the struct's bytes.
void PrintTo(const Breakage& b, std::ostream* os)
{
    *os << b.file << " " << b.label;
}

// Builds a blank 8-bit BMP: 54 header bytes, a 256-entry palette of 4 bytes each, and rows padded
// to 4 bytes. For 227x42, row = 230 / 4 * 4 = 228, so the file is 54 + 1024 + 228 * 42 = 10654
// bytes.
File eightBitBmp(int width, int height)
{
    const std::size_t row = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    File f(54 + 1024 + row * static_cast<std::size_t>(height), 0);
    f[0] = 'B';
    f[1] = 'M';
    // The BMP fields are written in header order. They are the file size, the pixel data offset
    // 1078, the info header size 40, width, height, one plane, 8 bits per pixel, and 256 colours
    // used.
    putLe(f, 2, static_cast<unsigned>(f.size()), 4);
    putLe(f, 10, 54 + 1024, 4);
    putLe(f, 14, 40, 4);
    putLe(f, 18, static_cast<unsigned>(width), 4);
    putLe(f, 22, static_cast<unsigned>(height), 4);
    putLe(f, 26, 1, 2);
    putLe(f, 28, 8, 2);
    putLe(f, 46, 256, 4);
    return f;
}

// A function-local static, built once when INSTANTIATE_TEST_SUITE_P first asks for it. The lambdas
// that call embedded() run only inside a test, so a renamed file fails that test rather than
// registration.
const std::vector<Breakage>& breakages()
{
    static const std::vector<Breakage> cases = {
        {"BaselineJpeg", "board-07.jpg", [](File& f) { f[jpegSegment(f, 0xC2) + 1] = 0xC0; },
         "baseline JPEG (SOF0), expected progressive (SOF2)"},
        {"JpegOfWrongWidth", "board-03.jpg",
         [](File& f) {
             // In the SOF segment, sof + 4 holds the precision, sof + 5..6 the height and sof +
             // 7..8 the big-endian width. 451 is written as bytes 0x01, 0xC3.
             const std::size_t sof = jpegSegment(f, 0xC2);
             f[sof + 7] = 451 >> 8;
             f[sof + 8] = 451 & 0xFF;
         },
         "451x465 pixels, expected 450x465"},
        {"JpegWithChromaSubsampled", "board-05.jpg", [](File& f) { f[jpegSegment(f, 0xC2) + 11] = 0x22; },
         "sampling factors 2x2, 1x1, 1x1 (chroma subsampled), expected 1x1 for every component"},
        {"Jfif101", "board-09.jpg", [](File& f) { f[jpegSegment(f, 0xE0) + 10] = 1; },
         "JFIF 1.01, expected JFIF 1.02"},
        {"CameraJpegWithoutJfif", "board-12.jpg", [](File& f) { f[jpegSegment(f, 0xE0) + 1] = 0xE1; },
         "no JFIF header (APP0) after the start marker, expected JFIF 1.02"},
        {"TruncatedJpeg", "board-10.jpg", [](File& f) { f.resize(f.size() / 2); },
         "truncated: does not end with the end-of-image marker (FFD9)"},
        {"JpegCutInsideItsHeader", "board-11.jpg", [](File& f) { f.resize(12); },
         "truncated: ends inside a header segment"},
        {"GifInTheJpegSlot", "board-01.jpg", [](File& f) { f = embedded("handset-01.gif"); }, "not a JPEG file"},
        {"EmptyFile", "board-02.jpg", [](File& f) { f.clear(); }, "empty file"},
        {"MissingFile", "board-00.jpg", nullptr, "missing"},
        {"BmpWithColourTable", "board-22.bmp",
         [](File& f) {
             // Inserts 64 bytes, 16 entries of 4, right after the 54 header bytes. It then updates
             // the file size, moves the pixel offset to 118 and sets colours-used to 16. Only the
             // table is then out of line with the slot.
             f.insert(f.begin() + 54, 64, 0x40);
             putLe(f, 2, static_cast<unsigned>(f.size()), 4);
             putLe(f, 10, 54 + 64, 4);
             putLe(f, 46, 16, 4);
         },
         "has a colour table of 16 entries, expected none"},
        {"PalettedBmp", "banner.bmp", [](File& f) { f = eightBitBmp(227, 42); }, "8 bits per pixel, expected 24"},
        {"TopDownBmp", "handset-23.bmp", [](File& f) { putLe(f, 22, 0u - 93u, 4); },
         "top-down rows (negative height), expected bottom-up"},
        {"TruncatedBmp", "board-28.bmp", [](File& f) { f.resize(f.size() - 100); },
         "truncated: 628634 bytes, expected 628734"},
        {"GifWithLocalColourTable", "handset-04.gif",
         [](File& f) {
             // The descriptor's packed byte sits at d + 9.
             const std::size_t d = gifImageDescriptor(f);
             // This sets the local-table flag with size bits 5, that is 2^(5+1) = 64 entries.
             f[d + 9] |= 0x80 | 5;
             // The 192 table bytes go right after the 10-byte descriptor, where a local table
             // belongs, so the image data still follows it.
             f.insert(f.begin() + static_cast<std::ptrdiff_t>(d + 10), 64 * 3, 0x80);
         },
         "has a local colour table, expected the global one only"},
        {"GifWith256Colours", "handset-05.gif",
         [](File& f) {
             // Size bits 7 declare 256 global entries.
             f[10] |= 7;
             // The 576 bytes for the extra 192 entries go after the 64-entry table, which ends at
             // 13 + 192, so the rest of the file keeps its order.
             f.insert(f.begin() + 13 + 64 * 3, (256 - 64) * 3, 0x20);
         },
         "global colour table of 256 entries, expected 64"},
        {"InterlacedGif", "handset-06.gif", [](File& f) { f[gifImageDescriptor(f) + 9] |= 0x40; },
         "interlaced, expected not interlaced"},
        {"GifWithTransparency", "handset-07.gif",
         [](File& f) {
             // A graphic control extension: introducer, label F9, block size 4, packed byte with
             // bit 0 (the transparency flag) set, a two-byte delay, the transparent index and the
             // terminator. It is inserted just before the image descriptor.
             const unsigned char control[] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00};
             f.insert(f.begin() + static_cast<std::ptrdiff_t>(gifImageDescriptor(f)), std::begin(control),
                      std::end(control));
         },
         "has a transparent colour (graphic control extension), expected every pixel opaque"},
        {"Gif87a", "handset-08.gif", [](File& f) { f[4] = '7'; }, "GIF87a, expected GIF89a"},
        {"GifOfWrongSize", "frame.gif", [](File& f) { putLe(f, 6, 99, 2); }, "99x109 pixels, expected 100x109"},
        {"TruncatedGif", "handset-12.gif", [](File& f) { f.resize(f.size() / 2); },
         "truncated: ends inside a data block"},
        {"IconOf256Colours", "icon.ico", [](File& f) { f[8] = 0; }, "icon entry colour count is 0, expected 16"},
        {"TruncatedIcon", "icon.ico", [](File& f) { f.resize(700); }, "truncated: 700 bytes, expected 766"},
    };
    return cases;
}

// Each instance gets its own fresh folder from PictureFolder::SetUp plus one Breakage.
class BrokenPicture : public PictureFolder, public testing::WithParamInterface<Breakage> {};

TEST_P(BrokenPicture, IsRejectedWithOneLineNamingIt)
{
    const Breakage& c = GetParam();
    const fs::path path = dir_ / c.file;
    // A case with no function stands for a deleted file.
    if (c.breakIt) {
        // Starting from the embedded bytes gives the same content SetUp wrote, and keeps offsets
        // such as jpegSegment's valid.
        File f = embedded(c.file);
        c.breakIt(f);
        writeFile(path, f);
    } else {
        fs::remove(path);
    }
    const Outcome r = check();
    // Exact equality requires a single line with its newline, and nothing about any other file.
    EXPECT_EQ(r.output, "viewer/pictures/" + c.file + ": " + c.message + "\n");
    // A failed check must leave no stamp behind.
    EXPECT_FALSE(fs::exists(stamp()));
}

// Each label becomes a test name, so labels must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Check, BrokenPicture, testing::ValuesIn(breakages()),
                         [](const testing::TestParamInfo<Breakage>& param) { return std::string(param.param.label); });

// Two files are bad here, but only board-05.jpg may be reported: the check stops at the first file
// it rejects, and the missing handset-03.gif goes unmentioned.
TEST_F(PictureFolder, NamesOnlyTheFirstBadFile)
{
    File board = embedded("board-05.jpg");
    board[jpegSegment(board, 0xC2) + 1] = 0xC0;
    writeFile(dir_ / "board-05.jpg", board);
    fs::remove(dir_ / "handset-03.gif");
    EXPECT_EQ(check().output, "viewer/pictures/board-05.jpg: baseline JPEG (SOF0), expected progressive (SOF2)\n");
}

// A stamp left by a pass must be removed when a later run fails, so a set that has since broken
// never looks checked.
TEST_F(PictureFolder, ForgetsAnEarlierPass)
{
    check();
    ASSERT_TRUE(fs::exists(stamp()));
    fs::remove(dir_ / "frame.gif");
    check();
    EXPECT_FALSE(fs::exists(stamp()));
}

// The check wired into a build: a bad picture stops it with the check's line, a good set
// builds, and a picture removed after configuring is reported by name too.
TEST(PictureBuild, StopsOnABadPictureAndBuildsAGoodSet)
{
    std::string pattern = (fs::temp_directory_path() / "pictures-build-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    // The picture folder, and the byte reader its check includes, where the source tree has them.
    const fs::path pictureDir = root / "viewer" / "pictures";
    // The regular files of the source picture folder are copied, its CMakeLists.txt among them, so
    // the build uses the real wiring and the real pictures.
    fs::create_directories(pictureDir);
    for (const auto& entry : fs::directory_iterator(SONDRIK_PICTURE_SOURCE_DIR))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), pictureDir / entry.path().filename());
    fs::create_directories(root / "cmake");
    fs::copy_file(SONDRIK_BYTES_SCRIPT, root / "cmake" / "bytes.cmake");
    // The top-level project defines the interface targets sondrik_warnings and viewer_core, the
    // latter with the viewer include directory. Adjacent string literals splice SONDRIK_VIEWER_DIR
    // into the text.
    std::ofstream(root / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\n"
                                              "project(picture_build LANGUAGES CXX)\n"
                                              "set(CMAKE_CXX_STANDARD 20)\n"
                                              "add_library(sondrik_warnings INTERFACE)\n"
                                              "add_library(viewer_core INTERFACE)\n"
                                              "target_include_directories(viewer_core INTERFACE "
                                           << "\"" SONDRIK_VIEWER_DIR "\")\n"
                                              "add_subdirectory(viewer/pictures)\n";
    const fs::path build = root / "build";
    // Configures with the same CMake, generator, make program and compiler the test binary was
    // built with.
    const Outcome configure = run(quoted(SONDRIK_CMAKE) + " -S " + quoted(root) + " -B " + quoted(build) + " -G "
                              + quoted(SONDRIK_CMAKE_GENERATOR) + " -DCMAKE_MAKE_PROGRAM=" + quoted(SONDRIK_MAKE_PROGRAM)
                              + " -DCMAKE_CXX_COMPILER=" + quoted(SONDRIK_CXX));
    // The ASSERT ends the test here, since nothing later means anything without a configured tree.
    ASSERT_EQ(configure.status, 0) << configure.output;
    const std::string buildCommand = quoted(SONDRIK_CMAKE) + " --build " + quoted(build);

    // The file is broken only after configuring, so the build step itself must notice it.
    File board = embedded("board-07.jpg");
    board[jpegSegment(board, 0xC2) + 1] = 0xC0;
    writeFile(pictureDir / "board-07.jpg", board);
    const std::string line = "viewer/pictures/board-07.jpg: baseline JPEG (SOF0), expected progressive (SOF2)\n";
    Outcome r = run(buildCommand);
    EXPECT_NE(r.status, 0);
    // Finding the line after a newline means it starts a line of its own, and find equal to rfind
    // means it appears only once.
    EXPECT_NE(r.output.find("\n" + line), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(line), r.output.rfind(line)) << "said once";

    writeFile(pictureDir / "board-07.jpg", embedded("board-07.jpg"));
    // Restoring the file must let the next build pass, so a failure does not stick.
    r = run(buildCommand);
    EXPECT_EQ(r.status, 0) << r.output;

    // A file removed after configuring must be named as missing, not fail some other way.
    fs::remove(pictureDir / "handset-03.gif");
    r = run(buildCommand);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("\nviewer/pictures/handset-03.gif: missing\n"), std::string::npos) << r.output;
    fs::remove_all(root);
}

} // namespace
} // namespace picture_tests
