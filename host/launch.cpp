/*
 * Finds and starts lessons that are separate programs, using the process's working directory as
 * its shared state: searches move it, and names are looked up relative to it. LaunchExternalLesson
 * first tries a program file where it stands, then climbs to a directory holding lesson
 * directories and searches the wanted one depth first. After a successful start the working
 * directory stays where the program was found.
 */
#include "host/launch.h"

#include <vector>

#include "host/shared_state.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace host {

using platform::MessageIcon;

namespace {

// A substring test on the whole path, so a match in a parent directory counts too.
bool InPathOf(const char* part) {
    return platform::CurrentDirectory().find(part) != std::string::npos;
}

bool AtRoot() {
    return platform::IsRootDirectory(platform::CurrentDirectory());
}

// A program file: a regular file with an execute bit.
bool IsProgram(const platform::FindEntry& entry) {
    return !(entry.attributes & platform::kAttributeDirectory) &&
           platform::IsExecutableFile(entry.name);
}

}  // namespace

// From /a/b/c it looks in /a/b/c, then /a/b, then /a and the root, and enters the first match. If
// the path already contains the name, it succeeds without moving.
bool FindDemoLessonsDirectory() {
    std::string remembered = platform::CurrentDirectory();
    while (!InPathOf("DemoLessons")) {
        std::vector<platform::FindEntry> found = platform::FindFiles("DemoLessons");
        if (!found.empty() && found.front().attributes == platform::kAttributeDirectory &&
            platform::ChangeDirectory("DemoLessons"))
            return true;
        if (AtRoot() || !platform::ChangeDirectory("../")) {
            platform::ChangeDirectory(remembered);
            return false;
        }
    }
    return true;
}

// On success the working directory is the one that contains the match, not the match itself. On
// failure it stays where the climb ended, so the caller has to restore it.
int FindLessonsDirectory() {
    for (;;) {
        // "lesson*" here is what "lesson*.*" finds on the original system: any such name.
        std::vector<platform::FindEntry> found = platform::FindFiles("lesson*");
        if (!found.empty() && found.front().attributes == platform::kAttributeDirectory) return 1;
        if (AtRoot() || !platform::ChangeDirectory("../")) return 0;
    }
}

int LaunchFirstProgramIn(const std::string& directory) {
    if (InPathOf("HelpText")) return 0;
    std::string remembered = platform::CurrentDirectory();
    // The caller may already stand in it; then the search runs here.
    platform::ChangeDirectory(directory);
    std::vector<platform::FindEntry> entries = platform::FindFiles("*");
    // Programs directly in this directory win over those in nested ones.
    for (const platform::FindEntry& entry : entries)
        if (IsProgram(entry)) {
            platform::StartProgram(entry.name, platform::CurrentDirectory());
            return 1;
        }
    for (size_t i = 1; i < entries.size(); ++i) {
        const platform::FindEntry& entry = entries[i];
        // A nested search that finds nothing returns to this directory, so the next relative name
        // still resolves here.
        if (entry.attributes == platform::kAttributeDirectory && entry.name[0] != '.' &&
            LaunchFirstProgramIn(entry.name))
            return 1;
    }
    platform::ChangeDirectory(remembered);
    return 0;
}

int LaunchExternalLesson(const std::string& lessonId) {
    // A failed launch leaves the working directory where it found it: later
    // Data searches start from there.
    const std::string entered = platform::CurrentDirectory();
    if (!InPathOf("DemoLessons")) platform::ChangeDirectory(startDirectory);
    // ID "05" gives "lesson05", tried as it is and then as "lesson05.exe". The cut leaves at most
    // nine characters of the ID.
    std::string name = ("lesson" + lessonId).substr(0, 15);
    for (const std::string& file : {name, name + ".exe"})
        if (platform::IsExecutableFile(file)) {
            platform::StartProgram(file, platform::CurrentDirectory());
            return 1;
        }
    if (!FindLessonsDirectory()) {
        platform::ChangeDirectory(entered);
        platform::ShowMessage("Failed to Find Dir of Lessons\n",
                              "Sorry:", MessageIcon::Information);
        return 0;
    }
    std::string message;
    if (platform::ChangeDirectory(name)) {
        if (LaunchFirstProgramIn(name)) return 1;
        message = "No *.exe File Available in Path:\n" + name;
    } else {
        message = "No Path Exist:\n" + name;
    }
    // Undoes the climb and the step into the lesson's directory together.
    platform::ChangeDirectory(entered);
    platform::ShowMessage(message, "Error:", MessageIcon::Information);
    return 0;
}

}  // namespace host
