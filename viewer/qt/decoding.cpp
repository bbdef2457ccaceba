#include "decoding.h"

#include "layout.h"
#include "pictures.h"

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

// Decodes into *image, reusing its memory when the picture has its size and format.
void decode(pictures::Bytes bytes, QImage* image)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatOf(bytes));
    if (!reader.read(image))
        *image = QImage();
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

DecodedPictures decodePictures(unsigned threads)
{
    DecodedPictures decoded;
    decoded.boards.resize(pictures::kBoardCount);
    decoded.handsets.resize(pictures::kHandsetCount);
    struct Job {
        pictures::Bytes bytes;
        QImage* image;
        bool board = false;
    };
    std::vector<Job> jobs;
    for (int slot = 0; slot < pictures::kBoardCount; ++slot)
        jobs.push_back({pictures::board(slot), &decoded.boards[static_cast<std::size_t>(slot)], true});
    for (int slot = 0; slot < pictures::kHandsetCount; ++slot)
        jobs.push_back({pictures::handset(slot), &decoded.handsets[static_cast<std::size_t>(slot)]});
    jobs.push_back({pictures::frame(), &decoded.frame});
    jobs.push_back({pictures::banner(), &decoded.banner});
    jobs.push_back({pictures::icon(), &decoded.icon});

    // Decoding the progressive JPEGs is most of the start-up time, so it is shared
    // among the cores; every worker has finished before the window is built.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            if (jobs[i].board)
                *jobs[i].image = populatedBoardImage();
            decode(jobs[i].bytes, jobs[i].image);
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
    return decoded;
}

} // namespace viewer_qt
