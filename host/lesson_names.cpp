/*
 * Keeps the lesson names in two parallel lists, English and Russian, and finds entries by the ID
 * that starts the English name. BuildLessonCatalogue has to run first; until then lookups give the
 * unknown name or -1.
 */
#include "host/lesson_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/shared_state.h"
#include "platform/files/files.h"
#include "shell/catalogue.h"

namespace host {

// Equals the length of both lists, and one index serves both, so all three change together.
int lessonCount = 0;
std::vector<std::string> englishNames;
std::vector<std::string> russianNames;
uint8_t russianNamesShown = 0;

void ClearLessonCatalogue() {
    lessonCount = 0;
    englishNames.clear();
    russianNames.clear();
}

const shell::CataloguePolicy& HostCataloguePolicy() {
    static const shell::CataloguePolicy policy{.maxEntries = kMaxCatalogueEntries};
    return policy;
}

void BuildLessonCatalogue() {
    shell::Catalogue found;
    shell::BuildCatalogue(HostCataloguePolicy(), found);
    // A second build adds to the first, within the one limit.
    for (size_t i = 0; i < found.english.size() && lessonCount < kMaxCatalogueEntries; ++i) {
        englishNames.push_back(found.english[i]);
        russianNames.push_back(found.russian[i]);
        ++lessonCount;
    }
}

std::string LessonDisplayName(const char* id) {
    // IDs are two characters; a shorter current ID must not match every name.
    size_t length = std::max<size_t>(std::strlen(currentLessonId), 2);
    for (int i = 0; i < lessonCount; ++i) {
        if (std::strncmp(englishNames[i].c_str(), id, length) == 0)
            return russianNamesShown ? russianNames[i] : englishNames[i];
    }
    std::string unknown = std::string(id) + "Unknown Lesson";
    // At most 31 characters; ID "05" gives "05Unknown Lesson".
    return unknown.substr(0, 31);
}

// The first match wins; -1 means that no name starts with the current ID.
int CurrentLessonIndex() {
    size_t length = std::strlen(currentLessonId);
    for (int i = 0; i < lessonCount; ++i)
        if (std::strncmp(englishNames[i].c_str(), currentLessonId, length) == 0) return i;
    return -1;
}

}  // namespace host
