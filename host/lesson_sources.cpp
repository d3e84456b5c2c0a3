/*
 * Finds a compiled-in source by exact, case-sensitive path, scanning the table until the first
 * match.
 */
#include "host/lesson_sources.h"

#include <cstring>

namespace host {

const char* EmbeddedSourceText(const char* path) {
    if (!path) return nullptr;
    for (int i = 0; i < kEmbeddedSourceCount; ++i)
        if (std::strcmp(kEmbeddedSources[i].path, path) == 0) return kEmbeddedSources[i].text;
    return nullptr;
}

}  // namespace host
