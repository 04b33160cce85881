#pragma once

#include <QApplication>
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

inline QWidget* TopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name) return widget;
    return nullptr;
}

}  // namespace torva::testing
