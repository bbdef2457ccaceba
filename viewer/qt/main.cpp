// The Qt program: opens the window Motorola and runs until Exit or the close box.
#include "startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto window = viewer_qt::openWindow();
    return QApplication::exec();
}
