#include "platform/window/ending_signal.h"

#include <signal.h>

namespace platform {

namespace {

volatile sig_atomic_t endingSignal = 0;
constexpr int kWatched[] = {SIGTERM, SIGINT};
struct sigaction previous[sizeof kWatched / sizeof kWatched[0]];

void Note(int signal) {
    endingSignal = signal;
    for (size_t i = 0; i < sizeof kWatched / sizeof kWatched[0]; ++i) {
        if (kWatched[i] != signal) continue;
        // The handler found before ours (the toolkit's quit message) still runs;
        // with none, the default action ends the program as it would have.
        const struct sigaction& before = previous[i];
        if (before.sa_handler == SIG_IGN) return;
        if (before.sa_handler == SIG_DFL) {
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            sigaction(signal, &fallback, nullptr);
            raise(signal);
            return;
        }
        if (before.sa_flags & SA_SIGINFO) return;  // not one we can call without its info
        before.sa_handler(signal);
    }
}

}  // namespace

void WatchEndingSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (size_t i = 0; i < sizeof kWatched / sizeof kWatched[0]; ++i) {
        struct sigaction action {};
        action.sa_handler = Note;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kWatched[i], &action, &previous[i]);
    }
}

int EndingSignal() {
    return endingSignal;
}

int ExitCodeAfterSignals(int code) {
    return endingSignal ? 128 + endingSignal : code;
}

}  // namespace platform
