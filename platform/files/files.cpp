/*
 * Finds, opens and reads files whose names may be given with wildcards or in the wrong case.
 * FindFiles and ResolvePath share one matcher, Match. OpenFile resolves its path first, and
 * ReadWholeFile goes through OpenFile, takes the size from the open handle and then reads.
 * ReadTextLine works on a handle the caller holds and cuts its result with TruncateUtf8. Apart
 * from the process's working directory, the state kept between calls is the program directory
 * override.
 */
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

namespace {

// The cast matters: tolower is undefined for negative values other than EOF, which a signed char
// above 0x7F would give. Folding is byte by byte, so a letter of several UTF-8 bytes is not folded
// as one.
char Fold(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool Match(const char* name, const char* pattern) {
    // Iterative wildcard match with one backtrack point: linear in practice.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = pattern++;
            starName = name;
        } else if (*pattern == '?' || (*pattern && Fold(*pattern) == Fold(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            // A mismatch after a star lets that star take one more byte and tries again. With
            // "a*c" and "abcc", the star first takes nothing, then "b", then "bc", and the last
            // "c" ends both strings.
            pattern = starPattern + 1;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0;
}

// Links are followed, so a link that leads nowhere fails the stat and counts as normal, even with
// a leading dot. Read-only looks at the owner's write bit and is not reported for directories.
uint32_t AttributesOf(const std::string& dir, const std::string& name) {
    struct stat st;
    std::string full = dir.empty() ? name : dir + "/" + name;
    if (stat(full.c_str(), &st) != 0) return kAttributeNormal;
    uint32_t attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= kAttributeDirectory;
    else if (!(st.st_mode & S_IWUSR))
        attributes |= kAttributeReadOnly;
    if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= kAttributeHidden;
    return attributes ? attributes : kAttributeNormal;
}

void SplitPattern(const std::string& pattern, std::string& dir, std::string& last) {
    size_t slash = pattern.find_last_of('/');
    if (slash == std::string::npos) {
        dir.clear();
        last = pattern;
    } else {
        dir = slash == 0 ? "/" : pattern.substr(0, slash);
        last = pattern.substr(slash + 1);
    }
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

std::vector<FindEntry> FindFiles(const std::string& pattern) {
    std::string dir, last;
    SplitPattern(pattern, dir, last);
    std::vector<FindEntry> found;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return found;
    while (dirent* e = readdir(d)) {
        // The name is copied because the next readdir may overwrite the entry.
        std::string name = e->d_name;
        if (Match(name.c_str(), last.c_str())) found.push_back({name, AttributesOf(dir, name)});
    }
    closedir(d);
    std::sort(found.begin(), found.end(),
              [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
    return found;
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer)) return std::string();
    return buffer;
}

namespace {
std::string programDirectoryOverride;
}  // namespace

std::string ProgramDirectory() {
    if (!programDirectoryOverride.empty()) return programDirectoryOverride;
    char buffer[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

void SetProgramDirectory(const std::string& directory) {
    programDirectoryOverride = directory;
}

// The change holds for the whole process and moves the base of each relative path used afterwards.
bool ChangeDirectory(const std::string& path) {
    return !path.empty() && chdir(path.c_str()) == 0;
}

bool IsRootDirectory(const std::string& path) {
    return path == "/";
}

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111);
}

// Walks the path from the left and keeps the spelling of a component that exists. For "Data/A.bmp"
// with "data/a.BMP" on disk, "Data" becomes "data", then "A.bmp" is looked up inside it, giving
// "data/a.BMP".
std::string ResolvePath(const std::string& path) {
    if (path.empty() || Exists(path)) return path;
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t pos = path[0] == '/' ? 1 : 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string part =
            path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // One past the end stops the loop after the last component.
        pos = slash == std::string::npos ? path.size() + 1 : slash + 1;
        if (part.empty()) continue;
        std::string candidate =
            resolved.empty() || resolved.back() == '/' ? resolved + part : resolved + "/" + part;
        if (part != "." && part != ".." && !Exists(candidate)) {
            std::string dir = resolved.empty() ? "." : resolved;
            std::string match;
            if (DIR* d = opendir(dir.c_str())) {
                std::vector<std::string> names;
                // Match serves here as a comparison without case, so a part that holds * or ? is
                // kept from acting as a wildcard.
                while (dirent* e = readdir(d))
                    if (Match(e->d_name, part.c_str()) && !std::string(part).empty() &&
                        part.find_first_of("*?") == std::string::npos)
                        names.push_back(e->d_name);
                closedir(d);
                // Several names can differ only in case; sorting makes the choice independent of
                // the directory's own order.
                std::sort(names.begin(), names.end());
                if (!names.empty()) match = names.front();
            }
            // The caller's whole spelling comes back, not a half-resolved path, so a new file is
            // created under the name asked for.
            if (match.empty()) return path;
            candidate = resolved.empty() || resolved.back() == '/' ? resolved + match
                                                                   : resolved + "/" + match;
        }
        resolved = candidate;
    }
    return resolved;
}

bool IsDirectoryPath(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Two spellings of one directory give equal pairs. So do two failures, so test for {0, 0} before
// comparing.
std::pair<uint64_t, uint64_t> DirectoryIdentity(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {0, 0};
    return {uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    const std::string resolved = ResolvePath(path);
    // Modes that write or update go straight to fopen; the regular-file check below covers plain
    // reading.
    if (mode[0] != 'r' || std::strchr(mode, '+')) return std::fopen(resolved.c_str(), mode);
    // Non-blocking, so a FIFO in a file's place cannot hold the open; what is
    // not a regular file is refused as if it were missing.
    int fd = open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // The check is made on the open descriptor, so it concerns the very file that will be read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // Set after close, which may change errno; ReadWholeFile turns ENOENT into Missing.
        errno = ENOENT;
        return nullptr;
    }
    // Non-blocking mode was needed for the open alone.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, mode);
    if (!file) close(fd);
    return file;
}

long FileSize(std::FILE* file) {
    struct stat st {};
    if (!file || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return long(st.st_size);
}

ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& contents) {
    contents.clear();
    std::FILE* file = OpenFile(path, "rb");
    // A file that is there but may not be opened is not a missing one.
    if (!file)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::ReadError;
    const long size = FileSize(file);
    ReadResult result = ReadResult::Ok;
    if (size < 0) {
        result = ReadResult::ReadError;
    } else if (size_t(size) > maxBytes) {
        result = ReadResult::TooLarge;
    } else {
        contents.resize(size_t(size));
        const size_t got = size ? std::fread(contents.data(), 1, contents.size(), file) : 0;
        // A file that shrank after its size was taken gives fewer bytes, and that is still Ok
        // unless the stream reports an error.
        contents.resize(got);
        if (std::ferror(file)) result = ReadResult::ReadError;
    }
    std::fclose(file);
    if (result != ReadResult::Ok) contents.clear();
    return result;
}

std::string TruncateUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte left out. With bytes 61 C3 A9 and maxBytes 2 that is A9, a
    // continuation byte, so cut moves to 1 and only 61 stays.
    size_t cut = maxBytes;
    // Step back over continuation bytes so the cut falls between sequences.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

bool ReadTextLine(std::FILE* file, std::string& line, size_t maxChars) {
    line.clear();
    if (!file) return false;
    int c;
    bool any = false;
    // Room for the cut and a CR; past that the line is skipped, and a line
    // that never ends (a device in a file's place) is given up on.
    const size_t keep = maxChars + 8;
    size_t seen = 0;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < keep) line.push_back(static_cast<char>(c));
        if (++seen >= kLongestSkippedLine) break;
    }
    // An empty line returns true with an empty string, and a last line without a break is still
    // returned.
    if (!any) return false;
    // The CR goes before the cut, so "hello" with CR LF and maxChars 5 comes back whole.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = TruncateUtf8(line, maxChars);
    return true;
}

}  // namespace platform
