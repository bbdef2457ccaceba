#include "decoding.h"

#include "layout.h"

#include <QBuffer>
#include <QImageReader>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>

#include <gif_lib.h>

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

constexpr int kBoardWidth = viewer::pixels(viewer::layoutOf(viewer::Image1).width);
constexpr int kBoardHeight = viewer::pixels(viewer::layoutOf(viewer::Image1).height);
constexpr std::size_t kBoardBytes = std::size_t{kBoardWidth} * kBoardHeight * 4;

// Each board's pixels start on a page of their own, so each can be unmapped alone.
std::size_t boardSliceBytes()
{
    static const std::size_t bytes = [] {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return (kBoardBytes + page - 1) / page * page;
    }();
    return bytes;
}

// The pixels of every board slot, mapped in one call before any worker starts.
// Mapping, populating and unmapping memory stalls every thread of the process, the
// toolkit's start among them; a worker writing into pages mapped already does not.
class BoardPixels {
public:
    explicit BoardPixels(std::size_t count) : count_(count), handedOut_(count, 0)
    {
        if (count == 0)
            return;
        void* pixels = mmap(nullptr, count * boardSliceBytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
        if (pixels != MAP_FAILED)
            base_ = static_cast<uchar*>(pixels);
    }
    ~BoardPixels()
    {
        if (base_ == nullptr)
            return;
        for (std::size_t slot = 0; slot < count_; ++slot)
            if (handedOut_[slot] == 0)
                munmap(slice(slot), boardSliceBytes());
    }
    BoardPixels(const BoardPixels&) = delete;
    BoardPixels& operator=(const BoardPixels&) = delete;

    // A board-sized image on the slot's own pixels, which go with the last image or
    // pixmap that shares them; a new image where the mapping could not be made. One
    // call for each slot, from any thread.
    QImage image(std::size_t slot)
    {
        if (base_ == nullptr)
            return QImage(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
        handedOut_[slot] = 1;
        return QImage(
            slice(slot), kBoardWidth, kBoardHeight, kBoardWidth * 4, QImage::Format_RGB32,
            [](void* pixels) { munmap(pixels, boardSliceBytes()); }, slice(slot));
    }

private:
    uchar* slice(std::size_t slot) const { return base_ + slot * boardSliceBytes(); }

    uchar* base_ = nullptr;
    std::size_t count_;
    std::vector<unsigned char> handedOut_; // one element per slot: workers write their own
};

// The image a picture of this size decodes into: a board slot's own pixels where it
// is board-sized.
QImage canvas(JDIMENSION width, JDIMENSION height, BoardPixels* board, std::size_t slot)
{
    if (board != nullptr && width == kBoardWidth && height == kBoardHeight)
        return board->image(slot);
    if (width > 0x4000 || height > 0x4000)
        return {};
    return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
}

// Decodes with Qt's reader. On failure the image is null and the reason is returned.
QString readWithQt(pictures::Bytes bytes, const char* format, QImage* image)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (reader.read(image))
        return {};
    *image = QImage();
    // Qt reads icons through a plugin, which an installation may lack.
    if (!QImageReader::supportedImageFormats().contains(QByteArray(format).toLower()))
        return QStringLiteral("no decoder for %1").arg(QLatin1String(formatName(format)));
    return reader.errorString();
}

// One worker's JPEG decoder, kept for every picture the worker decodes. It writes
// the pixels straight in the image's own 32-bit layout, so nothing is converted
// afterwards.
class JpegDecoder {
public:
    JpegDecoder()
    {
        info_.err = jpeg_std_error(&failure_.manager);
        failure_.manager.error_exit = stop;
        failure_.manager.emit_message = warn;
        info_.client_data = this;
    }
    ~JpegDecoder()
    {
        if (created_)
            jpeg_destroy_decompress(&info_);
        if (blocks_ != nullptr)
            munmap(blocks_, blocksBytes_);
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Board-sized pictures go into the slot's pixels in `board` (if any). On failure
    // the image is null and the reason is returned.
    QString decode(pictures::Bytes bytes, QImage* image, BoardPixels* board, std::size_t slot)
    {
        char reason[JMSG_LENGTH_MAX] = {};
        if (read(bytes, image, board, slot, reason))
            return {};
        if (created_)
            jpeg_abort_decompress(&info_);
        *image = QImage();
        return QString::fromUtf8(reason);
    }

private:
    struct Failure {
        jpeg_error_mgr manager; // first: libjpeg hands back a pointer to it
        std::jmp_buf resume;
    };

    [[noreturn]] static void stop(j_common_ptr info)
    {
        std::longjmp(reinterpret_cast<Failure*>(info->err)->resume, 1);
    }
    [[noreturn]] static void stop(j_common_ptr info, int code)
    {
        info->err->msg_code = code;
        stop(info);
    }
    // A warning means data that is damaged or missing: the picture would show wrong.
    static void warn(j_common_ptr info, int level)
    {
        if (level < 0)
            stop(info);
    }

    // libjpeg reports a failure by jumping back to the setjmp here, past every frame
    // in between: so nothing in this function may need a destructor when it does.
    bool read(pictures::Bytes bytes, QImage* image, BoardPixels* board, std::size_t slot, char* reason)
    {
        if (setjmp(failure_.resume) != 0) {
            failure_.manager.format_message(reinterpret_cast<j_common_ptr>(&info_), reason);
            return false;
        }
        if (!created_) {
            jpeg_create_decompress(&info_);
            created_ = true;
            realizeOthers_ = info_.mem->realize_virt_arrays;
            info_.mem->request_virt_barray = requestBlocks;
            info_.mem->realize_virt_arrays = realizeArrays;
            info_.mem->access_virt_barray = accessBlocks;
        }
        arrays_ = nullptr; // the last picture's went with its pool
        jpeg_mem_src(&info_, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info_, TRUE);
        info_.out_color_space = JCS_EXT_BGRA; // QImage::Format_RGB32 in memory, alpha 0xFF
        jpeg_start_decompress(&info_);
        *image = canvas(info_.output_width, info_.output_height, board, slot);
        if (image->isNull()) {
            std::snprintf(reason, JMSG_LENGTH_MAX, "%ux%u pixels, too large", info_.output_width,
                          info_.output_height);
            return false;
        }
        uchar* const pixels = image->bits();
        const auto stride = static_cast<std::size_t>(image->bytesPerLine());
        while (info_.output_scanline < info_.output_height) {
            JSAMPROW rows[8];
            const JDIMENSION first = info_.output_scanline;
            const JDIMENSION count = std::min<JDIMENSION>(8, info_.output_height - first);
            for (JDIMENSION i = 0; i < count; ++i)
                rows[i] = pixels + (first + i) * stride;
            jpeg_read_scanlines(&info_, rows, count);
        }
        jpeg_finish_decompress(&info_);
        return true;
    }

    // A progressive picture keeps all its coefficients until its last scan: about
    // 1.3 MB for a board. libjpeg would map, zero and unmap that for every picture,
    // and each unmapping stalls every other thread of the process; here the decoder
    // keeps the memory from one picture to the next. These three replace libjpeg's
    // own handling of block arrays, which keeps them all in memory just the same.
    struct BlockArray {
        JDIMENSION width, height, maxAccess;
        JBLOCKARRAY rows;
        BlockArray* next;
    };

    static JpegDecoder& self(j_common_ptr info) { return *static_cast<JpegDecoder*>(info->client_data); }

    static jvirt_barray_ptr requestBlocks(j_common_ptr info, int pool, boolean /*preZero*/, JDIMENSION width,
                                          JDIMENSION height, JDIMENSION maxAccess)
    {
        if (pool != JPOOL_IMAGE)
            stop(info, JERR_BAD_POOL_ID);
        auto* array = static_cast<BlockArray*>(info->mem->alloc_small(info, JPOOL_IMAGE, sizeof(BlockArray)));
        *array = {width, height, maxAccess, nullptr, self(info).arrays_};
        self(info).arrays_ = array;
        return reinterpret_cast<jvirt_barray_ptr>(array);
    }

    static void realizeArrays(j_common_ptr info)
    {
        JpegDecoder& decoder = self(info);
        decoder.realizeOthers_(info);
        std::size_t rows = 0, blocks = 0;
        for (const BlockArray* array = decoder.arrays_; array != nullptr; array = array->next) {
            rows += array->height;
            blocks += std::size_t{array->width} * array->height;
        }
        // Blocks first: 128 bytes each, so every block stays as aligned as the page.
        const std::size_t bytes = blocks * sizeof(JBLOCK) + rows * sizeof(JBLOCKROW);
        if (bytes > decoder.blocksBytes_) {
            if (decoder.blocks_ != nullptr)
                munmap(decoder.blocks_, decoder.blocksBytes_);
            decoder.blocksBytes_ = 0;
            void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            decoder.blocks_ = memory == MAP_FAILED ? nullptr : memory;
            if (decoder.blocks_ == nullptr)
                stop(info, JERR_OUT_OF_MEMORY);
            decoder.blocksBytes_ = bytes;
        }
        // Every coefficient starts at zero: the scans only add to them.
        std::memset(decoder.blocks_, 0, blocks * sizeof(JBLOCK));
        auto* block = static_cast<JBLOCK*>(decoder.blocks_);
        auto* row = reinterpret_cast<JBLOCKROW*>(block + blocks);
        for (BlockArray* array = decoder.arrays_; array != nullptr; array = array->next) {
            array->rows = row;
            for (JDIMENSION y = 0; y < array->height; ++y, block += array->width)
                *row++ = block;
        }
    }

    static JBLOCKARRAY accessBlocks(j_common_ptr info, jvirt_barray_ptr handle, JDIMENSION first, JDIMENSION count,
                                    boolean /*writable*/)
    {
        const auto* array = reinterpret_cast<const BlockArray*>(handle);
        if (array->rows == nullptr || count > array->maxAccess || first + count > array->height)
            stop(info, JERR_BAD_VIRTUAL_ACCESS);
        return array->rows + first;
    }

    Failure failure_{};
    jpeg_decompress_struct info_{};
    bool created_ = false;
    void (*realizeOthers_)(j_common_ptr) = nullptr;
    BlockArray* arrays_ = nullptr;
    void* blocks_ = nullptr;
    std::size_t blocksBytes_ = 0;
};

// Little-endian fields of a file header.
std::uint32_t le32(pictures::Bytes bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}
std::uint16_t le16(pictures::Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Uncompressed 24-bit Windows bitmaps: the only kind the picture set holds, and
// the only kind the build lets in. On failure the image is null and the reason is
// returned.
QString decodeBmp(pictures::Bytes bytes, QImage* image, BoardPixels* board, std::size_t slot)
{
    *image = QImage();
    constexpr std::size_t kHeaders = 14 + 40;
    if (bytes.size() < kHeaders)
        return QStringLiteral("%1 bytes, too short for the BMP headers").arg(bytes.size());
    const std::uint32_t offset = le32(bytes, 10);
    const auto width = static_cast<std::int32_t>(le32(bytes, 18));
    const auto height = static_cast<std::int32_t>(le32(bytes, 22)); // below 0: rows top-down
    const std::uint16_t bits = le16(bytes, 28);
    const std::uint32_t compression = le32(bytes, 30);
    if (le32(bytes, 14) < 40 || bits != 24 || compression != 0)
        return QStringLiteral("a BMP of %1 bits a pixel, compression %2: only uncompressed 24-bit pictures are read")
            .arg(bits)
            .arg(compression);
    const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
    if (width <= 0 || rows == 0 || width > 0x4000 || rows > 0x4000)
        return QStringLiteral("%1x%2 pixels, not a picture size").arg(width).arg(height);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t needed = std::size_t{offset} + stride * static_cast<std::size_t>(rows);
    if (offset < kHeaders || needed > bytes.size())
        return QStringLiteral("the pixels are cut off: %1 bytes, %2 needed").arg(bytes.size()).arg(needed);
    *image = canvas(static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(rows), board, slot);
    if (image->isNull())
        return QStringLiteral("%1x%2 pixels, too large").arg(width).arg(rows);
    for (int y = 0; y < image->height(); ++y) {
        const std::size_t source = height < 0 ? static_cast<std::size_t>(y) : static_cast<std::size_t>(rows - 1 - y);
        const unsigned char* bgr = bytes.data() + offset + source * stride;
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x, bgr += 3)
            line[x] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
    return {};
}

// GIF through giflib: the first image, over the whole picture; pixels it does not
// cover take the background colour. On failure the image is null and the reason is
// returned.
QString decodeGif(pictures::Bytes bytes, QImage* image)
{
    *image = QImage();
    struct Input {
        pictures::Bytes bytes;
        std::size_t at = 0;
    } input{bytes};
    auto readInput = [](GifFileType* file, GifByteType* out, int wanted) -> int {
        auto* in = static_cast<Input*>(file->UserData);
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(wanted, 0)), in->bytes.size() - in->at);
        std::memcpy(out, in->bytes.data() + in->at, count);
        in->at += count;
        return static_cast<int>(count);
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readInput, &error);
    if (gif == nullptr)
        return QString::fromUtf8(GifErrorString(error));
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> closing(gif, [](GifFileType* file) {
        int ignored = 0;
        DGifCloseFile(file, &ignored);
    });
    if (DGifSlurp(gif) != GIF_OK)
        return QString::fromUtf8(GifErrorString(gif->Error));
    if (gif->ImageCount < 1)
        return QStringLiteral("no image in the GIF file");
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* colours = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (colours == nullptr)
        return QStringLiteral("no colour table in the GIF file");
    auto colour = [colours](int index) {
        const GifColorType& c = colours->Colors[index < colours->ColorCount ? index : 0];
        return qRgb(c.Red, c.Green, c.Blue);
    };
    *image = canvas(static_cast<JDIMENSION>(std::max(gif->SWidth, 0)), static_cast<JDIMENSION>(std::max(gif->SHeight, 0)),
                    nullptr, 0);
    if (image->isNull() || image->width() == 0)
        return QStringLiteral("%1x%2 pixels, not a picture size").arg(gif->SWidth).arg(gif->SHeight);
    image->fill(gif->SColorMap != nullptr ? colour(gif->SBackGroundColor) : qRgb(0, 0, 0));
    const GifImageDesc& place = frame.ImageDesc;
    for (int y = 0; y < place.Height; ++y) {
        if (place.Top + y < 0 || place.Top + y >= image->height())
            continue;
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(place.Top + y));
        const GifByteType* indices = frame.RasterBits + static_cast<std::ptrdiff_t>(y) * place.Width;
        for (int x = 0; x < place.Width; ++x)
            if (place.Left + x >= 0 && place.Left + x < image->width())
                line[place.Left + x] = colour(indices[x]);
    }
    return {};
}

} // namespace

EncodedPictures builtInPictures()
{
    EncodedPictures set;
    for (int slot = 0; slot < pictures::kBoardCount; ++slot)
        set.boards.push_back({pictures::board(slot), pictures::boardFile(slot).name});
    for (int slot = 0; slot < pictures::kHandsetCount; ++slot)
        set.handsets.push_back({pictures::handset(slot), pictures::handsetFile(slot).name});
    set.frame = {pictures::frame(), pictures::frameFile().name};
    set.banner = {pictures::banner(), pictures::bannerFile().name};
    set.icon = {pictures::icon(), pictures::iconFile().name};
    return set;
}

struct PictureDecoding::Work {
    struct Job {
        const EncodedPicture* picture;
        QImage* image;
        QString what; // how a message names the picture
        const char* format;
        bool board;
        std::size_t slot;
        QString failure;
    };

    explicit Work(EncodedPictures set) : encoded(std::move(set)), boardPixels(encoded.boards.size())
    {
        decoded.boards.resize(encoded.boards.size());
        decoded.handsets.resize(encoded.handsets.size());
        auto add = [this](const EncodedPicture& picture, QImage& image, QString what, bool board = false,
                          std::size_t slot = 0) {
            jobs.push_back({&picture, &image, std::move(what), formatOf(picture.bytes), board, slot, {}});
        };
        for (std::size_t slot = 0; slot < encoded.boards.size(); ++slot)
            add(encoded.boards[slot], decoded.boards[slot], QStringLiteral("board picture %1").arg(slot), true, slot);
        for (std::size_t slot = 0; slot < encoded.handsets.size(); ++slot)
            add(encoded.handsets[slot], decoded.handsets[slot], QStringLiteral("handset picture %1").arg(slot));
        add(encoded.frame, decoded.frame, QStringLiteral("frame picture"));
        add(encoded.banner, decoded.banner, QStringLiteral("banner picture"));
        add(encoded.icon, decoded.icon, QStringLiteral("window icon"));
        for (Job& job : jobs)
            (readHere(job) ? ownJobs : qtJobs).push_back(&job);
    }

    // What this file reads itself, without Qt; icons are left to Qt's reader.
    static bool readHere(const Job& job)
    {
        const std::string_view format = job.format != nullptr ? job.format : "";
        return format == "JPG" || format == "GIF" || format == "BMP";
    }

    void decodeOwn()
    {
        JpegDecoder jpeg;
        for (std::size_t i = next++; i < ownJobs.size(); i = next++) {
            Job& job = *ownJobs[i];
            BoardPixels* board = job.board ? &boardPixels : nullptr;
            const std::string_view format = job.format;
            if (format == "JPG")
                job.failure = jpeg.decode(job.picture->bytes, job.image, board, job.slot);
            else if (format == "GIF")
                job.failure = decodeGif(job.picture->bytes, job.image);
            else
                job.failure = decodeBmp(job.picture->bytes, job.image, board, job.slot);
        }
    }

    EncodedPictures encoded;
    BoardPixels boardPixels;
    DecodedPictures decoded;
    std::vector<Job> jobs; // in slot order, as failures are reported
    std::vector<Job*> ownJobs;
    std::vector<Job*> qtJobs;
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> workers;
};

PictureDecoding::PictureDecoding(EncodedPictures encoded, unsigned threads)
    : work_(std::make_unique<Work>(std::move(encoded)))
{
    if (threads == 0) {
        // The toolkit starts beside the workers, and the display server draws for
        // it: on 8 cores, eight workers slowed that start by more than their
        // decoding gained over six.
        const int cores = std::max(1, QThread::idealThreadCount());
        threads = static_cast<unsigned>(cores - cores / 4);
    }
    const std::size_t workers = std::min<std::size_t>(threads, work_->ownJobs.size());
    for (std::size_t i = 0; i < workers; ++i)
        work_->workers.emplace_back([work = work_.get()] { work->decodeOwn(); });
}

PictureDecoding::~PictureDecoding() = default; // the jthreads join

DecodedPictures PictureDecoding::take()
{
    for (Work::Job* job : work_->qtJobs) {
        if (job->format == nullptr) {
            *job->image = QImage();
            job->failure = QStringLiteral("not a JPEG, GIF, BMP or icon file");
            continue;
        }
        job->failure = readWithQt(job->picture->bytes, job->format, job->image);
    }
    work_->workers.clear(); // joined here, before anything reads the pictures

    DecodedPictures decoded = std::move(work_->decoded);
    for (const Work::Job& job : work_->jobs)
        if (!job.failure.isEmpty())
            decoded.failures.append(QStringLiteral("%1 (%2): %3")
                                        .arg(job.what,
                                             QString::fromUtf8(job.picture->file.data(),
                                                               static_cast<qsizetype>(job.picture->file.size())),
                                             job.failure));
    return decoded;
}

void releasePictureFiles()
{
    // Only whole pages inside the files: nothing else shares them, and nothing ever
    // writes them, so the program file holds exactly what they held.
    const pictures::Bytes files = pictures::everything();
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(files.data()) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(files.data()) + files.size()) / page * page;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

DecodedPictures decodePictures(const EncodedPictures& encoded, unsigned threads)
{
    PictureDecoding decoding(encoded, threads);
    return decoding.take();
}

} // namespace viewer_qt
