// The "convert" command: a shop's own photograph into a file of the set's exact format.
#include "convert.h"

#include "encode.h"
#include "fonts.h"
#include "models.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace picgen {
namespace {

enum class Format { Jpeg, Bmp, Gif, Ico };

struct Slot {
    int width;
    int height;
    Format format;
    int colours; // GIF colour table entries
};

// What the build expects of each file name (the same facts as picture_list.cmake).
Slot slotFor(const QString& name)
{
    // Board and handset pictures are numbered; a few slots take another format than
    // their neighbours.
    const QRegularExpressionMatch numbered = QRegularExpression("^(board|handset)-(\\d\\d)\\.(\\w+)$").match(name);
    if (numbered.hasMatch()) {
        const bool board = numbered.captured(1) == "board";
        const int n = numbered.captured(2).toInt();
        if (n < (board ? kBoards : kHandsets)) {
            const bool bmp = board ? n == 22 || n == 28 : n == 23;
            const QString extension = bmp ? "bmp" : board ? "jpg" : "gif";
            if (numbered.captured(3) != extension) {
                const QString right = numbered.captured(1) + "-" + numbered.captured(2) + "." + extension;
                throw std::runtime_error(name.toStdString() + ": that slot takes a "
                                         + (bmp ? "BMP" : board ? "JPEG" : "GIF") + " file, " + right.toStdString());
            }
            if (bmp)
                return board ? Slot{450, 465, Format::Bmp, 0} : Slot{70, 93, Format::Bmp, 0};
            if (board)
                return {450, 465, Format::Jpeg, 0};
            return {70, 93, Format::Gif, n == 10 || n == 15 ? 128 : 64};
        }
    }
    if (name == "frame.gif")
        return {100, 109, Format::Gif, 128};
    if (name == "banner.bmp")
        return {227, 42, Format::Bmp, 0};
    if (name == "icon.ico")
        return {32, 32, Format::Ico, 0};
    throw std::runtime_error(name.toStdString() + ": not the name of a picture of the set");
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
    const QString name = QFileInfo(QString::fromStdString(target)).fileName();
    const Slot slot = slotFor(name);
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
    return name.toStdString() + ": " + std::to_string(slot.width) + "x" + std::to_string(slot.height) + " " + what
        + ", " + std::to_string(bytes.size()) + " bytes";
}

} // namespace picgen
