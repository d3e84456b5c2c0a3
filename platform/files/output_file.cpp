/*
 * Writes a file by filling a temporary one beside the target and renaming it over the target at
 * the end. Open chooses the target and makes the temporary file, the stream writes through Sink,
 * and Commit flushes, closes and renames. Discard cleans up after failure, success and destruction
 * alike; a non-empty temporary_ tells it that there is a file to remove.
 */
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The mode a new file gets from open(..., 0666) under the current umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return 0666 & ~mask;
}

}  // namespace

// The stream writes through here so that the first failure keeps its reason
// however many writes (and errno changes) come after it.
struct OutputFile::Sink {
    int fd = -1;
    int error = 0;

    // write may take only part of the bytes, hence the loop. The count returned is never negative,
    // as fopencookie requires; one below size makes the stream report an error.
    static ssize_t Write(void* cookie, const char* bytes, size_t size) {
        Sink& sink = *static_cast<Sink*>(cookie);
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(sink.fd, bytes + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (!sink.error) sink.error = n < 0 ? errno : EIO;
                break;
            }
            done += size_t(n);
        }
        return ssize_t(done);
    }
    static int Seek(void* cookie, off64_t* offset, int whence) {
        const off_t at = ::lseek(static_cast<Sink*>(cookie)->fd, *offset, whence);
        if (at < 0) return -1;
        *offset = at;
        return 0;
    }
    // An earlier write error also fails the close, so fclose reports it.
    static int Close(void* cookie) {
        Sink& sink = *static_cast<Sink*>(cookie);
        if (::close(sink.fd) != 0 && !sink.error) sink.error = errno;
        sink.fd = -1;
        return sink.error ? -1 : 0;
    }
};

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Open(const std::string& path, std::string& why) {
    Discard();
    why.clear();
    std::string target = path;
    struct stat st {};
    // A link to a file is written through: the file is replaced, the link stays.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved)) target = resolved;
    }
    mode_t mode = NewFileMode();
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            why = std::strerror(EISDIR);
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            why = "not a regular file";
            return false;
        }
        // The file there must be one this run may change.
        int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // A rename needs rights on the directory, not on the old file, so this open is what
        // refuses a write-protected one. It does not truncate.
        if (fd < 0) {
            why = std::strerror(errno);
            return false;
        }
        ::close(fd);
        // The replacement keeps the permission bits of the file it replaces.
        mode = st.st_mode & 07777;
    }
    // mkostemp fills in the X characters in place, so it needs a writable buffer; sizeof suffix
    // includes the terminating null. Staying in the target's directory keeps the rename within one
    // directory.
    std::vector<char> name(target.begin(), target.end());
    const char suffix[] = ".partial-XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // From here on Discard removes the file. mkostemp creates it with mode 0600, so the wanted
    // mode is set next.
    temporary_ = name.data();
    ::fchmod(fd, mode);
    sink_ = new Sink{fd, 0};
    file_ = ::fopencookie(sink_, "w", {nullptr, Sink::Write, Sink::Seek, Sink::Close});
    if (!file_) {
        // The reason is taken before close can change errno.
        why = std::strerror(errno);
        ::close(fd);
        Discard();
        return false;
    }
    path_ = target;
    return true;
}

bool OutputFile::Commit(std::string& why) {
    why.clear();
    if (!file_) {
        why = "not open";
        return false;
    }
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    // The stream is gone even when fclose fails, and Discard must not close it again.
    file_ = nullptr;
    // Read after fclose, since the last write and the close can still set it.
    int error = sink_->error;
    bool ok = flushed && closed && !error;
    if (ok && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) why = error ? std::strerror(error) : "write error";
    // After the rename the temporary name is no longer ours to unlink.
    if (ok) temporary_.clear();
    Discard();
    return ok;
}

std::string OutputFile::WriteError() const {
    return sink_ && sink_->error ? std::strerror(sink_->error) : "";
}

void OutputFile::Discard() {
    // fclose still calls into the sink, so the sink is deleted after it.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    delete sink_;
    sink_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& why) {
    OutputFile out;
    if (!out.Open(path, why)) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), out.Stream());
    return out.Commit(why);  // a short write is seen there, with its reason
}

}  // namespace platform
