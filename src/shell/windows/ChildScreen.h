#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>

#include "shell/AppContext.h"

class QMenu;

namespace torva {

// A screen that takes its parent's place on the desktop: it opens at the
// parent's position, hides the parent when it becomes active, and on close
// shows the parent again at its own position. Screens marked so refuse to
// close while DeviceBusy is set. The content area has the given size in
// twips; the menu bar, if any, stands above it.
class ChildScreen : public QMainWindow {
    Q_OBJECT
public:
    ChildScreen(AppContext& context, QWidget* parentWindow, const char* objectName, int widthTwips,
                int heightTwips, bool refuseCloseWhileBusy);

    // Moves the screen to the parent's position and shows it modeless.
    void OpenOverParent();

    QWidget* Content() const { return content_; }
    AppContext& Context() const { return context_; }
    QWidget* ParentWindow() const { return parentWindow_; }

    // A top-level menu item that acts directly when clicked.
    void AddDirectMenuItem(const char* objectName, const QString& caption, std::function<void()> action);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FixSize();

    AppContext& context_;
    QPointer<QWidget> parentWindow_;
    QWidget* content_;
    bool refuseCloseWhileBusy_;
};

}  // namespace torva
