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

// What probing one port found.
struct ProbeOutcome {
    std::string result;  // "adapter", "no-adapter" or "skipped"
    int speed = 0;       // with an adapter: the speed it answered at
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
    try {
        adapter.Connect();
        return {"adapter", adapter.Speed(), adapter.UpdateIncomplete(), {}, {}};
    } catch (const CliFailure& failure) {
        if (failure.Status() == kNoAdapter) return {"no-adapter", 0, false, {}, adapter.Trials()};
        if (failure.Status() == kPortUnavailable) return {"skipped", 0, false, failure.what(), {}};
        throw;
    }
}

std::string ProbeText(const ProbeOutcome& outcome) {
    if (outcome.result == "adapter")
        return "TORVA at " + std::to_string(outcome.speed) + " bit/s" +
               (outcome.updateIncomplete ? " (firmware update incomplete)" : "");
    if (outcome.result == "no-adapter") return "no adapter";
    return "skipped: " + outcome.reason;
}

Json ProbeJson(const ProbeOutcome& outcome) {
    Json out = {{"result", outcome.result}};
    if (outcome.result == "adapter") {
        out["speed"] = outcome.speed;
        out["mode"] = outcome.updateIncomplete ? "update-incomplete" : "normal";
    }
    if (outcome.result == "skipped") out["reason"] = outcome.reason;
    if (outcome.result == "no-adapter") {
        Json speeds = Json::array();
        for (const SpeedTrial& trial : outcome.speeds)
            speeds.push_back(
                {{"speed", trial.speed}, {"result", TrialResult(trial)}, {"reason", DescribeTrial(trial)}});
        out["speeds"] = speeds;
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
