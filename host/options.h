// Command-line options of the host programs and the unattended-run settings
// they lead to. Without options the host behaves as an interactive program.
#pragma once
#include <string>

namespace host {

struct RunOptions {
    std::string lesson;       // --lesson ID
    int frames = 0;           // --frames N: end after N drawn and swapped idle passes
    int fixedStepMs = 0;      // --fixed-step MS: the clock advances MS per idle pass
    std::string screenshot;   // --screenshot FILE: PNG of the lesson's view in the last frame
    bool screenshotWindow = false;  // --screenshot-window: the whole window, bars included
    int benchFrames = 0;      // --bench-frames N
    bool Unattended() const { return frames > 0 || benchFrames > 0; }
};

RunOptions& Options();

enum class ParseResult { Run, ExitOk, ExitError };
// Fills Options(); prints help, version or the error itself.
ParseResult ParseCommandLine(int argc, char** argv, const char* programName);

}  // namespace host
