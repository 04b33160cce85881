/*
 * Holds the adapter link for a torvactl command, from opening the port to reading the settings.
 * Bytes pass from the session through the optional tracer to the answer recorder and then the
 * device. TryConnect reports failure as a value; Connect and the steps after it throw CliFailure
 * instead. The speed and the incomplete-update flag are set by TryConnect, so methods that rely on
 * them come after a connection.
 */
#include "cli/AdapterConnection.h"

#include <array>
#include <cerrno>
#include <iostream>

#include "cli/CliFailure.h"
#include "cli/ItemProgress.h"
#include "cli/Terminal.h"
#include "cli/PortRefusal.h"
#include "cli/ReportedOutput.h"
#include "cli/TraceFile.h"
#include "common/EscapedBytes.h"
#include "exchange/AnswerValue.h"
#include "settings/ReadAllSettings.h"
#include "shell/StartUp.h"

namespace torva::cli {

namespace {

// What the handshake recognises as an incomplete update.
constexpr const char* kIncompleteVersionText = "ROM Version V0.00";

}  // namespace

// Members are initialised in the order the class declares them, and this list relies on it:
// options_ comes first because the parameter is moved from and the trace path is then read from
// the member. The session needs the tracer, or answers_ when there is no trace, to exist before it
// is built.
AdapterConnection::AdapterConnection(ConnectionOptions options)
    : options_(std::move(options)),
      traceFile_(OpenTraceFile(options_.traceFile)),
      tracer_(traceFile_ == nullptr ? nullptr
                                    : std::make_unique<TracingSerialPort>(
                                          answers_,
                                          [file = traceFile_, path = options_.traceFile](std::string_view line) {
                                              // Line by line: a trace must survive whatever ends the program.
                                              const bool written =
                                                  std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                                                  std::fputc('\n', file) != EOF && std::fflush(file) == 0;
                                              // The && chain stops at the first call that fails,
                                              // so no later call can overwrite errno before it is
                                              // read here.
                                              if (!written) NoteTraceWriteFailed(path, errno);
                                          })),
      session_(tracer_ ? static_cast<SerialPort&>(*tracer_) : answers_, clock_) {}

// The order matters: the port is closed while the tracer the session may be using still exists,
// and the tracer goes before the file its callback writes to. Standard error belongs to the whole
// process and is left open.
AdapterConnection::~AdapterConnection() {
    session_.Serial().ClosePort();
    tracer_.reset();
    if (traceFile_ != nullptr && traceFile_ != stderr && std::fclose(traceFile_) != 0)
        NoteTraceWriteFailed(options_.traceFile, errno);
}

ConnectionAttempt AdapterConnection::TryConnect() {
    const PortChoice& port = options_.port;
    SerialLink& serial = session_.Serial();
    LinkState& link = session_.State();
    // Noted before the opening, so the trace names the port even when it cannot be opened.
    if (tracer_) tracer_->Note("open " + EscapeBytes(port.name) + " (" + EscapeBytes(port.devicePath) + ")");
    // Opened by path, so a device given directly and a COM name are one case.
    if (const PortOpening opening = device_.OpenPath(port.devicePath); !opening)
        return {ConnectionOutcome::PortUnavailable,
                "cannot open port " + port.name + ": " + DescribePortRefusal(opening, port.devicePath)};
    if (!serial.ConfigurePort())
        return {ConnectionOutcome::PortUnavailable, "cannot configure port " + port.name + " as a serial line"};

    // Reset before probing, so that the mode read at the end comes from this handshake and not
    // from an earlier connection.
    link.DeviceMode = LinkState::Normal;
    if (options_.speed != 0) {
        // A given speed goes through the same probing as a list of one: with 9600, only 9600 is
        // tried, and speed_ becomes 9600 or 0.
        const std::array<int, 1> only{options_.speed};
        speed_ = ProbeSpeeds(serial, link, only, {});
    } else {
        speed_ = ProbeSpeeds(serial, link, kStartUpSpeeds, {});
    }
    // Zero means that no speed tried gave an answer.
    if (speed_ == 0) {
        serial.ClosePort();  // after the modem lines of the last speed were read
        return {ConnectionOutcome::NoAdapter, NoAdapterMessage(port.name, answers_.Trials())};
    }
    updateIncomplete_ = link.DeviceMode == LinkState::UpdateIncomplete;
    return {};
}

void AdapterConnection::Connect() {
    const ConnectionAttempt attempt = TryConnect();
    switch (attempt.outcome) {
        case ConnectionOutcome::Connected: return;
        case ConnectionOutcome::PortUnavailable: throw CliFailure(kPortUnavailable, attempt.failure);
        case ConnectionOutcome::NoAdapter: throw CliFailure(kNoAdapter, attempt.failure);
    }
}

// Tests the flag TryConnect stored; before any connection it is still false and this check passes.
void AdapterConnection::RequireNormalMode() const {
    if (UpdateIncomplete())
        throw CliFailure(kUpdateIncomplete,
                         "the adapter's firmware update is incomplete; only a firmware update can be run: "
                         "torvactl update FILE");
}

void AdapterConnection::ConnectForCommands() {
    Connect();
    RequireNormalMode();
    RaiseWriteTimeouts();
}

void AdapterConnection::RaiseWriteTimeouts() {
    if (!session_.Serial().SetPortTimeouts(0, kSettingsReadWriteConstantMs))
        throw CliFailure(kPortUnavailable, "cannot set the write time-outs of port " + options_.port.name);
}

// Only Connect is repeated, not the mode check or the raised write time-outs of
// ConnectForCommands. A caller that needs those must ask for them again.
void AdapterConnection::Reconnect() {
    session_.Serial().ClosePort();
    answers_.Forget();
    Connect();
}

std::string AdapterConnection::Identify(const std::string& query) {
    std::string answer;
    if (!session_.Exchange().QueryCommand(query, answer))
        throw CliFailure(kAdapterRefused, "the adapter did not answer " + query);
    // For ATI3 the text looked for is "ATI3 = ". An answer without a usable value after it ends
    // the command, just as no answer does.
    const auto value = ValueCut(answer, query + " = ");
    if (!value) throw CliFailure(kAdapterRefused, "the adapter's answer to " + query + " is cut short");
    return *value;
}

std::string AdapterConnection::VersionText() {
    // With the update incomplete only the handshake is made, as the utility
    // does then; it recognised exactly this text.
    return UpdateIncomplete() ? kIncompleteVersionText : Identify("ATI3");
}

void AdapterConnection::WatchWrites(std::function<bool(double waitedSeconds)> hook) {
#ifdef _WIN32
    (void)hook;
#else
    // Set on the device itself, below the tracer and the answer recorder. Whatever the hook
    // captures must stay valid for as long as writes can call it.
    device_.SetWriteWaitHook(std::move(hook));
#endif
}

// Progress goes to standard error, which keeps standard output for the command's result. The read
// returns a failure only when something went wrong; an empty result means settings_ can be used.
void AdapterConnection::ReadSettings() {
    ItemProgress progress("reading the settings", std::cerr, ErrorIsTerminal(), clock_);
    if (const auto failure = ReadAllSettingsOrFailure(
            session_.Exchange(), settings_,
            [&progress](std::size_t done, std::size_t total) { progress.Done(done, total); }))
        throw CliFailure(kAdapterRefused,
                         "the settings read on " + options_.port.name + " failed: " + failure->Describe());
}

}  // namespace torva::cli
