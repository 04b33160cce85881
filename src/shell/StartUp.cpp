/*
 * Finds the adapter at start-up and loads its settings. Each round of Run opens the current port,
 * probes the speeds by handshake and, on success, saves the port number and reads the settings. A
 * failed round shows an error and asks for another port, until the settings are read, an
 * incomplete update is found or the user gives up.
 */
#include "shell/StartUp.h"

#include "exchange/Handshake.h"
#include "settings/ReadAllSettings.h"
#include "shell/PortFile.h"

namespace torva {

// Returns the speed that answered, or 0 when none did; a speed the port does not accept is skipped
// without a handshake.
int ProbeSpeeds(SerialLink& serial, LinkState& link, std::span<const int> speeds,
                const std::function<void()>& beforeHandshake) {
    for (int speed : speeds) {
        if (!serial.SetPortSpeed(speed)) continue;
        for (int attempt = 0; attempt < kHandshakesPerSpeed; ++attempt) {
            if (beforeHandshake) beforeHandshake();
            // The port keeps the speed at which the adapter answered.
            if (Handshake(serial, link)) return speed;
        }
    }
    return 0;
}

StartUp::StartUp(Session& session, DeviceSettings& settings, Messages& messages, StartUpHooks hooks,
                 std::filesystem::path portFileFolder)
    : serial_(session.Serial()),
      link_(session.State()),
      exchange_(session.Exchange()),
      settings_(settings),
      messages_(messages),
      hooks_(std::move(hooks)),
      portFileFolder_(std::move(portFileFolder)) {}

// True leaves the port open at the speed found; after a failed configuration or probe it is closed
// again, so the next round can open afresh.
bool StartUp::FindAdapter() {
    if (!serial_.OpenPort(link_.PortNumber)) return false;
    if (!serial_.ConfigurePort()) {
        serial_.ClosePort();
        return false;
    }
    if (ProbeSpeeds(serial_, link_, kStartUpSpeeds, hooks_.ProcessEvents) != 0) return true;
    serial_.ClosePort();
    return false;
}

StartUpOutcome StartUp::Run() {
    link_.DeviceMode = LinkState::Normal;
    link_.DeviceBusy = false;
    ReadPortFile(link_, portFileFolder_);
    Call(hooks_.ShowSplash);

    for (;;) {
        // The splash may have been closed by a failed settings read.
        Call(hooks_.ShowSplash);
        if (FindAdapter()) {
            // Saved only once an adapter has answered, so a port without one is not remembered.
            WritePortFile(link_, portFileFolder_);  // a file that cannot be written is no reason to stop
            // Checked before the settings read, which is skipped in this mode; the port stays
            // open.
            if (link_.DeviceMode == LinkState::UpdateIncomplete) {
                Call(hooks_.EnterUpdateIncompleteMode);
                Call(hooks_.CloseSplash);
                ShowUpdateIncomplete(messages_);
                return StartUpOutcome::UpdateIncomplete;
            }
            const bool read =
                serial_.SetPortTimeouts(0, kSettingsReadWriteConstantMs) && ReadAllSettings(exchange_, settings_);
            if (read) {
                Call(hooks_.CloseSplash);
                return StartUpOutcome::Ready;
            }
            ShowPortOpenError(messages_, link_.PortNumber);
            serial_.ClosePort();
            Call(hooks_.CloseSplash);
        } else {
            ShowPortOpenError(messages_, link_.PortNumber);
        }

        // Without a ChoosePort hook the choice counts as 0, which ends the loop instead of
        // retrying the same port endlessly.
        link_.PortNumber = hooks_.ChoosePort ? hooks_.ChoosePort(link_.PortNumber) : 0;
        if (link_.PortNumber == 0) {
            link_.DeviceMode = LinkState::NoAdapter;
            Call(hooks_.CloseSplash);
            return StartUpOutcome::Cancelled;
        }
    }
}

}  // namespace torva
