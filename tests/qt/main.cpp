// Widget tests run with one QApplication in the program's own look.
#include "look.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    viewer_qt::applyLook();
    return RUN_ALL_TESTS();
}
