// The searches for the shared folders: "Data" by walking up from the
// current directory, "HelpText" in the current directory or one or two up.
// Each searches from the current directory first and, when that finds
// nothing, the same way from the program's own folder, so a program started
// from a launcher or another folder still finds its tree.
#pragma once
#include <functional>
#include <string>

namespace shell {

// Makes the nearest directory (this one or above) that holds "Data" the
// current one. When there is none, says "No 'Data' Dir Exist" and returns
// false; the current directory is then the one it started in.
bool FindDataDirectory();
// Runs `search` here, then from the program's folder; false (and the current
// directory as it was) when neither finds anything.
bool SearchHereThenFromProgram(const std::function<bool()>& search);
// Enters the first of HelpText, ../HelpText, ../../HelpText; false when none.
bool FindHelpTextDirectory();

// How --help and the manual pages describe where those folders are found.
constexpr const char* kDataFolderWhere =
    "pictures, models, sounds: nearest at or above the start folder, else the program's";
constexpr const char* kHelpFolderWhere =
    "key help and readme files: beside Data/ or up to two above";

int FileExists(const std::string& pathOrPattern);
int DirectoryExists(const std::string& name);

// Restores the current directory when it goes out of scope.
class DirectoryKeeper {
  public:
    DirectoryKeeper();
    ~DirectoryKeeper();
    DirectoryKeeper(const DirectoryKeeper&) = delete;
    DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;
    const std::string& Remembered() const { return remembered_; }

  private:
    std::string remembered_;
};

}  // namespace shell
