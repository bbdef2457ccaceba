// The Qt program: opens the window Motorola and runs until Exit or the close box.
#include "look.h"
#include "motorolawindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    viewer_qt::applyLook();
    viewer_qt::MotorolaWindow window(viewer_qt::decodePictures());
    window.open();
    return QApplication::exec();
}
