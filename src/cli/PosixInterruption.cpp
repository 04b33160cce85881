#include <csignal>

#include "cli/Interruption.h"

namespace torva::cli {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previous {};

void OnInterrupt(int) {
    if (g_interrupted != 0) {
        // Asked twice: the user wants out now.
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
        return;
    }
    g_interrupted = 1;
}

}  // namespace

InterruptionGuard::InterruptionGuard() {
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in poll() returns, so the one waiting sees it.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &g_previous);
}

InterruptionGuard::~InterruptionGuard() { sigaction(SIGINT, &g_previous, nullptr); }

bool InterruptRequested() { return g_interrupted != 0; }

}  // namespace torva::cli
