#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace torva::testing {

// One torva-emulator process in a fresh temporary directory of its own, so
// tests can run side by side. The emulator makes COM<n> there, linked to its
// pseudo-terminal; the directory and the process go when this object does.
//
//   EmulatorProcess emulator({"--echo", "off", "--codes", "digits"});
//   ASSERT_TRUE(emulator.Started()) << emulator.Problem();
//   CurrentDirectory here(emulator.Directory());   // COM1 is now the emulator
//   PosixSerialPort port;  port.Open(1);
class EmulatorProcess {
public:
    // extraArgs go after --dir and --com; comPort picks the link's name.
    // An empty executable means the torva-emulator of this build.
    explicit EmulatorProcess(std::vector<std::string> extraArgs = {}, int comPort = 1, std::string executable = {});
    ~EmulatorProcess();  // SIGTERM, wait, remove the directory
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    // True once the emulator has printed its link's path.
    bool Started() const { return !linkPath_.empty(); }
    // Why it did not start, with what it wrote to stderr.
    const std::string& Problem() const { return problem_; }

    const std::string& Directory() const { return directory_.Path(); }
    // The full path of COM<n>, as the emulator printed it.
    const std::string& LinkPath() const { return linkPath_; }
    int ComPort() const { return comPort_; }
    pid_t Pid() const { return pid_; }

    // Ends the emulator now (SIGTERM, then SIGKILL after a grace period).
    // The directory stays until destruction.
    void Stop();

private:
    bool Spawn(const std::vector<std::string>& arguments);
    bool WaitForFirstLine();
    std::string FileText(const char* name) const;

    TemporaryDirectory directory_;
    std::string linkPath_;
    std::string problem_;
    int comPort_;
    pid_t pid_ = -1;
};

}  // namespace torva::testing
