#include "host/options.h"

#include <cstring>
#include <string>

#ifndef VISTREL_VERSION
#define VISTREL_VERSION "0"
#endif

namespace host {

RunOptions& Options() {
    static RunOptions options;
    return options;
}

namespace {

bool IsLessonId(const char* text) { return text && std::strlen(text) == 2; }

}  // namespace

std::vector<shell::OptionRow> HostOptionRows(RunOptions& o) {
    using shell::ParseCount;
    return {
        {"--lesson", "ID", "start lesson ID (such as 05) instead of the last one chosen",
         [&o](const char* v) -> const char* {
             if (!IsLessonId(v)) return "needs a two-character lesson ID";
             o.lesson = v;
             return nullptr;
         }},
        {"--frames", "N", "end after N drawn frames",
         [&o](const char* v) { return ParseCount(v, 1, o.frames) ? nullptr : "needs a positive count"; }},
        {"--fixed-step", "MS", "advance the clock MS milliseconds per frame (repeatable runs)",
         [&o](const char* v) { return ParseCount(v, 1, o.fixedStepMs) ? nullptr : "needs milliseconds"; }},
        {"--screenshot", "FILE", "write the last frame as a PNG file before ending",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.screenshot = v;
             return nullptr;
         }},
        {"--bench-frames", "N", "draw N frames and print the median frame time",
         [&o](const char* v) {
             return ParseCount(v, 1, o.benchFrames) ? nullptr : "needs a positive count";
         }},
        {"--bench-all", "FILE", "run every lesson for the bench frames (600) and write a CSV file",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.benchAll = v;
             return nullptr;
         }},
        {"--bench-only", "IDS", "with --bench-all: only these lessons (IDs such as 05,07)",
         [&o](const char* v) -> const char* {
             std::vector<std::string> ids;
             std::string list = v ? v : "";
             for (size_t start = 0; start <= list.size();) {
                 size_t comma = list.find(',', start);
                 if (comma == std::string::npos) comma = list.size();
                 std::string id = list.substr(start, comma - start);
                 if (!IsLessonId(id.c_str())) return "needs two-character lesson IDs split by commas";
                 ids.push_back(id);
                 start = comma + 1;
             }
             o.benchOnly = ids;
             return nullptr;
         }},
        {"--list-lessons", nullptr, "print ID, English and Russian name of every lesson and end",
         [&o](const char*) -> const char* {
             o.listLessons = true;
             return nullptr;
         }},
    };
}

shell::ProgramText HostProgramText(const char* programName) {
    return {programName,
            "Runs the OpenGL lessons. Keys: Ctrl+L lesson list, F1 lesson keys, Ctrl+P play/stop,\n"
            "Ctrl+Enter full screen, Esc or Alt+F4 exit.\n",
            VISTREL_VERSION};
}

ParseResult ParseCommandLine(int argc, char** argv, const char* programName) {
    std::vector<shell::OptionRow> rows = HostOptionRows(Options());
    return shell::ParseOptions(argc, argv, HostProgramText(programName), rows);
}

}  // namespace host
