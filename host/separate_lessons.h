// Starting the lessons that are programs of their own, by the shared rule
// (shell/launch.h), from the host's start directory.
#pragma once
#include <string>

#include "shell/launch.h"

namespace host {

using shell::FindDemoLessonsDirectory;
using shell::FindLessonsDirectory;
// The host's launch policy: its start directory, nothing started from HelpText.
shell::LaunchPolicy HostLaunchPolicy();
int LaunchExternalLesson(const std::string& lessonId);
int LaunchFirstProgramIn(const std::string& directory);

}  // namespace host
