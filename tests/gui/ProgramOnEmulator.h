#pragma once

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "app/ScreenRegistry.h"
#include "session/Session.h"
#include "shell/windows/MainWindow.h"
#include "support/RecordingMessages.h"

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

}  // namespace torva::testing
