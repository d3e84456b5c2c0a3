// Directory searches with * and ?, file attributes, the current directory,
// and opening data files whose names differ in case from what is asked for.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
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
bool MatchesPattern(const std::string& name, const std::string& pattern);

std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);
bool IsRootDirectory(const std::string& path);  // "/"
bool IsExecutableFile(const std::string& path);  // regular file with an execute bit

// The path itself when it exists; else each missing component is looked up
// without regard to case. Unresolvable paths come back unchanged.
std::string ResolvePath(const std::string& path);
// fopen on ResolvePath(path).
std::FILE* OpenFile(const std::string& path, const char* mode);

// Reads one line in text mode: the line break (and a CR before it) is
// dropped; a longer line is cut at maxChars bytes, never inside a UTF-8
// sequence, and the rest of it is skipped. False at end of file.
bool ReadTextLine(std::FILE* file, std::string& line, size_t maxChars);
// Cuts text to at most maxBytes without splitting a UTF-8 sequence.
std::string TruncateUtf8(const std::string& text, size_t maxBytes);

}  // namespace platform
