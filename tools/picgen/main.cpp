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

#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace {

using picgen::FileBytes;

// The sizes the handset GIFs are tuned to.
constexpr std::size_t kGifMin = 1'081;
constexpr std::size_t kGifMax = 4'082;

std::string twoDigits(int n)
{
    std::string digits = std::to_string(n);
    if (n < 10)
        digits.insert(0, 1, '0');
    return digits;
}

void write(const std::string& dir, const std::string& name, const FileBytes& bytes)
{
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + dir + "/" + name);
    std::printf("%-16s %7zu bytes\n", name.c_str(), bytes.size());
}

FileBytes gifWithin(const QImage& image, int tableSize, const std::string& name)
{
    FileBytes gif = picgen::encodeGif(image, tableSize);
    if (gif.size() < kGifMin || gif.size() > kGifMax)
        throw std::runtime_error(name + ": GIF of " + std::to_string(gif.size()) + " bytes is outside the aimed range");
    return gif;
}

} // namespace

int main(int argc, char** argv)
{
    const bool convert = argc == 4 && std::string(argv[1]) == "convert";
    if (argc != 2 && !convert) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n       %s convert PICTURE SLOT_FILE\n", argv[0], argv[0]);
        return 2;
    }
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

        for (int slot = 0; slot < picgen::kBoards; ++slot) {
            const QImage picture = picgen::drawBoardPicture(slot, fonts);
            const std::string stem = "board-" + twoDigits(slot);
            if (slot == 22 || slot == 28) {
                write(dir, stem + ".bmp", picgen::encodeBmp(picture));
                continue;
            }
            const FileBytes jpeg = picgen::encodeJpegWithin(picture, picgen::kBoardJpegMin, picgen::kBoardJpegMax);
            if (jpeg.empty())
                throw std::runtime_error(stem + ".jpg: no JPEG quality lands in the aimed size range");
            write(dir, stem + ".jpg", jpeg);
        }

        FileBytes shared; // handset slots 11 and 13 show the same picture
        for (int slot = 0; slot < picgen::kHandsets; ++slot) {
            const std::string stem = "handset-" + twoDigits(slot);
            if (slot == 13) {
                write(dir, stem + ".gif", shared);
                continue;
            }
            const QImage picture = picgen::drawHandsetPicture(slot);
            if (slot == 23) {
                write(dir, stem + ".bmp", picgen::encodeBmp(picture));
                continue;
            }
            FileBytes gif = gifWithin(picture, slot == 10 || slot == 15 ? 128 : 64, stem);
            if (slot == 11)
                shared = gif;
            if (slot == 22)
                gif.push_back(0x00); // one stray byte after the trailer, which readers must ignore
            write(dir, stem + ".gif", gif);
        }

        write(dir, "frame.gif", gifWithin(picgen::drawFrame(), 128, "frame"));
        write(dir, "banner.bmp", picgen::encodeBmp(picgen::drawBanner(fonts)));
        write(dir, "icon.ico", picgen::encodeIcon16(picgen::drawIcon()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
