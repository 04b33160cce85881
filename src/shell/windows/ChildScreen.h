#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

#include "shell/AppContext.h"
#include "shell/WindowTable.h"

class QMenu;
class QPushButton;

namespace torva {

// A screen that takes its parent's place on the desktop: it opens at the
// parent's position, hides the parent when it becomes active, and on close
// shows the parent again at its own position. Screens marked so refuse to
// close while DeviceBusy is set. The content area has the main window's
// size; the menu bar, if any, stands above it.
class ChildScreen : public QMainWindow {
    Q_OBJECT
public:
    // The content size of the main window and of every screen, in twips.
    static constexpr int kWidthTwips = 8445;
    static constexpr int kHeightTwips = 5280;

    ChildScreen(AppContext& context, QWidget* parentWindow, WindowId window, bool refuseCloseWhileBusy);

    // Moves the screen to the parent's position and shows it modeless.
    void OpenOverParent();

    QWidget* Content() const { return content_; }
    AppContext& Context() const { return context_; }
    QWidget* ParentWindow() const { return parentWindow_; }

    // A top-level menu item that acts directly when clicked.
    void AddDirectMenuItem(const char* objectName, const QString& caption, std::function<void()> action);

    // The look every screen of the menus shares: its caption, the controls'
    // font, the line across the top of the content and the help item that
    // opens the screen's topic directly.
    void DecorateScreen(const QString& caption, const char* helpItemName, int helpContext);
    // A button of the column at the right edge (855 x 375 twips at left
    // 7440). Enter on it, once it has the focus, presses it.
    QPushButton* AddRightEdgeButton(const char* name, const QString& caption, int topTwips);

    // The button that Enter presses when no push button has the focus;
    // nullptr: Enter presses nothing then. A focused push button takes
    // Enter itself when it is auto-default.
    void SetEnterButton(QPushButton* button);

protected:
    // Whether a close request is refused now; by default while DeviceBusy is
    // set, for screens so marked.
    virtual bool RefusesClose() const;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FixSize();

    AppContext& context_;
    QPointer<QWidget> parentWindow_;
    QWidget* content_;
    bool refuseCloseWhileBusy_;
    QPointer<QPushButton> enterButton_;
};

}  // namespace torva
