/*
 * Finds the data and help directories by moving the working directory until they are in reach. On
 * success the process stays there, so callers that need their old place hold a DirectoryKeeper; on
 * failure the starting directory is restored.
 */
#include "shell/search.h"

#include <functional>
#include <vector>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace shell {

bool SearchHereThenFromProgram(const std::function<bool()>& search) {
    const std::string entered = platform::CurrentDirectory();
    if (search()) return true;
    const std::string own = platform::ProgramDirectory();
    // Comparing `own` with `entered` spares a repeat of the search that has just failed.
    if (!own.empty() && own != entered && platform::ChangeDirectory(own) && search()) return true;
    platform::ChangeDirectory(entered);
    return false;
}

namespace {

bool WalkUpToData() {
    for (;;) {
        if (DirectoryExists("Data")) return true;
        // The root test ends the climb, as ".." of the root is the root again and would be entered
        // forever.
        if (platform::IsRootDirectory(platform::CurrentDirectory()) ||
            !platform::ChangeDirectory("../"))
            return false;
    }
}

bool EnterHelpText() {
    return platform::ChangeDirectory("HelpText") || platform::ChangeDirectory("../HelpText") ||
           platform::ChangeDirectory("../../HelpText");
}

}  // namespace

bool FindDataDirectory() {
    if (SearchHereThenFromProgram(WalkUpToData)) return true;
    // Not left at the root: the next search starts where this one did.
    platform::ShowMessage("No 'Data' Dir Exist\n", "Error:", platform::MessageIcon::Warning);
    return false;
}

bool FindHelpTextDirectory() {
    return SearchHereThenFromProgram(EnterHelpText);
}

int FileExists(const std::string& pathOrPattern) {
    return platform::FindFiles(pathOrPattern).empty() ? 0 : 1;
}

int DirectoryExists(const std::string& name) {
    std::vector<platform::FindEntry> found = platform::FindFiles(name);
    // Only the first match counts, and its attributes must equal the directory flag exactly.
    return !found.empty() && found.front().attributes == platform::kAttributeDirectory ? 1 : 0;
}

DirectoryKeeper::DirectoryKeeper() : remembered_(platform::CurrentDirectory()) {}
DirectoryKeeper::~DirectoryKeeper() {
    platform::ChangeDirectory(remembered_);
}

}  // namespace shell
