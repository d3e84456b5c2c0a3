// A directory with its own Data/ for one test, and a look through the
// recorded messages: for tests of lessons fed missing or malformed files.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ui/message_box.h"
#include "tests/support/host_fixture.h"

namespace testing_support {

inline bool Recorded(const platform::MessageRecorder& messages, const std::string& text) {
    for (const auto& e : messages.entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

// Made for one test and removed after it.
class ScratchData {
  public:
    explicit ScratchData(const std::string& name)
        // By process too: the same test may run in another build at the same time.
        : root_(std::filesystem::temp_directory_path() /
                ("vistrel_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Data");
    }
    ~ScratchData() { std::filesystem::remove_all(root_); }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    std::string Root() const { return root_.string(); }
    // The staged file of that name, copied in.
    void CopyStaged(const std::string& name) const {
        std::filesystem::copy_file(StageDirectory() + "/Data/" + name, root_ / "Data" / name);
    }

  private:
    std::filesystem::path root_;
};

}  // namespace testing_support
