// Whether the current context offers a GL extension, by whole-word search of
// the extension string (a name that is a prefix of a longer one does not count).
#pragma once

namespace lessons {

bool IsExtensionSupported(const char* name);
// The same search over a given extension string (tests).
bool ExtensionListContains(const char* extensions, const char* name);
// Treats one extension as absent (tests of the fallback paths); nullptr unmasks.
void MaskExtension(const char* name);

}  // namespace lessons
