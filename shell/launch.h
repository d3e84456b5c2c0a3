// Starting the lessons that are programs of their own, found in a
// "DemoLessons" tree: "lesson" + ID, or the first program inside a
// directory of that name (nested directories searched too). Failures are
// said in a message box, a program that cannot be started too.
#pragma once
#include <string>

namespace shell {

struct LaunchPolicy {
    // Where the search begins when the current directory is outside a
    // "DemoLessons" tree (the program's start directory).
    std::string startDirectory;
    // Refuse to start anything from inside a HelpText directory (the host
    // does; the scene application does not test the path).
    bool refuseInsideHelpText = true;
};

// Moves into the nearest "DemoLessons" above the current directory, or else
// above the program's own folder; false (and the directory unchanged) when
// there is none.
bool FindDemoLessonsDirectory();
// Walks up to the first directory holding a "lesson*" directory; 0 at the root.
int FindLessonsDirectory();
// Starts the first program in `directory` or below it; 1 when one started
// (the current directory then stays where it was found), -1 when one was
// found but could not be started (said in a message), 0 when none was found.
// Directory links already entered and trees deeper than any real one are
// not followed.
int LaunchFirstProgramIn(const std::string& directory, const LaunchPolicy& policy);
// Starts the program for a lesson ID; 1 when one started. When the search
// from the start directory finds nothing, the same search runs from the
// program's own folder before the first search's message is shown.
int LaunchExternalLesson(const std::string& lessonId, const LaunchPolicy& policy);

}  // namespace shell
