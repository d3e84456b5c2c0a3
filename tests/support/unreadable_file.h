// A file that exists but that this process may not read. The tests run as
// root, which reads anything: while a NotReadable lives, the process acts as
// an unprivileged user (the effective ID only, so it can switch back).
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testing_support {

class NotReadable {
  public:
    explicit NotReadable(const std::string& path) : path_(path) {
        chmod(path_.c_str(), 0);
        if (geteuid() == 0) switched_ = seteuid(kNobody) == 0;
    }
    ~NotReadable() {
        if (switched_) (void)seteuid(0);
        chmod(path_.c_str(), 0644);
    }
    // False where the file can be read all the same (a file system that
    // ignores permissions): a test of the case cannot run there.
    bool Holds() const { return faccessat(AT_FDCWD, path_.c_str(), R_OK, AT_EACCESS) != 0; }

  private:
    static constexpr uid_t kNobody = 65534;
    std::string path_;
    bool switched_ = false;
};

}  // namespace testing_support
