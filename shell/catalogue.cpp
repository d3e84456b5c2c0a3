/*
 * Builds the lists of lesson names from the help files and looks lessons up in them.
 * BuildCatalogue moves to the help directory, reads two lines per file and appends them to the
 * caller's lists. The lookups work on those lists alone and return positions, with -1 for no
 * match.
 */
#include "shell/catalogue.h"

#include <cstdio>
#include <cstring>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "shell/search.h"

namespace shell {

namespace {

constexpr size_t kNameChars = 127;
constexpr const char* kTokenDelimiters = ". :_-";

}  // namespace

bool BuildCatalogue(const CataloguePolicy& policy, Catalogue& out) {
    // Restores the working directory on every return, so it must be created before the searches
    // below change it.
    DirectoryKeeper keeper;
    if (policy.findDataFirst) FindDataDirectory();
    FindHelpTextDirectory();
    std::vector<platform::FindEntry> files = platform::FindFiles("*_GLhelp.txt");
    if (files.empty()) {
        platform::ShowMessage(platform::CurrentDirectory(), "List Lessons Failed:\n",
                              platform::MessageIcon::Information);
        return false;
    }
    int read = 0;
    for (const platform::FindEntry& file : files) {
        // Only files that could be opened count towards the limit.
        if (policy.maxEntries > 0 && read >= policy.maxEntries) break;
        std::FILE* f = platform::OpenFile(file.name, "rb");
        if (!f) continue;
        std::string english, russian;
        platform::ReadTextLine(f, english, kNameChars);
        platform::ReadTextLine(f, russian, kNameChars);
        std::fclose(f);
        ++read;
        // Here the two lists can grow unequally, so one index need not mean the same lesson in
        // both.
        if (policy.emptyLinesAddNothing) {
            if (!english.empty()) out.english.push_back(english);
            if (!russian.empty()) out.russian.push_back(russian);
            continue;
        }
        // A help file without its second line still names the lesson in both languages.
        if (russian.empty()) russian = english;
        out.english.push_back(english);
        out.russian.push_back(russian);
    }
    return true;
}

std::string FirstToken(const std::string& line) {
    size_t begin = line.find_first_not_of(kTokenDelimiters);
    if (begin == std::string::npos) return {};
    size_t end = line.find_first_of(kTokenDelimiters, begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The comparison is purely textual: "1" also matches "10. Fog", and an empty prefix matches the
// first name.
int FindByPrefix(const std::vector<std::string>& names, const std::string& prefix) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    return -1;
}

int FindByToken(const std::vector<std::string>& names, const std::string& id) {
    // Without this, an empty ID would match any line that has no token.
    if (id.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == id || FirstToken(names[i]) == id) return static_cast<int>(i);
    return -1;
}

// In "07. Lighting" the ID ends at 2 and the name starts at 4. Later delimiters are kept, a single
// token is returned whole, and "07." gives an empty name.
std::string NameWithoutId(const std::string& line) {
    size_t begin = line.find_first_not_of(kTokenDelimiters);
    if (begin == std::string::npos) return {};
    size_t end = line.find_first_of(kTokenDelimiters, begin);
    if (end == std::string::npos) return line.substr(begin);
    size_t rest = line.find_first_not_of(kTokenDelimiters, end);
    return rest == std::string::npos ? std::string() : line.substr(rest);
}

}  // namespace shell
