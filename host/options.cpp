/*
 * Builds the table of command-line options and hands it to the shell's parser. The handlers write
 * into the one RunOptions object and return nullptr to accept an argument or a phrase saying what
 * it needs. ParseCommandLine then checks the one rule that spans two options, and RunHostProgram
 * reads the filled object through Options().
 */
#include "host/options.h"

#include <cstdio>
#include <cstring>
#include <string>

#ifndef VISTREL_VERSION
// Stands in when the build defines no version.
#define VISTREL_VERSION "0"
#endif

namespace host {

// Created on the first call and kept until the program ends, so references to it, such as those
// held by the option handlers, stay valid.
RunOptions& Options() {
    static RunOptions options;
    return options;
}

namespace {

// Tests the length alone: "05" and "X4" pass, "5" does not. Whether such a lesson exists is found
// out later, once the registry is set.
bool IsLessonId(const char* text) {
    return text && std::strlen(text) == 2;
}

}  // namespace

// The handlers capture `o` by reference, so it must outlive the returned rows. The lesson option
// comes first, then the shared run settings, then the host's other options.
std::vector<shell::OptionRow> HostOptionRows(RunOptions& o) {
    std::vector<shell::OptionRow> rows = {
        {"--lesson", "ID", "start lesson ID (such as 05) instead of the last one chosen",
         [&o](const char* v) -> const char* {
             if (!IsLessonId(v)) return "needs a two-character lesson ID";
             o.lesson = v;
             return nullptr;
         }},
    };
    std::vector<shell::OptionRow> shared = shell::RunSettingRows(o);
    rows.insert(rows.end(), shared.begin(), shared.end());
    std::vector<shell::OptionRow> own = {
        {"--bench-all", "FILE", "run every lesson for the bench frames (600) and write a CSV file",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.benchAll = v;
             return nullptr;
         }},
        {"--bench-only", "IDS", "with --bench-all: only these lessons (IDs such as 05,07)",
         [&o](const char* v) -> const char* {
             // Collected apart from the options, so a list with a bad ID leaves benchOnly as it
             // was.
             std::vector<std::string> ids;
             std::string list = v ? v : "";
             // The `<=` gives a trailing comma its empty last item: for "05," the second pass
             // starts at 3, the list's length, and the empty ID is refused. For "05,07" start goes
             // 0, 3, 6 and the loop ends. An empty list is refused in the same way, so an accepted
             // one has at least one ID.
             for (size_t start = 0; start <= list.size();) {
                 size_t comma = list.find(',', start);
                 if (comma == std::string::npos) comma = list.size();
                 std::string id = list.substr(start, comma - start);
                 if (!IsLessonId(id.c_str()))
                     return "needs two-character lesson IDs split by commas";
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
        {"--list-values", nullptr,
         "print every lesson's values (ID, name, kind, range, start value, meaning) and end",
         [&o](const char*) -> const char* {
             o.listValues = true;
             return nullptr;
         }},
        {"--set", "NAME=VALUE", "set a value of the lesson before its first frame (repeatable)",
         [&o](const char* v) -> const char* {
             const char* equals = v ? std::strchr(v, '=') : nullptr;
             // Only the form is checked: "=3" is refused for its missing name, while "x=" passes
             // and its empty text is left to CheckValueSettings.
             if (!equals || equals == v) return "needs NAME=VALUE";
             // Settings add up in the order given, and when a name is repeated the later value is
             // written last.
             o.valueSettings.push_back(v);
             return nullptr;
         }},
    };
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

shell::ProgramText HostProgramText(const char* programName) {
    return {programName,
            "Runs the OpenGL lessons. Keys: Ctrl+L lesson list, F1 lesson keys, Ctrl+P play/stop,\n"
            "Ctrl+Enter full screen, Esc or Alt+F4 exit.\n",
            VISTREL_VERSION};
}

ParseResult ParseCommandLine(int argc, char** argv, const char* programName) {
    std::vector<shell::OptionRow> rows = HostOptionRows(Options());
    ParseResult result = shell::ParseOptions(argc, argv, HostProgramText(programName), rows);
    // Checked after the whole line is parsed, because the two options may come in either order.
    if (result == ParseResult::Run && !Options().benchOnly.empty() && Options().benchAll.empty()) {
        std::fprintf(stderr, "%s: --bench-only needs --bench-all FILE\nTry '%s --help'.\n",
                     programName, programName);
        return ParseResult::ExitError;
    }
    return result;
}

}  // namespace host
