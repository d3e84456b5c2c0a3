// Command-line options as one table: each row is the option, its argument,
// its line of help and what it does, so `--help` and the parser never
// disagree. A program passes the shared rows and adds its own; `--help`
// (also `-h`) and `--version` are always there.
#pragma once
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/recording/recording.h"

namespace shell {

struct OptionRow {
    const char* name;      // "--frames"
    const char* argument;  // "N" for an option with a value, "K FILE" for two; nullptr for a flag
    const char* help;      // one line, shown by --help
    // Takes the value (nullptr for a flag, and for an option whose value is
    // missing); returns nullptr when accepted, else why not ("needs a
    // positive count").
    std::function<const char*(const char* value)> apply;
};

// A key or a file and what it is, for --help and the manual page.
struct TextRow {
    const char* term;  // "Ctrl+L", "LastNum.txt"
    const char* text;  // one line
};

struct ProgramText {
    const char* name;     // "vistrel"
    const char* summary;  // lines printed between the usage line and the options
    const char* version;
    std::span<const TextRow> keys = {};   // the keys a run always has
    std::span<const TextRow> files = {};  // the files and folders it reads and writes
};

enum class ParseResult { Run, ExitOk, ExitError };

// Applies the rows in command-line order. --help and --version print to
// standard output and give ExitOk; an unknown option, a missing or bad
// value prints the error and a hint to standard error and gives ExitError.
ParseResult ParseOptions(int argc, char** argv, const ProgramText& program,
                         std::span<const OptionRow> rows);
void PrintOptionHelp(std::FILE* out, const ProgramText& program, std::span<const OptionRow> rows);
// The same text as a manual page (section 1, roff), written by the build.
// `related` names the programs its SEE ALSO lists.
void PrintManPage(std::FILE* out, const ProgramText& program, std::span<const OptionRow> rows,
                  std::span<const char* const> related);

// A whole decimal number from minimum to 100000000.
constexpr long long kLargestCount = 100000000;
bool ParseCount(const char* text, int minimum, int& out);
// As ParseCount, for an option row: nullptr when accepted, "is too large"
// for a count beyond the largest, else `need`.
const char* CountProblem(const char* text, int minimum, int& out, const char* need);

// What every program takes to be run, shown and measured unattended.
struct RunSettings {
    int frames = 0;                // --frames N: end after N drawn and swapped idle passes
    int fixedStepMs = 0;           // --fixed-step MS: the clock advances MS per idle pass
    std::string screenshot;        // --screenshot FILE: PNG of the last frame
    std::string screenshotWindow;  // --screenshot-window FILE: the same of the whole window
    std::string preview;           // --preview FILE: every drawn frame, as a short WebM film
    int benchFrames = 0;           // --bench-frames N
    std::string record;            // --record FILE: every input of the run, to play it back
    std::string replay;            // --replay FILE: a recorded run played back unattended
    bool Unattended() const { return frames > 0 || benchFrames > 0; }
    bool WantsScreenshot() const { return !screenshot.empty() || !screenshotWindow.empty(); }
};
// What is wrong with the options taken together, or nullptr: a screenshot
// is of the last frame of a run that ends by itself, so without --frames,
// --bench-frames or --replay it would never be written.
const char* RunSettingsProblem(const RunSettings& settings);
// The rows of those options, writing into `settings`.
std::vector<OptionRow> RunSettingRows(RunSettings& settings);

// Before the run: --replay reads and checks its recording (made by this
// program) and takes the fixed step and the frame count from it; --record
// runs at a fixed step (the timer's 15 ms unless one is given). False, with
// the message printed, when the recording is bad or the two are combined.
bool PrepareInputSession(RunSettings& settings, const char* program, platform::Recording& replay);
// Just before the main loop: starts recording with this header (the lesson
// and view size the run starts with), or the prepared replay. False, with the
// message printed, when the recording file cannot be written.
bool StartInputSession(const RunSettings& settings, const platform::Recording& replay,
                       platform::RecordingHeader header);
// After the loop: the exit code, 1 when the recording was not written whole
// or the replay went astray.
int FinishInputSession(int exitCode);

}  // namespace shell
