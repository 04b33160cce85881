#include <QApplication>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"

// GoogleTest with one QApplication for all window tests, on the offscreen
// platform unless a display is asked for, set up as the program sets itself
// up at start.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    torva::testing::SetUpLikeTheProgram();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
