// The "convert" command: a shop's own photograph into a file of the set's exact format.
#include "convert.h"

#include "encode.h"
#include "fonts.h"
#include "picture_facts.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace picgen {
namespace {

using pictures::FileFacts;
using pictures::Format;

std::string_view formatName(Format format)
{
    switch (format) {
    case Format::Jpeg: return "JPEG";
    case Format::Gif: return "GIF";
    case Format::Bmp: return "BMP";
    case Format::Ico: return "ICO";
    }
    return "?";
}

// The file of the set this name is; a name that is a slot's but with another extension
// is refused naming the right one.
const FileFacts& slotFor(const std::string& name)
{
    if (const FileFacts* file = pictures::findFile(name))
        return *file;
    const std::string_view stem = std::string_view(name).substr(0, name.rfind('.'));
    for (const FileFacts& file : pictures::kFiles)
        if (file.name.substr(0, file.name.rfind('.')) == stem)
            throw std::runtime_error(name + ": that slot takes a " + std::string(formatName(file.format)) + " file, "
                                     + std::string(file.name));
    throw std::runtime_error(name + ": not the name of a picture of the set");
}

// The photograph scaled to fit the slot, centred on white.
QImage fitted(const QImage& photo, int width, int height)
{
    QImage out = canvas(width, height, Qt::white);
    const QImage scaled = photo.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
    return out;
}

// The icon's colours are the standard sixteen only: each pixel becomes the nearest.
QImage inWindowsColours(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    const auto& palette = windowsPalette16();
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            auto distance = [&](QRgb q) {
                const int dr = qRed(c) - qRed(q);
                const int dg = qGreen(c) - qGreen(q);
                const int db = qBlue(c) - qBlue(q);
                return dr * dr + dg * dg + db * db;
            };
            out.setPixel(x, y, *std::min_element(palette.begin(), palette.end(), [&](QRgb a, QRgb b) {
                return distance(a) < distance(b);
            }));
        }
    }
    return out;
}

// A photograph is aimed at the set's JPEG size range where some quality lands in it, so
// that the set's size test still holds; else it is written at this quality.
constexpr int kFallbackQuality = 90;

} // namespace

std::string convertPicture(const std::string& source, const std::string& target)
{
    const std::string name = QFileInfo(QString::fromStdString(target)).fileName().toStdString();
    const FileFacts& slot = slotFor(name);
    QImageReader reader(QString::fromStdString(source));
    reader.setAutoTransform(true); // camera pictures stand upright as their maker meant
    const QImage photo = reader.read();
    if (photo.isNull())
        throw std::runtime_error(source + ": " + reader.errorString().toStdString());

    const QImage picture = fitted(photo, slot.width, slot.height);
    FileBytes bytes;
    std::string what;
    switch (slot.format) {
    case Format::Jpeg:
        bytes = encodeJpegWithin(picture, kBoardJpegMin, kBoardJpegMax);
        if (bytes.empty())
            bytes = encodeJpeg(picture, kFallbackQuality);
        what = "progressive JPEG (JFIF 1.02, no chroma subsampling)";
        break;
    case Format::Bmp:
        bytes = encodeBmp(picture);
        what = "24-bit BMP";
        break;
    case Format::Gif:
        bytes = encodeGif(picture, slot.colours);
        what = "GIF89a of " + std::to_string(slot.colours) + " colours";
        break;
    case Format::Ico:
        bytes = encodeIcon16(inWindowsColours(picture));
        what = "16-colour icon";
        break;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + target);
    return name + ": " + std::to_string(slot.width) + "x" + std::to_string(slot.height) + " " + what
        + ", " + std::to_string(bytes.size()) + " bytes";
}

} // namespace picgen
