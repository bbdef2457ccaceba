// The built-in pictures, decoded once when the window is created.
#pragma once

#include "pictures.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace viewer_qt {

// One picture as the program carries it, with the file it was built from.
struct EncodedPicture {
    pictures::Bytes bytes;
    std::string_view file;
};

struct EncodedPictures {
    std::vector<EncodedPicture> boards;
    std::vector<EncodedPicture> handsets;
    EncodedPicture frame;
    EncodedPicture banner;
    EncodedPicture icon;
};

// Every picture built into the program.
EncodedPictures builtInPictures();

struct DecodedPictures {
    std::vector<QImage> boards;
    std::vector<QImage> handsets;
    QImage frame;
    QImage banner;
    QImage icon;
    // One line for each picture that did not decode, naming it and saying why,
    // in slot order; empty when every picture is there.
    QStringList failures;
};

// Decodes every picture. JPEG (with libjpeg-turbo), GIF (with giflib) and BMP
// pictures decode at once on worker threads, needing nothing of Qt: the program
// starts this before its QApplication, so that they decode while the toolkit
// starts. The window icon goes through Qt's reader in take(), once the
// QApplication exists, so that Qt finds its image plugins where the installation
// says.
class PictureDecoding {
public:
    // `threads` workers; 0: three for every four cores the process may use, one
    // at least.
    explicit PictureDecoding(EncodedPictures encoded = builtInPictures(), unsigned threads = 0);
    // Waits for the workers.
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    // Reads the pictures left to Qt's readers on the calling thread, then waits for
    // the workers: every picture has finished when it returns. Call it once.
    DecodedPictures take();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// Once every picture is decoded, the program's pages holding the picture files
// are of no more use: this drops them from the process. They stay in the system's
// file cache for the next start, and would come back from the program file if
// read again.
void releasePictureFiles();

// A PictureDecoding and its take() in one call.
DecodedPictures decodePictures(const EncodedPictures& encoded = builtInPictures(), unsigned threads = 0);

} // namespace viewer_qt
