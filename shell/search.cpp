#include "shell/search.h"

#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"

namespace shell {

bool FindDataDirectory() {
    const std::string entered = platform::CurrentDirectory();
    for (;;) {
        if (DirectoryExists("Data")) return true;
        if (platform::IsRootDirectory(platform::CurrentDirectory()) ||
            !platform::ChangeDirectory("../")) {
            // Not left at the root: the next search starts where this one did.
            platform::ChangeDirectory(entered);
            platform::ShowMessage("No 'Data' Dir Exist\n",
                                  "Error:", platform::MessageIcon::Warning);
            return false;
        }
    }
}

bool FindHelpTextDirectory() {
    return platform::ChangeDirectory("HelpText") || platform::ChangeDirectory("../HelpText") ||
           platform::ChangeDirectory("../../HelpText");
}

int FileExists(const std::string& pathOrPattern) {
    return platform::FindFiles(pathOrPattern).empty() ? 0 : 1;
}

int DirectoryExists(const std::string& name) {
    std::vector<platform::FindEntry> found = platform::FindFiles(name);
    return !found.empty() && found.front().attributes == platform::kAttributeDirectory ? 1 : 0;
}

DirectoryKeeper::DirectoryKeeper() : remembered_(platform::CurrentDirectory()) {}
DirectoryKeeper::~DirectoryKeeper() {
    platform::ChangeDirectory(remembered_);
}

}  // namespace shell
