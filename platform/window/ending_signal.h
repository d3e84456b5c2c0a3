// A run ended by a signal (SIGTERM, SIGINT, or SIGHUP when the terminal
// closes) must not look like one that finished: the signal is remembered
// while the toolkit still turns it into a quit message, and the program's
// exit code says which one it was.
#pragma once

namespace platform {

// Installed once the toolkit's own handlers are in place (video start-up).
void WatchEndingSignals();
// The signal that asked the program to end, or 0.
int EndingSignal();
// The exit code for a run: 128 + the ending signal, else `code`.
int ExitCodeAfterSignals(int code);

// While one lives, a process the toolkit forks (its message box runs in one
// and the program waits for it) is killed as soon as an end is asked for,
// and dies with the program; it takes none of the program's signal handlers.
class ChildEndsWithProgram {
  public:
    ChildEndsWithProgram();
    ~ChildEndsWithProgram();
    ChildEndsWithProgram(const ChildEndsWithProgram&) = delete;
    ChildEndsWithProgram& operator=(const ChildEndsWithProgram&) = delete;
};

}  // namespace platform
