#include "shell/search.h"

#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"

namespace shell {

bool FindDataDirectory() {
    for (;;) {
        if (DirectoryExists("Data")) return true;
        if (platform::IsRootDirectory(platform::CurrentDirectory()) ||
            !platform::ChangeDirectory("../")) {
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
