// Files a run is asked to write (a screenshot, a film, a benchmark table):
// only a regular file or a new path is taken, without blocking, so a FIFO or
// a device named by mistake is refused at once. The contents go to a
// temporary file beside the path and take its place only when every write
// and the close succeeded: a full disk or a run that fails leaves the old
// file, or none, and never a partial one.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();  // not committed: what was written is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False (and `why`, in a few words: "not a regular file", "No such file
    // or directory") when `path` cannot be written.
    bool Open(const std::string& path, std::string& why);
    std::FILE* Stream() const { return file_; }
    // Flushes, closes and puts the file in place. False (and `why`) when any
    // write, the close or the rename failed; nothing is left behind then.
    bool Commit(std::string& why);
    // The reason the first failed write gave, or "" while none failed.
    std::string WriteError() const;
    // Removes what was written; the path keeps what it had.
    void Discard();

  private:
    struct Sink;  // the stream's file descriptor and the first error it met
    std::FILE* file_ = nullptr;
    Sink* sink_ = nullptr;
    std::string path_, temporary_;
};

// The whole of `bytes` as the file's contents, through an OutputFile.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& why);

}  // namespace platform
