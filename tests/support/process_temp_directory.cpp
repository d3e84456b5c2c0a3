// Every test process gets a temporary folder of its own: TMPDIR (read by
// std::filesystem::temp_directory_path), TEST_TMPDIR (read by
// ::testing::TempDir) and XDG_CACHE_HOME (the programs' cache files) point
// into it from before main, and it is removed when the process ends. Tests
// running in parallel, or two copies of one suite, then never write to the
// same fixture path.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

class ProcessTempDirectory {
  public:
    ProcessTempDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vistrel-test-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) return;  // the tests then use the shared folder
        path_ = name.data();
        setenv("TMPDIR", path_.c_str(), 1);
        setenv("TEST_TMPDIR", (path_ + "/").c_str(), 1);
        // The programs' cache files (the interface's font atlas) stay in it too.
        setenv("XDG_CACHE_HOME", (path_ + "/cache").c_str(), 1);
    }
    ~ProcessTempDirectory() {
        // A forked child that ends must not take its parent's folder away.
        if (path_.empty() || ::getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::string path_;
    pid_t owner_ = ::getpid();
};

ProcessTempDirectory processTempDirectory;

}  // namespace
