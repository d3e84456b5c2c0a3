// Help files "NN_GLhelp.txt": two name lines, then one key line each,
// "key text:meaning". The five host key lines come first in every key list.
#pragma once
#include <string>
#include <vector>

namespace shell {

struct HelpLine {
    std::string key, meaning;
};

struct HelpTextPolicy {
    // The name lines are the first two non-empty lines (else simply the
    // first two lines).
    bool namesAreFirstNonEmptyLines = false;
};

// Splits one key line at its first colon; the key text loses its trailing
// spaces when `trimKey` (a key of spaces alone becomes empty); the meaning
// is everything after the colon (empty without one).
HelpLine SplitKeyLine(const std::string& line, bool trimKey);
// The key lines of a help file's text, the name lines passed over; empty
// lines are left out, each line is cut at 255 bytes.
std::vector<HelpLine> SplitHelpText(const std::string& fileText, const HelpTextPolicy& policy = {});
// The fixed host key lines, in their order. The host shows the key texts
// with the spaces before the colon (`trimKeys` false).
std::vector<HelpLine> HostKeyLines(bool trimKeys);
// The help file's text, cut at 1 MiB; false when the file is missing or is
// not a regular file.
bool ReadHelpFile(const std::string& path, std::string& text);

}  // namespace shell
