#include "shell/windows/WindowPlacementQt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "shell/WindowPlacement.h"

namespace torva {

namespace {

constexpr char kCentreWhenFramed[] = "CentreWhenFramed";

// The frame the window system puts around the window; null while it is not
// known. The native window is made here if need be: Windows knows the frame
// from the window's style as soon as the window exists.
QMargins FrameOf(QWidget* window) {
    window->winId();
    const QWindow* native = window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

void Centre(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    const QSize outer = window->size().grownBy(FrameOf(window));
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

QPoint OuterCorner(const QWidget* window) {
    // The widget's own idea of its frame can lag behind the window system's.
    const QWindow* native = window->windowHandle();
    return native ? native->framePosition() : window->pos();
}

void MoveOuterCornerTo(QWidget* window, QPoint corner) {
    const QMargins frame = FrameOf(window);
    if (!frame.isNull()) {
        window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
        return;
    }
    window->setGeometry(QRect(corner, window->size()));
    if (QWindow* native = window->windowHandle()) native->setFramePosition(corner);
}

void PlaceWindow(QWidget* window) {
    if (!window) return;
    Centre(window);
    if (FrameOf(window).isNull() && !window->isVisible() && window->windowHandle() &&
        !window->findChild<QObject*>(kCentreWhenFramed, Qt::FindDirectChildrenOnly))
        new CentreWhenFramed(window);
}

}  // namespace torva
