#pragma once

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <functional>

#include "shell/AppContext.h"
#include "shell/StartUp.h"
#include "shell/WindowTable.h"

class QPushButton;

namespace torva {

class ChildScreen;
class SplashWindow;

// Main: the program's first and central window. Its start-up finds the
// adapter and reads the settings before it is first shown; its ten buttons
// open the screens, each of which takes its place on the desktop.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Creates a screen, not yet shown; nullptr when this build has no such
    // screen. The program's entry point hands over the registry of every
    // screen; the shell itself knows none.
    using ScreenFactory = std::function<ChildScreen*(WindowId window, AppContext&, QWidget* parent)>;

    explicit MainWindow(AppContext& context, std::filesystem::path portFileFolder = ".");
    ~MainWindow() override;

    // The start-up. False when the user cancelled the port selection: the
    // window has then been closed and the program ends.
    bool Load();
    // Load, then show the window in the foreground.
    bool Start();

    void SetScreenFactory(ScreenFactory factory) { screenFactory_ = std::move(factory); }
    QPushButton* Button(int number) const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildContent();
    void BuildMenus();
    // Opens a screen over this window; refused with the update-incomplete
    // message while the update is incomplete unless the screen is the update.
    void OpenScreen(WindowId window, bool refusedWhileUpdateIncomplete);
    void FactoryReset();
    void EnterUpdateIncompleteMode();
    void ShowSplash();
    void CloseSplash();
    int ChoosePort(int failedPort);

    AppContext& context_;
    std::filesystem::path portFileFolder_;
    ScreenFactory screenFactory_;
    QPointer<SplashWindow> splash_;
};

}  // namespace torva
