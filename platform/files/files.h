// Directory searches with * and ?, file attributes, the current directory,
// and opening data files whose names differ in case from what is asked for.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace platform {

constexpr uint32_t kAttributeReadOnly = 0x01;
constexpr uint32_t kAttributeHidden = 0x02;  // names that begin with "."
constexpr uint32_t kAttributeDirectory = 0x10;
constexpr uint32_t kAttributeNormal = 0x80;  // a file with no other attribute

struct FindEntry {
    std::string name;
    uint32_t attributes = 0;
};

// Entries of the pattern's directory ("." and ".." included) whose names
// match its last component, compared without regard to case, in byte order
// of the names. Wildcards only in the last component.
std::vector<FindEntry> FindFiles(const std::string& pattern);

std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);
// The folder the running program file lies in ("" when unknown): where the
// searches for the shared folders look when the start directory has none.
std::string ProgramDirectory();
// Tests stand the program elsewhere; an empty path brings back the real one.
void SetProgramDirectory(const std::string& directory);
bool IsRootDirectory(const std::string& path);   // "/"
bool IsExecutableFile(const std::string& path);  // regular file with an execute bit

// The path itself when it exists; else each missing component is looked up
// without regard to case. Unresolvable paths come back unchanged.
std::string ResolvePath(const std::string& path);
// fopen on ResolvePath(path). For reading, only a regular file opens: a FIFO,
// device, socket or directory gives nullptr (errno ENOENT), as a missing
// file does, and never blocks.
std::FILE* OpenFile(const std::string& path, const char* mode);
bool IsRegularFile(const std::string& path);
bool IsDirectoryPath(const std::string& path);
// Device and inode of what the path names (links followed); {0, 0} if none.
std::pair<uint64_t, uint64_t> DirectoryIdentity(const std::string& path);
// The size of an open regular file, or -1.
long FileSize(std::FILE* file);

// A whole file, refused unread when it is larger than maxBytes (check a
// declared size against FileSize before allocating for it in readers that
// stream). Missing when nothing, or no regular file, is there; ReadError when
// the file is there but cannot be opened or read.
enum class ReadResult { Ok, Missing, TooLarge, ReadError };
ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& contents);

// No text line of a data file is longer: reading stops there.
constexpr size_t kLongestSkippedLine = size_t(1) << 20;

// Reads one line in text mode: the line break (and a CR before it) is
// dropped; a longer line is cut at maxChars bytes, never inside a UTF-8
// sequence, and the rest of it is skipped. False at end of file.
bool ReadTextLine(std::FILE* file, std::string& line, size_t maxChars);
// Cuts text to at most maxBytes without splitting a UTF-8 sequence.
std::string TruncateUtf8(const std::string& text, size_t maxBytes);

}  // namespace platform
