// The Qt program: opens the window Motorola and runs until Exit or the close box.
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto problem = viewer_qt::displayProblem([](const char* variable) {
            return qEnvironmentVariable(variable);
        })) {
        std::fprintf(stderr, "sondrik: %s\n", qPrintable(*problem));
        return 1;
    }
    // The pictures start decoding now, on worker threads, while the toolkit starts.
    viewer_qt::PictureDecoding decoding;
    QApplication app(argc, argv);
    const auto window = viewer_qt::openWindow(decoding);
    if (!window)
        return 1;
    return QApplication::exec();
}
