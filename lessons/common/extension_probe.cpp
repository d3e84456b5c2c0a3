/*
 * Answers extension queries by searching the driver's space-separated list, after checking a
 * masked name that MaskExtension keeps for the whole program.
 */
#include "lessons/common/extension_probe.h"

#include <GL/gl.h>

#include <cstring>
#include <string>

namespace lessons {

bool ExtensionListContains(const char* extensions, const char* name) {
    // An empty name would match at once, and one with a space could span two entries.
    if (!extensions || !name || !*name || std::strchr(name, ' ')) return false;
    const size_t length = std::strlen(name);
    const char* start = extensions;
    for (;;) {
        const char* where = std::strstr(start, name);
        if (!where) return false;
        const char* end = where + length;
        if ((where == start || where[-1] == ' ') && (*end == ' ' || *end == '\0')) return true;
        // The match was part of a longer name, as GL_EXT_texture is in GL_EXT_texture3D, so the
        // search goes on behind it.
        start = end;
    }
}

namespace {
std::string maskedExtension;
}

void MaskExtension(const char* name) {
    maskedExtension = name ? name : "";
}

bool IsExtensionSupported(const char* name) {
    if (name && !maskedExtension.empty() && maskedExtension == name) return false;
    // Core profiles have no single string; lessons run in a compatibility context.
    return ExtensionListContains(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

}  // namespace lessons
