#include "platform/window/ending_signal.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

volatile sig_atomic_t endingSignal = 0;
constexpr int kWatched[] = {SIGTERM, SIGINT, SIGHUP};
constexpr size_t kWatchedCount = sizeof kWatched / sizeof kWatched[0];
struct sigaction previous[kWatchedCount];

// Shared with a forked child: it says who it is, the parent says it is ending.
struct ChildShare {
    std::atomic<pid_t> child;
    std::atomic<int> ending;
};
ChildShare* share = nullptr;
volatile sig_atomic_t childArmed = 0;
pid_t armingParent = 0;

void Note(int signal);

void InstallNote(int signal, struct sigaction* before) {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, before);
}

void EndChild() {
    if (!share) return;
    share->ending.store(1);
    const pid_t child = share->child.load();
    if (child > 0 && childArmed) kill(child, SIGKILL);
}

void Note(int signal) {
    endingSignal = signal;
    EndChild();
    // A closed terminal asks to end as SIGTERM does: outputs are finished.
    const int as = signal == SIGHUP ? SIGTERM : signal;
    for (size_t i = 0; i < kWatchedCount; ++i) {
        if (kWatched[i] != as) continue;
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
        before.sa_handler(as);
        // The toolkit's handler puts itself back in place of ours: a later
        // signal must still reach a waiting box's process.
        InstallNote(as, nullptr);
    }
}

// In the child of a fork made while a ChildEndsWithProgram lives.
void InChild() {
    if (!childArmed || !share) return;
    childArmed = 0;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int signal : kWatched) {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
    }
    share->child.store(getpid());
    // An end asked for before the child said who it is, or a parent already gone.
    if (share->ending.load() || getppid() != armingParent) _exit(1);
}

}  // namespace

void WatchEndingSignals() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    void* page = mmap(nullptr, sizeof(ChildShare), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) {
        share = new (page) ChildShare{};
        pthread_atfork(nullptr, nullptr, InChild);
    }
    for (size_t i = 0; i < kWatchedCount; ++i) InstallNote(kWatched[i], &previous[i]);
    // A display connection that breaks is a failed write, not a silent end:
    // the toolkit then reports it and the run finishes its outputs.
    signal(SIGPIPE, SIG_IGN);
}

int EndingSignal() {
    return endingSignal;
}

int ExitCodeAfterSignals(int code) {
    return endingSignal ? 128 + endingSignal : code;
}

ChildEndsWithProgram::ChildEndsWithProgram() {
    if (!share) return;
    share->child.store(0);
    share->ending.store(endingSignal ? 1 : 0);
    armingParent = getpid();
    childArmed = 1;
}

ChildEndsWithProgram::~ChildEndsWithProgram() {
    childArmed = 0;
    if (share) share->child.store(0);
}

}  // namespace platform
