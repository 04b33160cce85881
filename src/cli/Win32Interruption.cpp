#include <windows.h>

#include <atomic>

#include "cli/Interruption.h"

namespace torva::cli {

namespace {

std::atomic<bool> g_interrupted{false};

// Runs on a thread of its own that the console starts.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // Asked twice: FALSE passes it on, and the default ends the program.
    return g_interrupted.exchange(true) ? FALSE : TRUE;
}

}  // namespace

InterruptionGuard::InterruptionGuard() {
    g_interrupted = false;
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

InterruptionGuard::~InterruptionGuard() { SetConsoleCtrlHandler(OnConsoleControl, FALSE); }

bool InterruptRequested() { return g_interrupted; }

}  // namespace torva::cli
