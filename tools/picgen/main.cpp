// picgen: draws the viewer's built-in pictures and writes them into a folder, or turns a
// shop's own picture into a file the build accepts for one slot.
// Usage: picgen OUTPUT_DIR                  (e.g. build/linux/tools/picgen viewer/pictures)
//        picgen convert PICTURE SLOT_FILE   (e.g. ... convert photo.jpg viewer/pictures/board-07.jpg)
#include "board.h"
#include "convert.h"
#include "encode.h"
#include "extras.h"
#include "fonts.h"
#include "handset.h"
#include "models.h"
#include "picture_facts.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using picgen::FileBytes;
using pictures::FileFacts;

// The sizes the handset GIFs are tuned to.
constexpr std::size_t kGifMin = 1'081;
constexpr std::size_t kGifMax = 4'082;

// Writes the bytes under the file's own name inside dir, replacing any file already there, then
// prints the name and size. The stream is checked only after the write, so a failed open also ends
// up in the exception, and main stops at the first file it cannot write.
void write(const std::string& dir, const FileFacts& file, const FileBytes& bytes)
{
    const std::string name(file.name);
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + dir + "/" + name);
    std::printf("%-16s %7zu bytes\n", name.c_str(), bytes.size());
}

// The picture in its file's format, the compressed ones within the sizes the set aims at.
FileBytes encoded(const QImage& picture, const FileFacts& file)
{
    const std::string name(file.name);
    // Nothing here scales the picture, so a drawing that is not at the file's size stops the whole
    // run instead of producing a wrong-sized file.
    if (picture.width() != file.width || picture.height() != file.height)
        throw std::runtime_error(name + ": drawn at " + std::to_string(picture.width()) + "x"
                                 + std::to_string(picture.height()) + ", the file is "
                                 + std::to_string(file.width) + "x" + std::to_string(file.height));
    switch (file.format) {
    case pictures::Format::Jpeg: {
        // An empty result means no quality setting gave a size between kBoardJpegMin and
        // kBoardJpegMax.
        FileBytes jpeg = picgen::encodeJpegWithin(picture, picgen::kBoardJpegMin, picgen::kBoardJpegMax);
        if (jpeg.empty())
            throw std::runtime_error(name + ": no JPEG quality lands in the aimed size range");
        return jpeg;
    }
    case pictures::Format::Gif: {
        FileBytes gif = picgen::encodeGif(picture, file.colours);
        // Both bounds are inclusive: a 4,082-byte GIF passes and a 4,083-byte one fails.
        // file.colours is passed through to the encoder.
        if (gif.size() < kGifMin || gif.size() > kGifMax)
            throw std::runtime_error(name + ": GIF of " + std::to_string(gif.size())
                                     + " bytes is outside the aimed range");
        return gif;
    }
    // BMP and icon output is returned with no size check.
    case pictures::Format::Bmp:
        return picgen::encodeBmp(picture);
    case pictures::Format::Ico:
        return picgen::encodeIcon16(picture);
    }
    // Only reached for a format value outside the listed enumerators, since every case returns or
    // throws.
    throw std::logic_error(name + ": unknown format");
}

} // namespace

int main(int argc, char** argv)
{
    // Conversion needs exactly "convert" plus two paths. Any other call that is not a single
    // output folder gets the usage text and status 2, which keeps status 1 for failures during the
    // work.
    const bool convert = argc == 4 && std::string(argv[1]) == "convert";
    if (argc != 2 && !convert) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n       %s convert PICTURE SLOT_FILE\n", argv[0], argv[0]);
        return 2;
    }
    // Set before QGuiApplication is built, so Qt needs no display; the tool only draws into
    // images.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (convert) {
        try {
            std::printf("%s\n", picgen::convertPicture(argv[2], argv[3]).c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "picgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    const std::string dir = argv[1];
    try {
        const picgen::Fonts fonts = picgen::loadFonts();

        // Board pictures are written first. An exception from any slot skips every file after it,
        // including the handset, frame, banner and icon files.
        for (int slot = 0; slot < picgen::kBoards; ++slot) {
            const FileFacts& file = pictures::boardFile(slot);
            write(dir, file, encoded(picgen::drawBoardPicture(slot, fonts), file));
        }

        // This works only because the loop reaches slot 11 before slot 13. Slot 13 reuses those
        // bytes without drawing or checking them again.
        FileBytes shared; // handset slots 11 and 13 show the same picture
        for (int slot = 0; slot < picgen::kHandsets; ++slot) {
            const FileFacts& file = pictures::handsetFile(slot);
            if (slot == 13) {
                write(dir, file, shared);
                continue;
            }
            FileBytes bytes = encoded(picgen::drawHandsetPicture(slot), file);
            if (slot == 11)
                shared = bytes;
            // The byte is appended after encoded's size check, so slot 22's file can end up one
            // byte past kGifMax.
            if (slot == 22 && file.format == pictures::Format::Gif)
                bytes.push_back(0x00); // one stray byte after the trailer, which readers must ignore
            write(dir, file, bytes);
        }

        write(dir, pictures::frameFile(), encoded(picgen::drawFrame(), pictures::frameFile()));
        write(dir, pictures::bannerFile(), encoded(picgen::drawBanner(fonts), pictures::bannerFile()));
        // The icon goes through encoded too, so its drawing must match the icon file's width and
        // height exactly.
        write(dir, pictures::iconFile(), encoded(picgen::drawIcon(), pictures::iconFile()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
