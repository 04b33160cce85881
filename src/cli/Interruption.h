#pragma once

namespace torva::cli {

// While one lives, Ctrl-C asks the running command to stop where it safely
// can, instead of ending the program at once; a second Ctrl-C ends it the
// usual way. One file per platform (a signal handler, a console handler).
class InterruptionGuard {
public:
    InterruptionGuard();
    ~InterruptionGuard();
    InterruptionGuard(const InterruptionGuard&) = delete;
    InterruptionGuard& operator=(const InterruptionGuard&) = delete;
};

// Whether Ctrl-C was pressed while a guard lived.
bool InterruptRequested();

}  // namespace torva::cli
