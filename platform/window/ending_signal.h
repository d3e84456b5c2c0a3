// A run ended by a signal (SIGTERM, SIGINT) must not look like one
// that finished: the signal is remembered while the toolkit still turns it
// into a quit message, and the program's exit code says which one it was.
#pragma once

namespace platform {

// Installed once the toolkit's own handlers are in place (video start-up).
void WatchEndingSignals();
// The signal that asked the program to end, or 0.
int EndingSignal();
// The exit code for a run: 128 + the ending signal, else `code`.
int ExitCodeAfterSignals(int code);

}  // namespace platform
