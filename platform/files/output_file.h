// Files a run is asked to write (a screenshot, a benchmark table): only a
// regular file or a new path is opened, without blocking, so a FIFO or a
// device named by mistake is refused at once; every write and the close are
// checked, so a run knows whether its output was written whole.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

// Opens `path` for writing from its start (truncated). nullptr when it cannot
// be opened or is not a regular file; `why` then says so in a few words
// ("not a regular file", "No such file or directory").
std::FILE* OpenOutputFile(const std::string& path, std::string& why);
// Flushes and closes; false (and `why`) when any write or the close failed.
bool CloseOutputFile(std::FILE* file, std::string& why);
// The whole of `bytes` as the file's contents.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& why);

}  // namespace platform
