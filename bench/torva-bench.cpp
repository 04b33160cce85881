// torva-bench: how close the link comes to the protocol's own pacing.
//
//   torva-bench [measure=queries86|read_all|startup_9600|cli_show|download_1mib|update_1mib_cli|all]
//
// Each measure starts its own torva-emulator, opens it with the POSIX
// backend, and times only the work it names. One line per measure on
// stdout:
//
//   measure=<name> ratio=<wall / floor> cpu_share=<process CPU / wall>
//
// Targets: ratio <= 1.05, cpu_share <= 0.02. Details go to stderr.
// download_1mib adds peak_growth_kib, the growth of the peak resident memory
// over its value just before the download (target: the file's size plus
// 1 MiB at most), and its ratio target is 1.03. update_1mib_cli runs
// torvactl update on the same file and adds peak_over_probe_kib, its peak
// resident memory over that of a torvactl probe (target: the file's size
// plus 1 MiB at most).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/CommandExchange.h"
#include "exchange/Handshake.h"
#include "model/AdapterModel.h"
#include "serial/Clock.h"
#include "serial/PlatformSerialPort.h"
#include "session/Session.h"
#include "settings/ReadAllSettings.h"
#include "shell/Messages.h"
#include "shell/StartUp.h"
#include "support/EmulatorProcess.h"
#include "support/ModelLink.h"
#include "update/FirmwareDownload.h"
#include "update/UpdateFile.h"

namespace {

using namespace torva;
using testing::CurrentDirectory;
using testing::EmulatorProcess;

constexpr int kLineSpeed = 230400;
constexpr double kBitsPerByte = 10.0;  // start, 8 data, stop

// Passes everything to the real port and counts the bytes each way.
class CountingPort final : public SerialPort {
public:
    explicit CountingPort(SerialPort& inner) : inner_(inner) {}

    PortOpening Open(int portNumber) override { return inner_.Open(portNumber); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Configure() override { return inner_.Configure(); }
    bool SetSpeed(int bitsPerSecond) override { return inner_.SetSpeed(bitsPerSecond); }
    bool SetWriteTimeouts(int msPerByte, int constantMs) override {
        return inner_.SetWriteTimeouts(msPerByte, constantMs);
    }
    void PurgeInput() override { inner_.PurgeInput(); }
    bool ClearErrors() override { return inner_.ClearErrors(); }
    bool Write(const std::string& bytes) override {
        const bool written = inner_.Write(bytes);
        if (written) sent += static_cast<long>(bytes.size());
        return written;
    }
    ReadAttempt TryReadByte(char& byte) override {
        const ReadAttempt attempt = inner_.TryReadByte(byte);
        if (attempt == ReadAttempt::Byte) ++received;
        return attempt;
    }
    void WaitForInput(double seconds) override { inner_.WaitForInput(seconds); }
    LinkFault LastFault() const override { return inner_.LastFault(); }
    std::optional<ModemLines> ReadModemLines() override { return inner_.ReadModemLines(); }

    long sent = 0;
    long received = 0;

private:
    SerialPort& inner_;
};

// The system clock, adding up the pauses the protocol asks for.
class PacingClock final : public Clock {
public:
    double MonotonicSeconds() override { return real_.MonotonicSeconds(); }
    void SleepMilliseconds(int milliseconds) override {
        pausedMs += milliseconds;
        real_.SleepMilliseconds(milliseconds);
    }

    long pausedMs = 0;

private:
    SystemClock real_;
};

// One emulator and the program's session with it, on COM1 of a fresh directory.
struct EmulatorRun {
    explicit EmulatorRun(std::vector<std::string> flags) : emulator(std::move(flags)), here(emulator.Directory()) {}

    bool Connect(int bitsPerSecond) {
        speed = bitsPerSecond;
        return link.OpenPort(1) && link.ConfigurePort() && link.SetPortSpeed(bitsPerSecond) && Handshake(link, state);
    }
    void ResetCounters() {
        port.sent = port.received = 0;
        clock.pausedMs = 0;
    }
    // What the protocol cannot go below: its pauses, and the bytes on the
    // wire at the line speed. The echo comes back while the command is still
    // going out, so echoed bytes are counted once, not in both directions.
    double PacingFloorSeconds() const {
        const long echoed = state.EchoOn ? port.sent : 0;
        const long lineBytes = port.sent + port.received - echoed;
        return clock.pausedMs / 1000.0 + lineBytes * kBitsPerByte / speed;
    }

    EmulatorProcess emulator;
    CurrentDirectory here;
    int handshakes = 0;  // counted by the start-up measure
    std::unique_ptr<SerialPort> device = MakePlatformSerialPort();
    CountingPort port{*device};
    PacingClock clock;
    Session session{port, clock};
    SerialLink& link = session.Serial();
    LinkState& state = session.State();
    CommandExchange& exchange = session.Exchange();
    int speed = 0;
};

// The queries of a full settings read, in their order, taken from running
// it against the adapter model in-process: the list stays the real one.
std::vector<std::string> SettingsQueries() {
    testing::ModelLink link;
    DeviceSettings settings;
    if (!ReadAllSettings(link.exchange, settings)) return {};
    return link.adapter.CommandLog();
}

// torvactl as a whole process: the floor of its work (one handshake and
// the full read), measured once in process before the timing starts, and
// what the process itself did.
struct CliRun {
    double floorSeconds = 0;
    double spawnedAt = 0;   // monotonic seconds
    double cpuSeconds = 0;  // the child's, user and system
    long peakKiB = 0;       // the child's peak resident memory
    long probePeakKiB = 0;  // that of a torvactl probe, for update_1mib_cli
    testing::TemporaryDirectory files;
    std::string WireLog() const { return files.Path() + "/wire.log"; }
};

CliRun& Cli() {
    static CliRun run;
    return run;
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

bool MeasureCliFloor() {
    EmulatorRun session({});
    if (!session.emulator.Started() || !session.here.Entered()) return false;
    session.ResetCounters();
    if (!session.Connect(kLineSpeed)) return false;
    // The handshake's silence is added from the timed run itself.
    const double handshake = session.PacingFloorSeconds();
    session.ResetCounters();
    DeviceSettings settings;
    if (!session.link.SetPortTimeouts(0, kSettingsReadWriteConstantMs) || !ReadAllSettings(session.exchange, settings))
        return false;
    Cli().floorSeconds = handshake + session.PacingFloorSeconds();
    return true;
}

// The silence that ends a handshake is two seconds counted from the whole
// second nearest the answer's last byte, so 1.5 to 2.5 seconds: what the
// protocol asked of this run, from the time that byte reached the wire
// (the wire log and torvactl both read the monotonic clock).
double SilenceAfterAnswer(double lastAnswer) {
    if (lastAnswer < 0) return kHandshakeByteTimeoutSeconds;
    const double fraction = lastAnswer - std::floor(lastAnswer);
    return kHandshakeByteTimeoutSeconds + (fraction < 0.5 ? 0.0 : 1.0) - fraction;
}

// The times of the wire log's lines, "<" from the adapter and ">" to it.
struct WireLine {
    double at;
    bool toAdapter;
};
std::vector<WireLine> WireLines() {
    std::ifstream log(Cli().WireLog());
    std::vector<WireLine> lines;
    for (std::string line; std::getline(log, line);) {
        const bool out = line.find(" > ") != std::string::npos;
        if (out || line.find(" < ") != std::string::npos) lines.push_back({std::stod(line), out});
    }
    return lines;
}

// The first handshake's silence: after the last answer before the second command.
double HandshakeSilenceSeconds() {
    double lastAnswer = -1;
    int commands = 0;
    for (const WireLine& line : WireLines()) {
        if (line.toAdapter && ++commands == 2) break;
        if (!line.toAdapter) lastAnswer = line.at;
    }
    return SilenceAfterAnswer(lastAnswer);
}

// The last handshake's silence, where the last command follows the handshake
// (update's query of the new version): after the last answer before it.
double LastHandshakeSilenceSeconds() {
    const std::vector<WireLine> lines = WireLines();
    double lastAnswer = -1;
    bool lastCommandSeen = false;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->toAdapter && !lastCommandSeen) {
            lastCommandSeen = true;
        } else if (!line->toAdapter && lastCommandSeen) {
            lastAnswer = line->at;
            break;
        }
    }
    return SilenceAfterAnswer(lastAnswer);
}

// Runs torvactl with args in directory to its end, standard output into
// outFile; its CPU time and peak resident memory are kept.
bool RunTorvactl(const std::string& directory, const std::vector<std::string>& args, const std::string& outFile) {
    std::vector<char*> argv{const_cast<char*>(TORVACTL_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Cli().spawnedAt = MonotonicSeconds();
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open((Cli().files.Path() + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || errFd < 0 || dup2(errFd, STDERR_FILENO) < 0 ||
            chdir(directory.c_str()) != 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    Cli().cpuSeconds =
        usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    Cli().peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs "torvactl --json show" in the emulator's directory to its end.
bool RunTorvactlShow(const std::string& directory) {
    const std::string out = Cli().files.Path() + "/show.json";
    if (!RunTorvactl(directory, {"--json", "show"}, out)) return false;
    std::ifstream shown(out);
    return shown.get() == '{';
}

// Milliseconds from starting torvactl to its first byte on the wire, less
// the protocol's 50 ms pause before that byte; from the emulator's log.
double CliStartupMs() {
    std::ifstream log(Cli().WireLog());
    for (std::string line; std::getline(log, line);)
        if (line.find(" > ") != std::string::npos)
            return (std::stod(line) - Cli().spawnedAt) * 1000.0 - SerialLink::kWritePauseMs;
    return -1;
}

struct Measure {
    std::string_view name;
    std::vector<std::string> emulatorFlags;
    // Whether the timed work starts on a port already at speed, after the
    // handshake; a measure of the start-up itself would open the port.
    bool connectFirst;
    // The timed work; false when it failed.
    std::function<bool(EmulatorRun&)> run;
    // Seconds the protocol itself needs for what run did.
    std::function<double(const EmulatorRun&)> floor;
    // Untimed work before the session starts; may be empty.
    std::function<bool()> prepare = {};
    // More "name=value" fields for the measure's line; may be empty.
    std::function<std::string()> details = {};
};

// The queries86 list, made once before its timing starts.
std::vector<std::string>& QueryList() {
    static std::vector<std::string> queries;
    return queries;
}

// The firmware file of download_1mib, written once before its timing starts.
constexpr std::size_t kFirmwareBytes = 1 << 20;
constexpr int kFirmwareBlocks = kFirmwareBytes / download::kBlockBytes;
std::string& FirmwarePath() {
    static testing::TemporaryDirectory folder;
    static std::string path = folder.Path() + "/TORVA.BIN";
    return path;
}

bool WriteFirmwareFile() {
    std::string firmware(kFirmwareBytes, '\0');
    for (std::size_t i = 0; i < firmware.size(); ++i) firmware[i] = static_cast<char>((i * 131 + 17) & 0xFF);
    std::ofstream out(FirmwarePath(), std::ios::binary);
    out << firmware;
    return out.good();
}

// The settle wait and the pause before each of the 2048 blocks: a
// pseudo-terminal spends no line time on the bytes.
double DownloadFloorSeconds() {
    return download::kSettleSeconds + kFirmwareBlocks * SerialLink::kWritePauseMs / 1000.0;
}

// The floor of a handshake and a version query, measured in process, and
// the peak memory of a torvactl probe, before update_1mib_cli's timing.
bool MeasureUpdateFloorAndProbePeak() {
    EmulatorRun session({});
    if (!session.emulator.Started() || !session.here.Entered()) return false;
    if (!RunTorvactl(session.emulator.Directory(), {"probe"}, Cli().files.Path() + "/probe.txt")) return false;
    Cli().probePeakKiB = Cli().peakKiB;
    session.ResetCounters();
    std::string version;
    if (!session.Connect(kLineSpeed) || !session.exchange.QueryCommand("ATI3", version)) return false;
    Cli().floorSeconds = session.PacingFloorSeconds();
    return true;
}

// Peak resident memory of this process in KiB (VmHWM of /proc/self/status).
long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}
// Sets the peak back to the present size, where the kernel allows it, so
// that the earlier measures do not hide this one's peak.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
long& PeakGrowthKiB() {
    static long growth = 0;
    return growth;
}

const std::vector<Measure>& Measures() {
    static const std::vector<Measure> measures = {
        {"queries86",
         {},
         true,
         [](EmulatorRun& session) {
             std::string output;
             for (const auto& query : QueryList()) {
                 if (!session.exchange.QueryCommand(query, output)) {
                     std::fprintf(stderr, "queries86: %s failed\n", query.c_str());
                     return false;
                 }
             }
             return true;
         },
         [](const EmulatorRun& session) { return session.PacingFloorSeconds(); },
         [] {
             QueryList() = SettingsQueries();
             if (QueryList().size() != 86)
                 std::fprintf(stderr, "queries86: the settings read has %zu queries\n", QueryList().size());
             return !QueryList().empty();
         }},
        {"read_all",
         {},
         true,
         [](EmulatorRun& session) {
             DeviceSettings settings;
             return ReadAllSettings(session.exchange, settings);
         },
         [](const EmulatorRun& session) { return session.PacingFloorSeconds(); }},
        // The whole start-up against an adapter that answers only at 9600:
        // three silent handshakes at each of the five faster speeds, one
        // that succeeds, then the full read. Each handshake ends with two
        // seconds of silence; the bytes of the failed ones count at 9600,
        // which makes the floor a few milliseconds generous.
        {"startup_9600",
         {"--speed", "9600"},
         false,
         [](EmulatorRun& session) {
             session.speed = 9600;
             QuietMessages messages;
             StartUpHooks hooks;
             hooks.ProcessEvents = [&session] { ++session.handshakes; };
             DeviceSettings settings;
             StartUp startUp(session.session, settings, messages, hooks, session.emulator.Directory());
             return startUp.Run() == StartUpOutcome::Ready;
         },
         [](const EmulatorRun& session) {
             return session.PacingFloorSeconds() + session.handshakes * double(kHandshakeByteTimeoutSeconds);
         }},
        // torvactl show --json as a user runs it: process start, the
        // handshake, the full read, the JSON; against one handshake and the
        // read's floor. Its own CPU time stands for the process's.
        {"cli_show",
         {"--log", Cli().WireLog()},
         false,
         [](EmulatorRun& session) { return RunTorvactlShow(session.emulator.Directory()); },
         [](const EmulatorRun&) { return Cli().floorSeconds + HandshakeSilenceSeconds(); },
         MeasureCliFloor},
        // A firmware download of 1 MiB. The floor is the settle wait and the
        // pause before each of the 2048 blocks: a pseudo-terminal spends no
        // line time on the bytes.
        {"download_1mib",
         {"--download-size", std::to_string(kFirmwareBytes)},
         true,
         [](EmulatorRun& session) {
             ResetPeakMemory();
             const long baseline = PeakMemoryKiB();
             QuietMessages messages;
             PosixUpdateFile file;
             RunFirmwareDownload(session.session, messages, file, FirmwarePath(), {});
             PeakGrowthKiB() = PeakMemoryKiB() - baseline;
             std::fprintf(stderr, "download_1mib: peak %ld KiB before, %ld KiB after\n", baseline,
                          baseline + PeakGrowthKiB());
             return session.state.UpdateResult && session.state.DeviceMode == LinkState::Normal;
         },
         [](const EmulatorRun&) { return DownloadFloorSeconds(); },
         WriteFirmwareFile,
         [] { return "peak_growth_kib=" + std::to_string(PeakGrowthKiB()); }},
        // torvactl update as a user runs it on the same 1 MiB, as a whole
        // process: the probe, the download, the search for the adapter
        // after it. The floor is the download's plus the handshake and the
        // version query before and after, each handshake with its silence
        // (as cli_show counts its one). Its peak memory is set against a
        // torvactl probe's.
        {"update_1mib_cli",
         {"--download-size", std::to_string(kFirmwareBytes), "--log", Cli().WireLog()},
         false,
         [](EmulatorRun& session) {
             return RunTorvactl(session.emulator.Directory(), {"--json", "-y", "update", FirmwarePath()},
                                Cli().files.Path() + "/update.json");
         },
         [](const EmulatorRun&) {
             return DownloadFloorSeconds() + 2 * Cli().floorSeconds + HandshakeSilenceSeconds() +
                    LastHandshakeSilenceSeconds();
         },
         [] { return WriteFirmwareFile() && MeasureUpdateFloorAndProbePeak(); },
         [] { return "peak_over_probe_kib=" + std::to_string(Cli().peakKiB - Cli().probePeakKiB); }},
    };
    return measures;
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

bool RunMeasure(const Measure& measure) {
    if (measure.prepare && !measure.prepare()) return false;
    EmulatorRun session(measure.emulatorFlags);
    if (!session.emulator.Started() || !session.here.Entered()) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(measure.name.size()), measure.name.data(),
                     session.emulator.Problem().c_str());
        return false;
    }
    if (measure.connectFirst && !session.Connect(kLineSpeed)) {
        std::fprintf(stderr, "%.*s: no handshake at %d bit/s\n", static_cast<int>(measure.name.size()),
                     measure.name.data(), kLineSpeed);
        return false;
    }
    session.ResetCounters();

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const bool ok = measure.run(session);
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (!ok) {
        std::fprintf(stderr, "%.*s: the run failed\n", static_cast<int>(measure.name.size()), measure.name.data());
        return false;
    }

    const double floor = measure.floor(session);
    // A measure of torvactl as a process: its own CPU time stands for the process's.
    if (measure.name == "cli_show" || measure.name == "update_1mib_cli") {
        char startup[48];
        std::snprintf(startup, sizeof startup, " startup_ms=%.1f", CliStartupMs());
        const std::string details = measure.details ? " " + measure.details() : std::string(startup);
        std::printf("measure=%.*s ratio=%.4f cpu_share=%.4f%s\n", static_cast<int>(measure.name.size()),
                    measure.name.data(), wall / floor, Cli().cpuSeconds / wall, details.c_str());
        std::fflush(stdout);
        std::fprintf(stderr, "  wall %.3f s, floor %.3f s, torvactl cpu %.4f s, peak %ld KiB\n", wall, floor,
                     Cli().cpuSeconds, Cli().peakKiB);
        return true;
    }
    const std::string details = measure.details ? " " + measure.details() : std::string();
    std::printf("measure=%.*s ratio=%.4f cpu_share=%.4f%s\n", static_cast<int>(measure.name.size()),
                measure.name.data(), wall / floor, cpu / wall, details.c_str());
    std::fflush(stdout);
    // The emulator does not pace its bytes at the line speed, so the ratio
    // to the pauses alone shows the link's own overhead.
    const double paused = session.clock.pausedMs / 1000.0;
    std::fprintf(
        stderr,
        "  wall %.3f s, floor %.3f s (pauses %.3f s, %ld bytes out, %ld in), to pauses alone %.4f, cpu %.4f s\n", wall,
        floor, paused, session.port.sent, session.port.received, paused > 0 ? wall / paused : 0.0, cpu);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view wanted = "all";
    if (argc > 2 || (argc == 2 && std::string_view(argv[1]).substr(0, 8) != "measure=")) {
        std::fprintf(stderr, "usage: torva-bench [measure=<name>|all]\n");
        return 2;
    }
    if (argc == 2) wanted = std::string_view(argv[1]).substr(8);

    bool known = wanted == "all";
    bool allRan = true;
    for (const auto& measure : Measures()) {
        if (wanted != "all" && wanted != measure.name) continue;
        known = true;
        allRan = RunMeasure(measure) && allRan;
    }
    if (!known) {
        std::fprintf(stderr, "unknown measure: %.*s; one of:", static_cast<int>(wanted.size()), wanted.data());
        for (const auto& measure : Measures())
            std::fprintf(stderr, " %.*s", static_cast<int>(measure.name.size()), measure.name.data());
        std::fprintf(stderr, " all\n");
        return 2;
    }
    return allRan ? 0 : 1;
}
