// The sources of lessons/, lessons/common/, flight/ and images/ as they were
// compiled into the program, for the frame inspector's source panel.
#pragma once

namespace host {

struct EmbeddedSource {
    const char* path;  // relative to the repository: "lessons/lesson05.cpp"
    const char* text;
};
extern const EmbeddedSource kEmbeddedSources[];
extern const int kEmbeddedSourceCount;

// The text of the file, or nullptr when it is not compiled in.
const char* EmbeddedSourceText(const char* path);

}  // namespace host
