#include "ScreenTestRig.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

namespace torva::testing {

void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ClickButton(QWidget* screen, const char* button) {
    QTest::mouseClick(Control<QPushButton>(screen, button), Qt::LeftButton);
    FlushDeletes();
}

emulator::AdapterOptions FailingScreenCommand(int k, emulator::AdapterOptions options) {
    // The read before the screen opens is as long as the firmware makes it.
    ModelLink probe(options);
    DeviceSettings settings;
    ReadAllSettings(probe.exchange, settings);
    options.errorAt = static_cast<int>(probe.adapter.CommandLog().size()) + k;
    return options;
}

}  // namespace torva::testing
