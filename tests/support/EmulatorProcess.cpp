/*
 * Starts the emulator as a child process and treats the first full line in its output file as both
 * the ready signal and the link path. The constructor spawns, then polls for that line, and stops
 * the child if it does not come. Failures are kept as text in problem_ while linkPath_ stays
 * empty. A positive pid_ means there is a child still to be reaped, and the shutdown code relies
 * on that.
 */
#include "support/EmulatorProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/FileBytes.h"

namespace torva::testing {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopGrace = std::chrono::seconds(3);
constexpr auto kPollStep = std::chrono::milliseconds(5);

const char* kStdoutName = "emulator.out";
const char* kStderrName = "emulator.err";

// True once the child has been reaped.
bool Reap(pid_t pid, bool wait) {
    int status = 0;
    pid_t result;
    do {
        result = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // ECHILD counts as reaped: there is no such child left to wait for, and polling on would only
    // run into the time limit.
    return result == pid || (result < 0 && errno == ECHILD);
}

}  // namespace

EmulatorProcess::EmulatorProcess(std::vector<std::string> extraArgs, int comPort, std::string executable)
    : comPort_(comPort) {
    if (Directory().empty()) {
        problem_ = "no temporary directory";
        return;
    }
    std::vector<std::string> arguments{executable.empty() ? std::string(TORVA_EMULATOR_PATH) : executable, "--dir",
                                       Directory(), "--com", std::to_string(comPort)};
    arguments.insert(arguments.end(), extraArgs.begin(), extraArgs.end());
    // Stop is needed only for a child that was spawned but gave no line; if it ended by itself,
    // pid_ is already -1 and Stop returns at once.
    if (Spawn(arguments) && !WaitForFirstLine()) Stop();
}

EmulatorProcess::~EmulatorProcess() { Stop(); }

bool EmulatorProcess::Spawn(const std::vector<std::string>& arguments) {
    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls.
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string out = Directory() + "/" + kStdoutName;
    const std::string err = Directory() + "/" + kStderrName;
    const pid_t parent = getpid();

    pid_t pid = fork();
    if (pid < 0) {
        problem_ = "fork failed";
        return false;
    }
    if (pid == 0) {
        // A test that dies must not leave its emulator behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, the death signal would never come; a changed
        // parent id reveals that case.
        if (getppid() != parent) _exit(127);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0) _exit(127);
        const int nullFd = open("/dev/null", O_RDONLY);
        if (nullFd >= 0) dup2(nullFd, STDIN_FILENO);
        // A failed exec shows up in the parent as a child that ended before printing its link.
        execv(argv[0], argv.data());
        _exit(127);
    }
    pid_ = pid;
    return true;
}

bool EmulatorProcess::WaitForFirstLine() {
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string out = FileText(kStdoutName);
        // Waiting for the newline keeps a half-written path from being taken. A file not yet
        // created reads as empty, so the loop simply goes on.
        if (const auto end = out.find('\n'); end != std::string::npos) {
            linkPath_ = out.substr(0, end);
            return true;
        }
        if (Reap(pid_, false)) {
            // Once reaped, the process number may be reused, so it must not be signalled later.
            pid_ = -1;
            problem_ = "the emulator ended before printing its link: " + FileText(kStderrName);
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    problem_ = "the emulator printed no link in time: " + FileText(kStderrName);
    return false;
}

void EmulatorProcess::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (!Reap(pid_, false)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            Reap(pid_, true);
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    pid_ = -1;
}

std::string EmulatorProcess::FileText(const char* name) const { return FileBytes(Directory() + "/" + name); }

}  // namespace torva::testing
