#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <span>

#include "session/Session.h"
#include "settings/DeviceSettings.h"
#include "shell/Messages.h"

namespace torva {

// What the start-up needs from the windows. Every hook may be left empty
// (a program without windows); an empty ChoosePort cancels.
struct StartUpHooks {
    std::function<void()> ShowSplash;
    std::function<void()> CloseSplash;
    // Lets the window system paint and respond before each handshake.
    std::function<void()> ProcessEvents;
    // The port selection, modal, with the failed port preselected. Returns
    // the port to try next (the failed one again when the user closed the
    // window), or 0 for Cancel.
    std::function<int(int failedPort)> ChoosePort;
    // The adapter's update is incomplete: leave only the update and exit usable.
    std::function<void()> EnterUpdateIncompleteMode;
};

enum class StartUpOutcome {
    Ready,             // settings read, the main window may be shown
    UpdateIncomplete,  // the adapter answers with its boot firmware; nothing read
    Cancelled,         // the user cancelled the port selection: the program ends
};

inline constexpr std::array<int, 6> kStartUpSpeeds{230400, 115200, 57600, 38400, 19200, 9600};
inline constexpr int kHandshakesPerSpeed = 3;
inline constexpr int kSettingsReadWriteConstantMs = 10000;

// The start-up's speed probing on an open, configured port: each speed in
// turn, up to kHandshakesPerSpeed handshakes at each, beforeHandshake (may
// be empty) called before every one. Returns the speed at which the adapter
// answered, which the port keeps, or 0 when none gave an answer.
int ProbeSpeeds(SerialLink& serial, LinkState& link, std::span<const int> speeds,
                const std::function<void()>& beforeHandshake);

// The start-up of the main window: the port from the port file, the speed at
// which the adapter answers, the settings, and the port selection whenever
// the adapter cannot be reached. The window code only supplies the hooks.
class StartUp {
public:
    StartUp(Session& session, DeviceSettings& settings, Messages& messages, StartUpHooks hooks,
            std::filesystem::path portFileFolder = ".");

    StartUpOutcome Run();

private:
    // Open, configure and probe the speeds on PortNumber; the port is
    // closed again when no speed gives an answer.
    bool FindAdapter();
    void Call(const std::function<void()>& hook) const {
        if (hook) hook();
    }

    SerialLink& serial_;
    LinkState& link_;
    CommandExchange& exchange_;
    DeviceSettings& settings_;
    Messages& messages_;
    StartUpHooks hooks_;
    std::filesystem::path portFileFolder_;
};

}  // namespace torva
