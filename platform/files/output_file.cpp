#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::FILE* OpenOutputFile(const std::string& path, std::string& why) {
    why.clear();
    // No O_TRUNC yet: what is there is looked at before anything changes it.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // A FIFO with no reader refuses a non-blocking writer with ENXIO.
        why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::ftruncate(fd, 0) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

bool CloseOutputFile(std::FILE* file, std::string& why) {
    why.clear();
    if (!file) {
        why = "not open";
        return false;
    }
    bool ok = std::fflush(file) == 0;
    int flushError = errno;
    ok = !std::ferror(file) && ok;
    bool closed = std::fclose(file) == 0;
    int closeError = errno;
    if (ok && closed) return true;
    int error = !ok ? flushError : closeError;
    why = error ? std::strerror(error) : "write error";
    return false;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& why) {
    std::FILE* file = OpenOutputFile(path, why);
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int writeError = errno;
    bool closed = CloseOutputFile(file, why);
    if (!written && closed) why = writeError ? std::strerror(writeError) : "write error";
    return written && closed;
}

}  // namespace platform
