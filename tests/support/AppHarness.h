#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "settings/DeviceSettings.h"
#include "shell/AppContext.h"
#include "support/FileBytes.h"
#include "support/LoopbackSession.h"
#include "support/RecordingMessages.h"
#include "support/TemporaryDirectory.h"

namespace torva::testing {

// Everything a window needs, wired to the emulated adapter in process on a
// virtual clock, with recording message boxes and a port-file folder of its
// own. The port is closed, as at program start.
struct AppHarness : AdapterSession {
    explicit AppHarness(emulator::AdapterOptions options = {}) : AdapterSession(std::move(options)) {}

    std::filesystem::path PortFile() const { return std::filesystem::path(folder.Path()) / "COMPORT.DAT"; }
    std::string PortFileBytes() const { return FileBytes(PortFile()); }
    void PutPortFile(const std::string& bytes) const { PutFile(PortFile(), bytes); }

    TemporaryDirectory folder;
    DeviceSettings settings;
    DisplayData display;
    RecordingMessages messages;
    AppContext context{session, settings, display, messages};
};

}  // namespace torva::testing
