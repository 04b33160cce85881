#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "cli/PortChoice.h"
#include "cli/SpeedAnswers.h"
#include "serial/PlatformSerialPort.h"
#include "serial/TracingSerialPort.h"
#include "session/Session.h"
#include "settings/DeviceSettings.h"

namespace torva::cli {

struct ConnectionOptions {
    PortChoice port;
    int speed = 0;          // 0: probe from 230400 down, as the start-up does
    std::string traceFile;  // empty: no trace; "-": standard error
};

// What looking for the adapter on the port came to.
enum class ConnectionOutcome {
    Connected,
    PortUnavailable,  // the port could not be opened or configured
    NoAdapter,        // nothing answered at any speed tried
};

struct ConnectionAttempt {
    ConnectionOutcome outcome = ConnectionOutcome::Connected;
    std::string failure;  // the message saying why, unless connected
};

// The one link torvactl holds to the adapter: the port held exclusively,
// the speed and answer form found by the start-up's probing, and the
// settings as the start-up reads them. Failures end the command with their
// exit status (CliFailure).
class AdapterConnection {
public:
    explicit AdapterConnection(ConnectionOptions options);
    ~AdapterConnection();
    AdapterConnection(const AdapterConnection&) = delete;
    AdapterConnection& operator=(const AdapterConnection&) = delete;

    // Opens the port and runs the handshake at each speed to try: the
    // adapter found, or why not.
    ConnectionAttempt TryConnect();
    // TryConnect for a command that needs the adapter: throws
    // kPortUnavailable, or kNoAdapter with a line for each speed tried.
    void Connect();
    // Throws kUpdateIncomplete unless the adapter runs its normal firmware.
    void RequireNormalMode() const;
    // What every command but probe starts with: Connect, RequireNormalMode,
    // then the write time-outs the start-up sets once the adapter is found.
    void ConnectForCommands();
    // The write time-outs the start-up sets once it has found an adapter
    // that runs its normal firmware; throws kPortUnavailable.
    void RaiseWriteTimeouts();
    // The full settings read of the start-up, after ConnectForCommands;
    // throws kAdapterRefused.
    void ReadSettings();
    // Closes the port and finds the adapter again, as Connect does (after a
    // firmware update it may answer at another speed or in another form).
    void Reconnect();

    // The answer to an identification query ("ATI3" gives "ROM Version
    // V1.20"); throws kAdapterRefused.
    std::string Identify(const std::string& query);
    // The firmware's version text: asked with ATI3, or, with the update
    // incomplete, the text the handshake recognised.
    std::string VersionText();
    // While a write waits for the line (see PosixSerialPort); not on Windows,
    // where the wait happens inside the system's write.
    void WatchWrites(std::function<bool(double waitedSeconds)> hook);

    const PortChoice& Port() const { return options_.port; }
    int Speed() const { return speed_; }
    LinkState& Link() { return session_.State(); }
    CommandExchange& Exchange() { return session_.Exchange(); }
    Session& GetSession() { return session_; }
    DeviceSettings& Settings() { return settings_; }
    bool UpdateIncomplete() const { return updateIncomplete_; }
    // What happened at each speed Connect tried.
    const std::vector<SpeedTrial>& Trials() const { return answers_.Trials(); }

private:
    ConnectionOptions options_;
    std::FILE* traceFile_ = nullptr;
    PlatformSerialPort device_;
    SpeedAnswers answers_{device_};
    std::unique_ptr<TracingSerialPort> tracer_;
    SystemClock clock_;
    Session session_;
    DeviceSettings settings_;
    bool updateIncomplete_ = false;
    int speed_ = 0;
};

}  // namespace torva::cli
