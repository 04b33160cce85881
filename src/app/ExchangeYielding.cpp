#include "app/ExchangeYielding.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>

namespace torva {

namespace {

bool g_waitCursorShown = false;

void ShowWaitCursor() {
    if (g_waitCursorShown) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_waitCursorShown = true;
}

void RestoreCursor() {
    if (!g_waitCursorShown) return;
    QApplication::restoreOverrideCursor();
    g_waitCursorShown = false;
}

}  // namespace

void InstallExchangeYielding(SerialLink& serial) {
    serial.SetYieldHook([] { QCoreApplication::processEvents(); });
    serial.SetWaitHook([] {
        ShowWaitCursor();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The event loop is about to sleep only when nothing is being waited
    // for: the exchange has ended, or a message box waits for the user.
    // Processing events during a wait never blocks, so never lands here.
    static const bool connected = [] {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &RestoreCursor);
        return true;
    }();
    (void)connected;
}

}  // namespace torva
