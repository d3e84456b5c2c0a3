/*
 * Passes the host's own policy to the shell's launch functions, building it anew on each call so
 * that it uses the current startDirectory.
 */
#include "host/separate_lessons.h"

#include "host/shared_state.h"

namespace host {

shell::LaunchPolicy HostLaunchPolicy() {
    return {.startDirectory = startDirectory, .refuseInsideHelpText = true};
}

int LaunchExternalLesson(const std::string& lessonId) {
    return shell::LaunchExternalLesson(lessonId, HostLaunchPolicy());
}

int LaunchFirstProgramIn(const std::string& directory) {
    return shell::LaunchFirstProgramIn(directory, HostLaunchPolicy());
}

}  // namespace host
