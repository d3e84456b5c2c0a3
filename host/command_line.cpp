/*
 * Turns the command line into the one shared RunOptions object. HostOptionRows builds a table
 * whose handlers write into that object, and ParseCommandLine passes it with the program's help
 * text to the shell's parser. Only after the parser has run are options checked against each
 * other, since they may come in any order. Other code reads the outcome through Options().
 */
#include "host/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/search.h"

#ifndef VISTREL_VERSION
// A build that defines no version still compiles, and its program text then carries "0".
#define VISTREL_VERSION "0"
#endif

namespace host {

// Created on the first call and kept until the program ends, so references held by option handlers
// stay valid.
RunOptions& Options() {
    static RunOptions options;
    return options;
}

namespace {

// Checks only the length: 05 and X4 pass, while 5 and a null pointer do not. Whether such a lesson
// exists is not looked up here.
bool IsLessonId(const char* text) {
    return text && std::strlen(text) == 2;
}

}  // namespace

// Each handler returns nullptr when it took the value, or else the text of the problem. The
// handlers keep a reference to o, so o must outlive the returned rows.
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
             std::vector<std::string> ids;
             std::string list = v ? v : "";
             // For "05,07" the first pass takes 05 and moves start to 3; the second finds no
             // comma, takes 07 and moves start to 6, past the length of 5. The <= matters: an
             // empty list or a trailing comma still gets a pass, whose empty ID is refused.
             for (size_t start = 0; start <= list.size();) {
                 size_t comma = list.find(',', start);
                 if (comma == std::string::npos) comma = list.size();
                 std::string id = list.substr(start, comma - start);
                 if (!IsLessonId(id.c_str()))
                     return "needs two-character lesson IDs split by commas";
                 ids.push_back(id);
                 start = comma + 1;
             }
             // Stored only when the whole list was good, so a refused list leaves the earlier
             // choice alone; a repeated option replaces the list rather than adding to it.
             o.benchOnly = ids;
             return nullptr;
         }},
        {"--inspect", "FILE", "with --frames N: write the GL calls of frame N as text",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.inspect = v;
             return nullptr;
         }},
        {"--inspect-picture", "K FILE",
         "with --frames N: write the picture of frame N after its call K as a PNG",
         [&o](const char* v) -> const char* {
             // This handler runs once for each of the option's two words and tells them apart by
             // what is already stored. For "4 out.png", no call number is held yet, so 4 is read
             // as K; then K is set and the name empty, so out.png is the file. If the option is
             // given again, the filled name sends its first word back to the K branch.
             if (o.inspectPictureCall < 0 || !o.inspectPicture.empty()) {
                 o.inspectPicture.clear();
                 return shell::CountProblem(v, 0, o.inspectPictureCall, "needs a call number K");
             }
             if (!v || !*v) return "needs a file name";
             o.inspectPicture = v;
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
             // Splits at the first equals sign, so the value may be empty or contain further ones;
             // only an empty name is refused. The text is kept whole, and neither the name nor the
             // range is checked at this point.
             const char* equals = v ? std::strchr(v, '=') : nullptr;
             if (!equals || equals == v) return "needs NAME=VALUE";
             o.valueSettings.push_back(v);
             return nullptr;
         }},
    };
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

namespace {

constexpr shell::TextRow kHostKeys[] = {
    {"Ctrl+L", "choose another lesson"},
    {"F1", "the keys of the current lesson"},
    {"Ctrl+P", "stop or play the animation"},
    {"Ctrl+Enter", "switch between a window and full screen"},
    {"Esc, Alt+F4", "leave the program"},
};
constexpr shell::TextRow kVistrelFiles[] = {
    {"LastNum.txt", "the lesson chosen last, in the start folder (the home folder from the menu)"},
    {"Data/", shell::kDataFolderWhere},
    {"HelpText/", shell::kHelpFolderWhere},
    {"DemoLessons/", "the lessons that are programs of their own: Skyrand, Korvex and launchers"},
};
constexpr shell::TextRow kSkyrandFiles[] = {
    {"Data/", shell::kDataFolderWhere},
    {"HelpText/", shell::kHelpFolderWhere},
    {"DemoLessons/", "the lesson programs its lesson dialog starts (Skyrand stands in lessonX4)"},
};

}  // namespace

shell::ProgramText HostProgramText(const char* programName) {
    // Only this exact name gets the space-flight text and its own file list; other names get the
    // general text. The host keys are the same for both.
    if (std::strcmp(programName, "skyrand") == 0)
        return {programName,
                "Runs the space-flight OpenGL lesson alone. Its own keys are listed by F1; a\n"
                "lesson chosen with Ctrl+L starts as a program of its own and Skyrand ends.\n",
                VISTREL_VERSION, kHostKeys, kSkyrandFiles};
    return {programName,
            "Runs the OpenGL lessons. Each lesson adds keys of its own; F1 lists them.\n",
            VISTREL_VERSION, kHostKeys, kVistrelFiles};
}

ParseResult ParseCommandLine(int argc, char** argv, const char* programName) {
    std::vector<shell::OptionRow> rows = HostOptionRows(Options());
    // The handlers fill Options() during this call, so the checks below see the final values.
    ParseResult result = shell::ParseOptions(argc, argv, HostProgramText(programName), rows);
    const RunOptions& o = Options();
    // These checks apply only when the parser would let the program run; any other result is
    // passed on unchanged. Both inspect options refer to frame N, so they need a positive frame
    // count.
    if (result == ParseResult::Run && (!o.inspect.empty() || !o.inspectPicture.empty()) &&
        o.frames <= 0) {
        std::fprintf(stderr,
                     "%s: --inspect and --inspect-picture need --frames N\nTry '%s --help'.\n",
                     programName, programName);
        return ParseResult::ExitError;
    }
    // The list only narrows the all-lessons benchmark, so without a table to write it is refused
    // instead of being silently ignored.
    if (result == ParseResult::Run && !Options().benchOnly.empty() && Options().benchAll.empty()) {
        std::fprintf(stderr, "%s: --bench-only needs --bench-all FILE\nTry '%s --help'.\n",
                     programName, programName);
        return ParseResult::ExitError;
    }
    const char* problem = shell::RunSettingsProblem(Options());
    // A complaint about the run settings does not stop an all-lessons benchmark, which fills in
    // 600 frames itself when no bench count is given.
    if (result == ParseResult::Run && problem && Options().benchAll.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", programName, problem, programName);
        return ParseResult::ExitError;
    }
    return result;
}

}  // namespace host
