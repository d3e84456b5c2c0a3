// The lesson catalogue: the display names of every lesson, read from the
// help files "NN_GLhelp.txt" of the HelpText directory (line 1 English,
// line 2 Russian), in file-name order. A program's differences are in its
// policy; the lookups below serve both the host's rule (the name begins
// with the ID) and the token rule (the name's first token is the ID).
#pragma once
#include <string>
#include <vector>

namespace shell {

struct CataloguePolicy {
    int maxEntries = 100;        // help files read at most; 0 reads them all
    bool findDataFirst = false;  // find "Data" before "HelpText" (both searches undone after)
    // An empty name line adds nothing to its list. Otherwise both lists get
    // an entry per file, and a missing second line repeats the first.
    bool emptyLinesAddNothing = false;
};

struct Catalogue {
    std::vector<std::string> english, russian;
    const std::vector<std::string>& Names(bool russianShown) const {
        return russianShown ? russian : english;
    }
};

// Appends the names of the help files found to `out`; the working directory
// is unchanged afterwards. Without any help file it says so ("List Lessons
// Failed:" with the directory searched) and returns false.
bool BuildCatalogue(const CataloguePolicy& policy, Catalogue& out);

// The first token of a catalogue line (delimiters: full stop, space, colon,
// underscore, hyphen); empty when the line has none.
std::string FirstToken(const std::string& line);
// Index of the first name that begins with `prefix`, or -1.
int FindByPrefix(const std::vector<std::string>& names, const std::string& prefix);
// Index of the first name that equals `id` or whose first token does, or -1.
int FindByToken(const std::vector<std::string>& names, const std::string& id);
// A catalogue line without its leading ID and the delimiters after it
// ("07. Lighting" gives "Lighting").
std::string NameWithoutId(const std::string& line);

}  // namespace shell
