#include "platform/files/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace platform {

namespace {

ProgramStarter starter = nullptr;

// The programs we started and have not yet collected; the signal handler
// collects each as it ends, and only ours (a library's children are its own).
constexpr int kTrackedChildren = 64;
std::atomic<pid_t> children[kTrackedChildren];

void CollectEndedChildren(int) {
    const int saved = errno;
    for (std::atomic<pid_t>& slot : children) {
        pid_t pid = slot.load();
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) slot.store(0);
    }
    errno = saved;
}

void Track(pid_t pid) {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = CollectEndedChildren;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        return sigaction(SIGCHLD, &action, nullptr) == 0;
    }();
    (void)installed;
    for (std::atomic<pid_t>& slot : children) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, pid)) break;
    }
    CollectEndedChildren(0);  // one that ended before it was tracked
}

std::string Absolute(const std::string& path, const std::string& base) {
    if (!path.empty() && path[0] == '/') return path;
    return base + "/" + path;
}

bool SpawnProgram(const std::string& path, const std::string& workingDirectory) {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return false;
    if (access(workingDirectory.empty() ? "." : workingDirectory.c_str(), X_OK) != 0) return false;
    std::string directory = Absolute(workingDirectory.empty() ? "." : workingDirectory, cwd);
    std::string program = Absolute(path, cwd);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (directory.size() >= PATH_MAX ||
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The program is started with SIGPIPE as a new one has it, whatever ours is.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv = {program.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    Track(pid);
    return true;
}

}  // namespace

bool StartProgram(const std::string& path, const std::string& workingDirectory) {
    return starter ? starter(path, workingDirectory) : SpawnProgram(path, workingDirectory);
}

void SetProgramStarter(ProgramStarter s) {
    starter = s;
}

namespace {

// A "Name: N kB" line of the process's status, in bytes.
uint64_t StatusBytes(const char* format) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, format, &kib) == 1) break;
    std::fclose(f);
    return kib * 1024;
}

}  // namespace

uint64_t PeakResidentBytes() {
    return StatusBytes("VmHWM: %llu kB");
}

uint64_t ResidentBytes() {
    return StatusBytes("VmRSS: %llu kB");
}

void ResetPeakResident() {
    // "5" resets the peak to the present size (Linux 4.0 and later).
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

}  // namespace platform
