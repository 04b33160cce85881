#include <QApplication>
#include <gtest/gtest.h>

#include "ShellTestSupport.h"

// GoogleTest with one QApplication for all window tests, set up as the
// program sets itself up at start: on the offscreen platform unless a
// display is asked for, or on Windows on its own platform, the one the
// Windows build carries (wine does not hand QT_ variables on to a program).
int main(int argc, char** argv) {
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    torva::testing::SetUpLikeTheProgram();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
