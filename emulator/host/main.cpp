// torva-emulator: the adapter model served on a pseudo-terminal, reached by
// the utility through a COM<n> symbolic link. Here the flags are read and the
// line is set up; host/Server serves it.

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/Server.h"
#include "host/WireLog.h"
#include "model/AdapterModel.h"

namespace {

using torva::emulator::AdapterModel;
using torva::emulator::HostOptions;
using torva::emulator::Server;
using torva::emulator::WireLog;

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

bool InstallSignals() {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return true;
}

struct Terminal {
    int master = -1;
    int slave = -1;
    std::string slavePath;
};

bool OpenTerminal(Terminal& t, std::string& error) {
    t.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    fcntl(t.master, F_SETFD, FD_CLOEXEC);
    fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
    const char* name = ptsname(t.master);
    if (name == nullptr) {
        error = std::string("ptsname: ") + std::strerror(errno);
        return false;
    }
    t.slavePath = name;
    // Held open for the whole run: the master never sees EIO when the
    // utility closes and reopens the port, the line settings survive between
    // its sessions, and the speed it sets can be read here.
    t.slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (t.slave < 0) {
        error = "cannot open " + t.slavePath + ": " + std::strerror(errno);
        return false;
    }
    // Raw from the start, so the line discipline neither echoes nor turns CR
    // into LF before the utility configures the port itself.
    termios raw{};
    if (tcgetattr(t.slave, &raw) == 0) {
        cfmakeraw(&raw);
        raw.c_cflag |= CLOCAL | CREAD;
        cfsetspeed(&raw, B9600);
        tcsetattr(t.slave, TCSANOW, &raw);
    }
    return true;
}

bool MakeLink(const HostOptions& options, const std::string& target, std::string& linkPath, std::string& error) {
    char resolved[PATH_MAX];
    if (realpath(options.dir.c_str(), resolved) == nullptr) {
        error = "directory " + options.dir + ": " + std::strerror(errno);
        return false;
    }
    linkPath = std::string(resolved) + "/COM" + std::to_string(options.com);
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = linkPath + " exists and is not a symbolic link";
            return false;
        }
        unlink(linkPath.c_str());  // a stale link from an earlier run
    }
    if (symlink(target.c_str(), linkPath.c_str()) != 0) {
        error = "cannot create " + linkPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void RemoveLink(const std::string& linkPath, const std::string& target) {
    // Only our own link: another emulator may have replaced it meanwhile.
    char buffer[PATH_MAX];
    const ssize_t n = readlink(linkPath.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return;
    buffer[n] = '\0';
    if (target == buffer) unlink(linkPath.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!torva::emulator::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "torva-emulator: " << error << "\n(see torva-emulator --help)\n";
        return 2;
    }
    if (options.help) {
        torva::emulator::PrintUsage(std::cout);
        return 0;
    }
    if (!InstallSignals()) {
        std::perror("torva-emulator: pipe");
        return 1;
    }
    WireLog log;
    if (!options.logFile.empty() && !log.Open(options.logFile)) {
        std::cerr << "torva-emulator: cannot write " << options.logFile << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    Terminal terminal;
    std::string linkPath;
    if (!OpenTerminal(terminal, error) || !MakeLink(options, terminal.slavePath, linkPath, error)) {
        std::cerr << "torva-emulator: " << error << "\n";
        return 1;
    }
    std::printf("%s\n", linkPath.c_str());
    std::fflush(stdout);

    // Nothing here reads the command log; the wire log (--log) is the record.
    options.adapter.keepCommandLog = false;
    AdapterModel model(options.adapter);
    Server(terminal.master, terminal.slave, g_signalPipe[0], model, log, options).Run();

    // Closing the master is the hang-up the utility sees on its side.
    close(terminal.master);
    RemoveLink(linkPath, terminal.slavePath);
    close(terminal.slave);
    return 0;
}
