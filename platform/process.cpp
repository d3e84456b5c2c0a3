#include "platform/process.h"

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
    std::string directory = Absolute(workingDirectory.empty() ? "." : workingDirectory, cwd);
    std::string program = Absolute(path, cwd);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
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

}  // namespace platform
