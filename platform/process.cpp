/*
 * Starts other programs, and reads or resets this process's peak memory use through Linux's /proc.
 * StartProgram uses the starter set by SetProgramStarter if there is one, else posix_spawn, and
 * returns without waiting for the program to end.
 */
#include "platform/process.h"

#include <cstdio>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace platform {

namespace {

ProgramStarter starter = nullptr;

std::string Absolute(const std::string& path, const std::string& base) {
    if (!path.empty() && path[0] == '/') return path;
    return base + "/" + path;
}

bool SpawnProgram(const std::string& path, const std::string& workingDirectory) {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return false;
    // Both paths are made absolute from the caller's directory, because the child changes
    // directory before it runs the program. A relative program path would then be looked up from
    // the wrong place.
    std::string directory = Absolute(workingDirectory.empty() ? "." : workingDirectory, cwd);
    std::string program = Absolute(path, cwd);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // The program gets its own path as its sole argument; the null ends the list.
    std::vector<char*> argv = {program.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // Earlier children that have ended are collected here, so none lingers.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return true;
}

}  // namespace

bool StartProgram(const std::string& path, const std::string& workingDirectory) {
    return starter ? starter(path, workingDirectory) : SpawnProgram(path, workingDirectory);
}

void SetProgramStarter(ProgramStarter s) {
    starter = s;
}

uint64_t PeakResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %llu kB", &kib) == 1) break;
    std::fclose(f);
    // The kernel's kB here is 1024 bytes, so 2048 kB gives 2097152. Without a VmHWM line the
    // result is 0.
    return kib * 1024;
}

void ResetPeakResident() {
    // "5" resets the peak to the present size (Linux 4.0 and later).
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

}  // namespace platform
