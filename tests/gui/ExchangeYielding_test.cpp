#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ExchangeYielding.h"
#include "support/ScriptedLink.h"

namespace torva::testing {
namespace {

Qt::CursorShape OverrideShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Lets the event loop go idle once, as it does between user actions.
void IdleBriefly() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// While an answer is awaited, timers and repaints keep running under the
// wait cursor; once the program is idle again the cursor is back.
TEST(ExchangeYielding, TheWindowsLiveUnderTheWaitCursorWhileAnAnswerIsAwaited) {
    ScriptedLink link;
    link.state.VerboseCodes = true;
    InstallExchangeYielding(link.serial);
    link.port.ScheduleInput(3.0, "\r\nOK\r\n");

    int ticks = 0;
    int ticksUnderWaitCursor = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (OverrideShape() == Qt::WaitCursor) ++ticksUnderWaitCursor;
    });
    ticker.start();
    EXPECT_TRUE(link.exchange.SendCommand("AT$S"));
    ticker.stop();

    EXPECT_GT(ticksUnderWaitCursor, 10) << "of " << ticks;
    EXPECT_EQ(OverrideShape(), Qt::WaitCursor) << "until the program is idle";
    IdleBriefly();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace torva::testing
