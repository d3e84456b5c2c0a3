// What the host programs do between their first line and the main loop:
// the options, unattended messages, the no-display rule, the listing and
// benchmark modes.
#pragma once
#include <span>

#include "host/registry.h"
#include "platform/ui/picture.h"

namespace host {

struct ProgramConfig {
    const char* name;  // "vistrel"
    std::span<const LessonEntry> lessons;
    RegistryMatch match = RegistryMatch::ExactId;
    bool hostMode = false;            // chosen lessons are switched to, not started as programs
    bool rememberLastLesson = false;  // reads "LastNum.txt" at start
    // The pictures of the program's dialogs beyond the host's own, ready
    // before the first frame.
    std::span<const platform::Picture* const> pictures = {};
};

// The whole program; returns its exit code.
int RunHostProgram(int argc, char** argv, const ProgramConfig& config);

// ID, English and Russian name of every compiled-in lesson, one line each.
void ListLessons();
// Every compiled-in lesson (or those of `only`) for `frames` frames each, a
// row per lesson in a CSV file; 0 when every lesson ran and the file was written.
int RunBenchAll(const char* programName);

}  // namespace host
