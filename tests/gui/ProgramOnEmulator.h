#pragma once

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "app/ScreenRegistry.h"
#include "session/Session.h"
#include "shell/windows/MainWindow.h"
#include "support/EmulatorProcess.h"
#include "support/RecordingMessages.h"
#include "support/TemporaryDirectory.h"

namespace torva::testing {

// The program as its entry point wires it: this machine's serial port and
// clock, the main window with every screen, the windows kept live while an
// answer is awaited. Made in the emulator's folder, where COM1 and the port
// file live, it runs against torva-emulator in real time.
struct ProgramOnEmulator {
    ProgramOnEmulator() {
        SetUpLikeTheProgram();
        session.Serial().SetYieldHook([] { QCoreApplication::processEvents(); });
        window.SetScreenFactory(CreateScreen);
    }

    // Presses a main-menu button; the window it opened, or null.
    QWidget* OpenFromMainMenu(int button, const char* windowName) {
        window.Button(button)->click();
        return VisibleWindow(windowName);
    }

    static QWidget* VisibleWindow(const char* name) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible()) return top;
        return nullptr;
    }

    // Presses a button of a window and lets a window it closed go.
    static void Click(QWidget* window, const char* button) {
        ASSERT_NE(window, nullptr) << button;
        auto* pressed = window->findChild<QPushButton*>(button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the adapter answers now to a query, asked over the program's link.
    std::string AdapterAnswer(const std::string& query) {
        std::string answer;
        EXPECT_TRUE(session.Exchange().QueryCommand(query, answer)) << query;
        return answer;
    }

    Session session;
    DeviceSettings settings;
    DisplayData display;
    RecordingMessages messages;
    AppContext context{session, settings, display, messages};
    MainWindow window{context};
};

// A test of the program against torva-emulator in real time: the emulator
// runs in a folder of its own, and the program starts there, where COM1
// and the port file live.
class ProgramOnEmulatorTest : public ::testing::Test {
protected:
    // Runs the emulator with these arguments, enters its folder and starts
    // the program up to its main window. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    void StartProgram(std::vector<std::string> emulatorArguments) {
        emulator.emplace(std::move(emulatorArguments));
        ASSERT_TRUE(emulator->Started()) << emulator->Problem();
        here.emplace(emulator->Directory());
        ASSERT_TRUE(here->Entered());
        program.emplace();
        ASSERT_TRUE(program->window.Start());
    }

    std::optional<EmulatorProcess> emulator;
    std::optional<CurrentDirectory> here;
    std::optional<ProgramOnEmulator> program;
};

}  // namespace torva::testing
