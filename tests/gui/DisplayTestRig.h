#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ScreenTestRig.h"
#include "ShellTestSupport.h"
#include "display/windows/DataDisplayMenu.h"

namespace torva::testing {

// The data display's world: the settings screens' rig with Dsp_Main opened
// over the stand-in main window, and its screens opened by its buttons.
struct DisplayTestRig : ScreenTestRig {
    explicit DisplayTestRig(emulator::AdapterOptions options = {}) : ScreenTestRig(std::move(options)) {
        SetUpLikeTheProgram();
        menu = new DataDisplayMenu(context, &mainWindow);
        menu->OpenOverParent();
    }
    ~DisplayTestRig() {
        // Windows left open must not outlive the world they point into.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ChildScreen*>(window)) delete window;
    }

    // Clicks the menu's button and returns the screen it opened.
    QPointer<ChildScreen> OpenFromMenu(const char* button, const char* window) {
        QTest::mouseClick(Control<QPushButton>(menu, button), Qt::LeftButton);
        return Screen(window);
    }

    // The open window of that name, if any.
    static ChildScreen* Screen(const char* window) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) return qobject_cast<ChildScreen*>(w);
        return nullptr;
    }

    QPointer<DataDisplayMenu> menu;
};

}  // namespace torva::testing
