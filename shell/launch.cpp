#include "shell/launch.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/ui/message_box.h"
#include "shell/search.h"

namespace shell {

using platform::MessageIcon;

namespace {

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

bool FindDemoLessonsDirectory() {
    return SearchHereThenFromProgram([] {
        while (!InPathOf("DemoLessons")) {
            std::vector<platform::FindEntry> found = platform::FindFiles("DemoLessons");
            if (!found.empty() && found.front().attributes == platform::kAttributeDirectory &&
                platform::ChangeDirectory("DemoLessons"))
                return true;
            if (AtRoot() || !platform::ChangeDirectory("../")) return false;
        }
        return true;
    });
}

int FindLessonsDirectory() {
    for (;;) {
        // "lesson*" here is what "lesson*.*" finds on the original system: any such name.
        std::vector<platform::FindEntry> found = platform::FindFiles("lesson*");
        if (!found.empty() && found.front().attributes == platform::kAttributeDirectory) return 1;
        if (AtRoot() || !platform::ChangeDirectory("../")) return 0;
    }
}

namespace {

// Deeper than any real lesson tree; a walk that goes on is in a loop or a trap.
constexpr int kDeepestLessonTree = 32;

// Starts the program, or says it cannot; 1 when it started.
int Start(const std::string& program) {
    const std::string directory = platform::CurrentDirectory();
    if (platform::StartProgram(program, directory)) return 1;
    platform::ShowMessage("The program cannot be started:\n" + directory + "/" + program,
                          "Error:", MessageIcon::Information);
    return -1;
}

// 1 started, -1 found but could not start, 0 nothing found. Every directory is
// entered once (links to one already seen are passed over).
int LaunchFirstProgramBelow(const std::string& directory, const LaunchPolicy& policy,
                            std::set<std::pair<uint64_t, uint64_t>>& seen, int depth) {
    if (depth > kDeepestLessonTree) return 0;
    if (policy.refuseInsideHelpText && InPathOf("HelpText")) return 0;
    std::string remembered = platform::CurrentDirectory();
    // The caller may already stand in it; then the search runs here.
    platform::ChangeDirectory(directory);
    if (!seen.insert(platform::DirectoryIdentity(".")).second) {
        platform::ChangeDirectory(remembered);
        return 0;
    }
    std::vector<platform::FindEntry> entries = platform::FindFiles("*");
    for (const platform::FindEntry& entry : entries)
        if (IsProgram(entry)) return Start(entry.name);
    for (size_t i = 1; i < entries.size(); ++i) {
        const platform::FindEntry& entry = entries[i];
        if (entry.attributes != platform::kAttributeDirectory || entry.name[0] == '.') continue;
        if (int result = LaunchFirstProgramBelow(entry.name, policy, seen, depth + 1))
            return result;
    }
    platform::ChangeDirectory(remembered);
    return 0;
}

}  // namespace

int LaunchFirstProgramIn(const std::string& directory, const LaunchPolicy& policy) {
    std::set<std::pair<uint64_t, uint64_t>> seen;
    return LaunchFirstProgramBelow(directory, policy, seen, 0);
}

namespace {

struct Said {
    std::string text;
    const char* caption = "Error:";
};

// The rule from the current directory: 1 started, -1 found but not started
// (said already), 0 nothing found (and what to say in `said`).
int LaunchFromHere(const std::string& name, const LaunchPolicy& policy, Said& said) {
    for (const std::string& file : {name, name + ".exe"})
        if (platform::IsExecutableFile(file)) return Start(file);
    if (!FindLessonsDirectory()) {
        said = {"Failed to Find Dir of Lessons\n", "Sorry:"};
        return 0;
    }
    if (!platform::ChangeDirectory(name)) {
        said = {"No Path Exist:\n" + name};
        return 0;
    }
    const int result = LaunchFirstProgramIn(name, policy);
    if (result == 0) said = {"No *.exe File Available in Path:\n" + name};
    return result;
}

}  // namespace

int LaunchExternalLesson(const std::string& lessonId, const LaunchPolicy& policy) {
    // A failed launch leaves the working directory where it found it: later
    // Data searches start from there.
    const std::string entered = platform::CurrentDirectory();
    if (!InPathOf("DemoLessons")) platform::ChangeDirectory(policy.startDirectory);
    const std::string searchedFrom = platform::CurrentDirectory();
    std::string name = ("lesson" + lessonId).substr(0, 15);
    Said said;
    int result = LaunchFromHere(name, policy, said);
    // Nothing from the start directory: the same rule from the program's own
    // folder (a program kept inside the lesson tree finds its neighbours).
    const std::string own = platform::ProgramDirectory();
    if (result == 0 && !own.empty() && own != searchedFrom && platform::ChangeDirectory(own)) {
        Said unused;
        result = LaunchFromHere(name, policy, unused);
    }
    if (result > 0) return 1;
    platform::ChangeDirectory(entered);
    if (result == 0) platform::ShowMessage(said.text, said.caption, MessageIcon::Information);
    return 0;
}

}  // namespace shell
