#include "decoding.h"

#include "layout.h"

#include <QBuffer>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>

#include <sys/mman.h>

namespace viewer_qt {

namespace {

// Naming the format spares the reader from probing, and so loading, every image
// plugin there is.
const char* formatOf(pictures::Bytes bytes)
{
    auto startsWith = [bytes](std::string_view magic) {
        return bytes.size() >= magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin(),
                          [](char m, unsigned char b) { return static_cast<unsigned char>(m) == b; });
    };
    if (startsWith("\xFF\xD8"))
        return "JPG";
    if (startsWith("GIF8"))
        return "GIF";
    if (startsWith("BM"))
        return "BMP";
    if (startsWith(std::string_view("\0\0\1\0", 4)))
        return "ICO";
    return nullptr;
}

const char* formatName(const char* format)
{
    const std::string_view name = format;
    return name == "JPG" ? "JPEG" : format;
}

// Decodes into *image, reusing its memory when the picture has its size and format.
// On failure the image is null and the reason is returned.
QString decode(pictures::Bytes bytes, QImage* image)
{
    const char* format = formatOf(bytes);
    if (format == nullptr) {
        *image = QImage();
        return QStringLiteral("not a JPEG, GIF, BMP or icon file");
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (reader.read(image))
        return {};
    *image = QImage();
    // Qt reads JPEG, GIF and icons through plugins, which an installation may lack.
    if (!QImageReader::supportedImageFormats().contains(QByteArray(format).toLower()))
        return QStringLiteral("no decoder for %1").arg(QLatin1String(formatName(format)));
    return reader.errorString();
}

// A board-sized image whose pages are all mapped at once: faulting them in one
// by one as the decoder writes costs more than the decoding itself on some
// virtual machines. Null where no such mapping can be made.
constexpr int kBoardWidth = viewer::pixels(viewer::layoutOf(viewer::Image1).width);
constexpr int kBoardHeight = viewer::pixels(viewer::layoutOf(viewer::Image1).height);
constexpr std::size_t kBoardBytes = std::size_t{kBoardWidth} * kBoardHeight * 4;

QImage populatedBoardImage()
{
    void* pixels = mmap(nullptr, kBoardBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pixels == MAP_FAILED)
        return {};
    // The mapping goes with the last image or pixmap that shares these pixels.
    return QImage(
        static_cast<uchar*>(pixels), kBoardWidth, kBoardHeight, kBoardWidth * 4, QImage::Format_RGB32,
        [](void* mapping) { munmap(mapping, kBoardBytes); }, pixels);
}

} // namespace

EncodedPictures builtInPictures()
{
    auto picture = [](pictures::Bytes bytes) { return EncodedPicture{bytes, pictures::fileOf(bytes)}; };
    EncodedPictures set;
    for (int slot = 0; slot < pictures::kBoardCount; ++slot)
        set.boards.push_back(picture(pictures::board(slot)));
    for (int slot = 0; slot < pictures::kHandsetCount; ++slot)
        set.handsets.push_back(picture(pictures::handset(slot)));
    set.frame = picture(pictures::frame());
    set.banner = picture(pictures::banner());
    set.icon = picture(pictures::icon());
    return set;
}

DecodedPictures decodePictures(const EncodedPictures& encoded, unsigned threads)
{
    DecodedPictures decoded;
    decoded.boards.resize(encoded.boards.size());
    decoded.handsets.resize(encoded.handsets.size());
    struct Job {
        const EncodedPicture* picture;
        QImage* image;
        QString what; // how a message names the picture
        bool board = false;
        QString failure;
    };
    std::vector<Job> jobs;
    auto add = [&jobs](const EncodedPicture& picture, QImage& image, QString what, bool board = false) {
        jobs.push_back({&picture, &image, std::move(what), board, {}});
    };
    for (std::size_t slot = 0; slot < encoded.boards.size(); ++slot)
        add(encoded.boards[slot], decoded.boards[slot], QStringLiteral("board picture %1").arg(slot), true);
    for (std::size_t slot = 0; slot < encoded.handsets.size(); ++slot)
        add(encoded.handsets[slot], decoded.handsets[slot], QStringLiteral("handset picture %1").arg(slot));
    add(encoded.frame, decoded.frame, QStringLiteral("frame picture"));
    add(encoded.banner, decoded.banner, QStringLiteral("banner picture"));
    add(encoded.icon, decoded.icon, QStringLiteral("window icon"));

    // Decoding the progressive JPEGs is most of the start-up time, so it is shared
    // among the cores; every worker has finished before the window is built.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            if (job.board)
                *job.image = populatedBoardImage();
            job.failure = decode(job.picture->bytes, job.image);
        }
    };
    if (threads == 0)
        threads = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
    {
        std::vector<std::jthread> workers;
        for (unsigned i = 1; i < std::min<std::size_t>(threads, jobs.size()); ++i)
            workers.emplace_back(work);
        work();
    } // joined here, before anything reads the pictures

    for (const Job& job : jobs)
        if (!job.failure.isEmpty())
            decoded.failures.append(QStringLiteral("%1 (%2): %3")
                                        .arg(job.what,
                                             QString::fromUtf8(job.picture->file.data(),
                                                               static_cast<qsizetype>(job.picture->file.size())),
                                             job.failure));
    return decoded;
}

} // namespace viewer_qt
