#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/CliFailure.h"
#include "cli/Commands.h"
#include "cli/PortDescription.h"
#include "serial/ComName.h"
#include "serial/PortNames.h"

namespace torva::cli {

namespace {

// Which of the three a probe came to.
enum class ProbeResult { Adapter, NoAdapter, Skipped };

// The word for it in the JSON.
const char* ProbeResultWord(ProbeResult result) {
    switch (result) {
        case ProbeResult::Adapter: return "adapter";
        case ProbeResult::NoAdapter: return "no-adapter";
        case ProbeResult::Skipped: return "skipped";
    }
    return "";
}

// What probing one port found.
struct ProbeOutcome {
    ProbeResult result = ProbeResult::Skipped;
    int speed = 0;  // with an adapter: the speed it answered at
    bool updateIncomplete = false;
    std::string reason;              // why it was skipped
    std::vector<SpeedTrial> speeds;  // without an adapter: what happened at each speed
};

// The port probed exactly as `torvactl probe` finds the adapter; a port
// that cannot be opened (another program holds it, no permission) is
// skipped with the reason.
ProbeOutcome Probe(const NumberedPort& port, const GlobalOptions& options) {
    ConnectionOptions connection = ConnectionFrom(options);
    connection.port = {ComName(port.number), port.devicePath};
    AdapterConnection adapter(connection);
    const ConnectionAttempt attempt = adapter.TryConnect();
    switch (attempt.outcome) {
        case ConnectionOutcome::Connected:
            return {ProbeResult::Adapter, adapter.Speed(), adapter.UpdateIncomplete(), {}, {}};
        case ConnectionOutcome::NoAdapter: return {ProbeResult::NoAdapter, 0, false, {}, adapter.Trials()};
        case ConnectionOutcome::PortUnavailable: break;
    }
    return {ProbeResult::Skipped, 0, false, attempt.failure, {}};
}

std::string ProbeText(const ProbeOutcome& outcome) {
    switch (outcome.result) {
        case ProbeResult::Adapter:
            return "TORVA at " + std::to_string(outcome.speed) + " bit/s" +
                   (outcome.updateIncomplete ? " (firmware update incomplete)" : "");
        case ProbeResult::NoAdapter: return "no adapter";
        case ProbeResult::Skipped: break;
    }
    return "skipped: " + outcome.reason;
}

Json ProbeJson(const ProbeOutcome& outcome) {
    Json out = {{"result", ProbeResultWord(outcome.result)}};
    switch (outcome.result) {
        case ProbeResult::Adapter:
            out["speed"] = outcome.speed;
            out["mode"] = outcome.updateIncomplete ? "update-incomplete" : "normal";
            break;
        case ProbeResult::Skipped: out["reason"] = outcome.reason; break;
        case ProbeResult::NoAdapter: {
            Json speeds = Json::array();
            for (const SpeedTrial& trial : outcome.speeds)
                speeds.push_back(
                    {{"speed", trial.speed}, {"result", TrialResult(trial)}, {"reason", DescribeTrial(trial)}});
            out["speeds"] = speeds;
            break;
        }
    }
    return out;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string Dumped(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace

int RunPorts(const GlobalOptions& options, bool probe, const SerialPortLister& list) {
    if (probe && !options.trace.empty())
        throw CliFailure(kBadUsage, "--trace traces one port: use torvactl probe --port COMn --trace FILE");
    if (probe) ConnectionFrom(options);  // a bad --speed is refused before any port is touched

    const std::vector<NumberedPort> ports = NumberedSerialPorts(list);
    if (options.json && !probe) {
        Json list = Json::array();
        for (const NumberedPort& port : ports) list.push_back(PortToJson(port));
        std::cout << Dumped(list) << '\n';
        return kDone;
    }

    std::size_t nameWidth = 0;
    std::size_t deviceWidth = 0;
    for (const NumberedPort& port : ports) {
        nameWidth = std::max(nameWidth, ComName(port.number).size());
        deviceWidth = std::max(deviceWidth, ShownDevice(port).size());
    }
    // Each port is printed as soon as its probe ends: a port that gives no
    // answer takes half a minute.
    if (options.json) std::cout << "[" << std::flush;
    bool first = true;
    for (const NumberedPort& port : ports) {
        const std::optional<ProbeOutcome> outcome = probe ? std::optional(Probe(port, options)) : std::nullopt;
        if (options.json) {
            Json out = PortToJson(port);
            out["probe"] = ProbeJson(*outcome);
            std::cout << (first ? "\n" : ",\n") << Dumped(out) << std::flush;
        } else {
            std::string line = Padded(ComName(port.number), nameWidth) + "  " + Padded(ShownDevice(port), deviceWidth) +
                               "  " + PortDescription(port);
            if (outcome) line += "  [" + ProbeText(*outcome) + "]";
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // Without an adapter, what happened at each speed, indented below.
            if (outcome)
                for (const SpeedTrial& trial : outcome->speeds)
                    line += "\n    " + std::to_string(trial.speed) + " bit/s: " + DescribeTrial(trial);
            std::cout << line << '\n' << std::flush;
        }
        first = false;
    }
    if (options.json) std::cout << (first ? "]\n" : "\n]\n") << std::flush;
    return kDone;
}

}  // namespace torva::cli
