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
    QApplication app(argc, argv);
    const auto window = viewer_qt::openWindow();
    if (!window)
        return 1;
    return QApplication::exec();
}
