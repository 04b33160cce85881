#pragma once

#include <filesystem>
#include <string>

#include "model/AdapterModel.h"
#include "session/Session.h"
#include "settings/DeviceSettings.h"
#include "shell/AppContext.h"
#include "support/FileBytes.h"
#include "support/TemporaryDirectory.h"
#include "support/LoopbackPort.h"
#include "support/RecordingMessages.h"
#include "support/VirtualClock.h"

namespace torva::testing {

// Everything a window needs, wired to the emulated adapter in process on a
// virtual clock, with recording message boxes and a port-file folder of its
// own. The port is closed, as at program start.
struct AppHarness {
    explicit AppHarness(emulator::AdapterOptions options = {}) : adapter(std::move(options)) {}

    std::filesystem::path PortFile() const { return std::filesystem::path(folder.Path()) / "COMPORT.DAT"; }
    std::string PortFileBytes() const { return FileBytes(PortFile()); }
    void PutPortFile(const std::string& bytes) const { PutFile(PortFile(), bytes); }

    TemporaryDirectory folder;
    emulator::AdapterModel adapter;
    VirtualClock clock;
    LoopbackPort port{adapter, clock};
    Session session{port, clock};
    SerialLink& serial = session.Serial();
    LinkState& link = session.State();
    CommandExchange& exchange = session.Exchange();
    DeviceSettings settings;
    DisplayData display;
    RecordingMessages messages;
    AppContext context{session, settings, display, messages};
};

}  // namespace torva::testing
