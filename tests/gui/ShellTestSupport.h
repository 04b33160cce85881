#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "shell/windows/ApplicationLook.h"
#include "shell/windows/Fonts.h"

namespace torva::testing {

// Acts once on the next modal window that becomes active (a port selection,
// the reset window, a message box), from inside its own event loop.
inline void WhenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer();
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

// Fonts, style, icon and Qt's Japanese texts as the program sets them up at
// start.
inline void SetUpLikeTheProgram() {
    static const bool done = [] {
        InstallApplicationLook(*qApp);
        InstallJapaneseTranslation(*QCoreApplication::instance());
        return true;
    }();
    (void)done;
}

// Set TORVA_SCREENSHOTS to a folder to look at a window: it is saved there
// as NAME.png. Shown, it is taken the way the screen shows it, with the
// frame and caption where the platform draws them (wine does, offscreen
// does not); a window whose work starts when it is shown (the reset, the
// download) is drawn unshown, client area only.
enum class Shot { Shown, Unshown };

inline void SaveScreenshotIfAsked(QWidget* window, const QString& name, Shot shot = Shot::Shown) {
    const QString folder = qEnvironmentVariable("TORVA_SCREENSHOTS");
    if (folder.isEmpty() || !window) return;
    QDir().mkpath(folder);
    QPixmap pixels;
    if (shot == Shot::Shown) {
        if (!window->isVisible()) window->show();
        (void)QTest::qWaitForWindowExposed(window);
        QTest::qWait(300);
        const QRect frame = window->frameGeometry();
        if (frame != window->geometry())
            pixels = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (pixels.isNull()) pixels = window->grab();
    pixels.save(QDir(folder).filePath(name + ".png"), "PNG");
}

inline QWidget* TopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name) return widget;
    return nullptr;
}

}  // namespace torva::testing
