/*
 * Runs a program with its output sent to two temporary files, polls it without blocking until it
 * ends or its time runs out, then reads the files back and deletes them. The parent can open the
 * error file by name while the child still writes to it, which is how the interrupt condition gets
 * to see the text early.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/FileBytes.h"

namespace torva::testing {

namespace {

std::string TakeFile(const std::string& path) {
    std::string bytes = FileBytes(path);
    unlink(path.c_str());
    return bytes;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& directory, double limitSeconds,
                         const std::function<bool(const std::string& errorSoFar)>& interruptWhen) {
    ProcessResult result;
    // Files, not pipes: a program that writes much cannot stall on a full pipe.
    char outName[] = "/tmp/torva-out-XXXXXX";
    char errName[] = "/tmp/torva-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0) return result;

    std::vector<char*> args;
    for (const auto& argument : argv) args.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the argument list by this null pointer.
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int nullFd = open("/dev/null", O_RDONLY);
        // A failed step ends the child with status 127, so the caller sees 127 and not -1. _exit
        // leaves the stdio buffers copied from the parent unflushed.
        if (nullFd < 0 || dup2(nullFd, STDIN_FILENO) < 0 || dup2(outFd, STDOUT_FILENO) < 0 ||
            dup2(errFd, STDERR_FILENO) < 0 || chdir(directory.c_str()) != 0)
            _exit(127);
        execv(args[0], args.data());
        _exit(127);
    }
    close(outFd);
    close(errFd);
    if (pid > 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        int status = 0;
        bool interrupted = false;
        auto nextLook = std::chrono::steady_clock::now();
        for (;;) {
            // The first look comes at once, later ones on a 100 ms schedule, though the loop turns
            // about every 5 ms.
            if (interruptWhen && !interrupted && std::chrono::steady_clock::now() >= nextLook) {
                nextLook += std::chrono::milliseconds(100);
                if (interruptWhen(FileBytes(errName))) {
                    kill(pid, SIGINT);
                    interrupted = true;
                }
            }
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                // Death by a signal leaves exitStatus at -1.
                if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
                break;
            }
            if (done < 0 && errno != EINTR) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                // Reaps the killed child; its status goes unread, so a timed-out run keeps -1.
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    result.out = TakeFile(outName);
    result.err = TakeFile(errName);
    return result;
}

}  // namespace torva::testing
