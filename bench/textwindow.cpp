// The floor of a window on a display: the program's own start with one option
// caption instead of the window Motorola, so that the font loads as in any window
// with text. display_bench times it from exec to the frame that shows the caption.
#include "layout.h"
#include "look.h"

#include <QApplication>
#include <QRadioButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    viewer_qt::applyLook();
    QWidget window;
    window.setFixedSize(viewer::pixels(viewer::kWindow.clientWidth), viewer::pixels(viewer::kWindow.clientHeight));
    // Where the window Motorola has its first option.
    const viewer::LayoutRow& frame = viewer::layoutOf(viewer::Frame1);
    const viewer::LayoutRow& row = viewer::layoutOf(viewer::Option1);
    QRadioButton option(QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())), &window);
    option.setGeometry(viewer::pixels(frame.left + row.left), viewer::pixels(frame.top + row.top),
                       viewer::pixels(row.width), viewer::pixels(row.height));
    window.show();
    return QApplication::exec();
}
