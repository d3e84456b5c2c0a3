/*
 * Turns help text into pairs of key and meaning. ReadHelpFile fetches the raw text, SplitHelpText
 * drops the name lines and cuts the rest into lines, and SplitKeyLine divides each one; the
 * built-in host lines go through the same splitter.
 */
#include "shell/help_text.h"

#include <cstdio>

#include "platform/files/files.h"

namespace shell {

namespace {

constexpr size_t kLineChars = 255;
constexpr size_t kHelpFileLimit = size_t(1) << 20;

constexpr const char* kHostKeyLines[] = {
    "Ctrl + Enter  :Full Screen/Normal Screen",
    "Alt + F4       :Exit",
    "Ctrl + P         :Play/Stop",
    "F1               :This Help",
    "Ctrl + L         :Select Lesson",
};

}  // namespace

HelpLine SplitKeyLine(const std::string& line, bool trimKey) {
    HelpLine entry;
    size_t colon = line.find(':');
    // Without a colon, find gives npos and substr takes the whole line as the key. Later colons
    // stay in the meaning.
    entry.key = line.substr(0, colon);
    if (trimKey)
        while (!entry.key.empty() && entry.key.back() == ' ') entry.key.pop_back();
    if (colon != std::string::npos) entry.meaning = line.substr(colon + 1);
    return entry;
}

std::vector<HelpLine> SplitHelpText(const std::string& fileText, const HelpTextPolicy& policy) {
    std::vector<HelpLine> lines;
    size_t start = 0;
    int namesSeen = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // By default a blank line counts as a name line; under the policy it is skipped without
        // counting.
        if (namesSeen < 2) {
            if (!policy.namesAreFirstNonEmptyLines || !line.empty()) ++namesSeen;
            continue;
        }
        // Cutting comes before splitting, so a colon beyond the limit is lost and the whole line
        // becomes the key.
        line = platform::TruncateUtf8(line, kLineChars);
        if (line.empty()) continue;
        lines.push_back(SplitKeyLine(line, true));
    }
    return lines;
}

std::vector<HelpLine> HostKeyLines(bool trimKeys) {
    std::vector<HelpLine> lines;
    for (const char* line : kHostKeyLines) lines.push_back(SplitKeyLine(line, trimKeys));
    return lines;
}

bool ReadHelpFile(const std::string& path, std::string& text) {
    // Cleared first, so a failed open leaves no old text behind.
    text.clear();
    std::FILE* f = platform::OpenFile(path, "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n;
    // Help files are small; a runaway file is cut rather than read whole.
    while (text.size() < kHelpFileLimit && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return true;
}

}  // namespace shell
