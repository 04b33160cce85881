#pragma once

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "settings/ReadAllSettings.h"
#include "shell/AppContext.h"
#include "shell/windows/ChildScreen.h"
#include "support/ModelLink.h"
#include "support/RecordingMessages.h"

namespace torva::testing {

// A settings screen's world: the emulated adapter in process, the record
// read from it, recorded messages, and a stand-in for the main window.
struct ScreenTestRig {
    explicit ScreenTestRig(emulator::AdapterOptions options = {}) : link(options) {
        EXPECT_TRUE(ReadAllSettings(link.exchange, settings));
        link.state.DeviceMode = LinkState::Normal;
        readCommands = link.adapter.CommandLog().size();
        mainWindow.setObjectName("Main");
        mainWindow.resize(563, 352);
        mainWindow.move(40, 30);
        mainWindow.show();
    }

    // Opens the screen as the main window does.
    QPointer<ChildScreen> Open(WindowId window) {
        QPointer<ChildScreen> screen = CreateScreen(window, context, &mainWindow);
        if (screen) screen->OpenOverParent();
        return screen;
    }

    // The command lines the adapter received since the settings were read.
    std::vector<std::string> Sent() const {
        const auto& log = link.adapter.CommandLog();
        return {log.begin() + static_cast<long>(readCommands), log.end()};
    }

    ModelLink link;
    DeviceSettings settings;
    DisplayData display;
    RecordingMessages messages;
    AppContext context{link.session, settings, display, messages};
    QWidget mainWindow;
    std::size_t readCommands = 0;
};

// A named control of a screen; fails the test when it is missing.
template <typename T>
T* Control(QWidget* screen, const QString& name) {
    T* control = screen ? screen->findChild<T*>(name) : nullptr;
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Lets a closed screen's deferred deletion run.
void FlushDeletes();

// Clicks a screen's button with the mouse, as the user does, and lets the
// screen go if the click closed it.
void ClickButton(QWidget* screen, const char* button);

// An adapter that answers the k-th command a screen sends, after the
// settings read, with the error code.
emulator::AdapterOptions FailingScreenCommand(int k, emulator::AdapterOptions options = {});

}  // namespace torva::testing
