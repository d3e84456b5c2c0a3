// Command-line options of the host programs and the unattended-run settings
// they lead to. Without options the host behaves as an interactive program.
#pragma once
#include <string>
#include <vector>

#include "shell/options.h"

namespace host {

struct RunOptions : shell::RunSettings {
    std::string lesson;                      // --lesson ID
    bool listLessons = false;                // --list-lessons
    bool listValues = false;                 // --list-values
    std::vector<std::string> valueSettings;  // --set NAME=VALUE, in order
    std::string inspect;                     // --inspect FILE: the last frame's calls as text
    int inspectPictureCall = -1;             // --inspect-picture K FILE: the picture after call K
    std::string inspectPicture;
    std::string benchAll;                // --bench-all FILE.csv
    std::vector<std::string> benchOnly;  // --bench-only ID,ID,...
    bool Unattended() const {
        return frames > 0 || benchFrames > 0 || listLessons || listValues || !benchAll.empty();
    }
};

RunOptions& Options();

// The host's option rows, writing into `options`; a program may add its own.
std::vector<shell::OptionRow> HostOptionRows(RunOptions& options);
shell::ProgramText HostProgramText(const char* programName);

using ParseResult = shell::ParseResult;
// Fills Options(); prints help, version or the error itself.
ParseResult ParseCommandLine(int argc, char** argv, const char* programName);

}  // namespace host
