// Starting the lessons that are programs of their own, found in a
// "DemoLessons" tree: "lesson" + ID, or the first program inside a
// directory of that name (nested directories searched too).
#pragma once
#include <string>

namespace host {

// Moves into the nearest "DemoLessons" above the current directory; false
// (and the directory unchanged) when there is none.
bool FindDemoLessonsDirectory();
int LaunchExternalLesson(const std::string& lessonId);
int FindLessonsDirectory();
int LaunchFirstProgramIn(const std::string& directory);

}  // namespace host
