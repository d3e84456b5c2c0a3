// The host's lesson catalogue: the lessons it knows and their names, read
// from the help files "NN_GLhelp.txt" (line 1 English, line 2 Russian) by
// the shared reader (shell/catalogue.h) with the host's policy.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "shell/search.h"

namespace host {

constexpr int kMaxCatalogueEntries = 100;

extern int lessonCount;
extern std::vector<std::string> englishNames;
extern std::vector<std::string> russianNames;
extern uint8_t russianNamesShown;

void BuildLessonCatalogue();
void ClearLessonCatalogue();  // tests
std::string LessonDisplayName(const char* id);
int CurrentLessonIndex();
// The host's differences in reading the catalogue: at most 100 help files.
const shell::CataloguePolicy& HostCataloguePolicy();
using shell::DirectoryExists;
using shell::FileExists;
using shell::FindHelpTextDirectory;

}  // namespace host
