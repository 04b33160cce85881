#include "shell/windows/WindowPlacementQt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "shell/WindowPlacement.h"
#include "shell/windows/WindowFrame.h"

namespace torva {

namespace {

constexpr char kCentreWhenFramed[] = "CentreWhenFramed";

void Centre(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    const QSize outer = window->size().grownBy(WindowFrame(window));
    const PixelPoint at =
        CentredOnDesktop({desktop.x(), desktop.y(), desktop.width(), desktop.height()}, outer.width(), outer.height());
    MoveOuterCornerTo(window, QPoint(at.x, at.y));
}

// Centres the window once more when it is first exposed, by then with the
// frame the window manager has drawn. A window hidden before that has been
// given its place by someone else and keeps it.
class CentreWhenFramed final : public QObject {
public:
    explicit CentreWhenFramed(QWidget* window) : QObject(window), window_(window), native_(window->windowHandle()) {
        setObjectName(kCentreWhenFramed);
        window->installEventFilter(this);
        native_->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide) {
            Stop();
        } else if (watched == native_ && event->type() == QEvent::Expose && native_->isExposed()) {
            Stop();
            Centre(window_);
        }
        return false;
    }

private:
    void Stop() {
        window_->removeEventFilter(this);
        if (native_) native_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QPointer<QWindow> native_;
};

}  // namespace

QPoint OuterCorner(QWidget* window) {
    // From the client area, as the widget's own idea of its frame can lag
    // behind the window system's.
    const QMargins frame = WindowFrame(window);
    return window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

void MoveOuterCornerTo(QWidget* window, QPoint corner) {
    const QMargins frame = WindowFrame(window);
    if (!frame.isNull()) {
        window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
        return;
    }
    // No frame yet (X11, before the window manager has framed the window):
    // the window manager is asked to put the frame's corner there.
    window->setGeometry(QRect(corner, window->size()));
    if (QWindow* native = window->windowHandle()) native->setFramePosition(corner);
}

void PlaceWindow(QWidget* window) {
    if (!window) return;
    Centre(window);
    if (WindowFrame(window).isNull() && !window->isVisible() && window->windowHandle() &&
        !window->findChild<QObject*>(kCentreWhenFramed, Qt::FindDirectChildrenOnly))
        new CentreWhenFramed(window);
}

}  // namespace torva
