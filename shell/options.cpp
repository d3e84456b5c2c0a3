/*
 * Turns a command line into run settings and opens and closes the recorded or replayed input
 * session around a run. RunSettingRows ties option rows to a RunSettings object; ParseOptions
 * feeds them values, and the help and manual page printers read the same rows. RunSettingsProblem
 * looks at the options taken together, so it belongs after parsing. PrepareInputSession may still
 * change the step and the frame counts, StartInputSession then relies on those values, and
 * FinishInputSession folds the session's outcome into the exit code. Reasons for refusal travel as
 * C strings, with nullptr meaning accepted.
 */
#include "shell/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/recording/record_replay.h"
#include "platform/ui/ui.h"

namespace shell {

namespace {

// Rows for the listings only: ParseOptions answers both options by name before it looks at the
// table, so they carry no apply function.
const OptionRow kHelpRow{"--help", nullptr, "show this text", nullptr};
const OptionRow kVersionRow{"--version", nullptr, "show the version", nullptr};

// The Data search changes the working directory later on: a path given on
// the command line means the directory the program was started in.
std::string FromStartDirectory(const std::string& path) {
    // An absolute path needs no directory, and an empty one must stay empty because emptiness
    // means the option was not given. Started in /tmp, "a.png" becomes /tmp/a.png.
    if (path.empty() || path[0] == '/') return path;
    return platform::CurrentDirectory() + "/" + path;
}

std::string Signature(const OptionRow& row) {
    std::string text = row.name;
    if (row.argument) text += std::string(" ") + row.argument;
    return text;
}

}  // namespace

// The value goes to `out` only on acceptance, so a refused option leaves the earlier setting
// alone. With minimum 1, "0" and "12x" give `need`, while "100000001" gives the too-large text.
const char* CountProblem(const char* text, int minimum, int& out, const char* need) {
    if (!text || !*text) return need;
    // strtoll sets errno on overflow but never clears it, so a stale ERANGE from an earlier call
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    // Anything left after the digits refuses the text. The minimum is tested before the overflow,
    // so a hugely negative number, clamped by strtoll, gets `need` and not "is too large".
    if (*end != 0 || value < minimum) return need;
    if (errno == ERANGE || value > kLargestCount) return "is too large (at most 100000000)";
    out = static_cast<int>(value);
    return nullptr;
}

bool ParseCount(const char* text, int minimum, int& out) {
    return CountProblem(text, minimum, out, "") == nullptr;
}

// The functions hold a reference to `o`, so the settings object must outlive the returned rows and
// must stay in place while they are in use.
std::vector<OptionRow> RunSettingRows(RunSettings& o) {
    return {
        {"--frames", "N", "end after N drawn frames",
         [&o](const char* v) { return CountProblem(v, 1, o.frames, "needs a positive count"); }},
        {"--fixed-step", "MS", "advance the clock MS milliseconds per frame (repeatable runs)",
         [&o](const char* v) { return CountProblem(v, 1, o.fixedStepMs, "needs milliseconds"); }},
        {"--screenshot", "FILE", "write the last frame of the view as a PNG file before ending",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.screenshot = FromStartDirectory(v);
             return nullptr;
         }},
        {"--screenshot-window", "FILE",
         "write the last frame of the whole window, menu and bars included, as a PNG file",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.screenshotWindow = FromStartDirectory(v);
             return nullptr;
         }},
        {"--preview", "FILE", "write every drawn frame of the view as a short WebM film",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.preview = FromStartDirectory(v);
             return nullptr;
         }},
        {"--bench-frames", "N", "draw N frames and print the median frame time",
         [&o](const char* v) {
             return CountProblem(v, 1, o.benchFrames, "needs a positive count");
         }},
        {"--record", "FILE", "write every input of the run to a text file that --replay plays",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.record = FromStartDirectory(v);
             return nullptr;
         }},
        {"--ui-scale", "F",
         "draw menus, bars, dialogs and their text F times larger (0.5 to 4; the desktop's "
         "scale by default)",
         [](const char* v) -> const char* {
             char* end = nullptr;
             const double scale = v && *v ? std::strtod(v, &end) : 0;
             // The order matters: a missing or empty value is caught before `end` is read, since
             // strtod has not set it then. The range is written as a negated test so that "nan",
             // which fails both comparisons, is refused too.
             if (!v || !*v || *end != '\0' || !(scale >= 0.5 && scale <= 4))
                 return "needs a scale from 0.5 to 4";
             platform::ui::SetUiScale(static_cast<float>(scale));
             return nullptr;
         }},
        {"--replay", "FILE",
         "play a recorded run back unattended, with its lesson, step and window size",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.replay = FromStartDirectory(v);
             return nullptr;
         }},
    };
}

const char* RunSettingsProblem(const RunSettings& s) {
    // A replay passes although no frame count is set yet: PrepareInputSession takes the count from
    // the recording later.
    if (s.WantsScreenshot() && !s.Unattended() && s.replay.empty())
        return "--screenshot and --screenshot-window need --frames N, --bench-frames N or "
               "--replay FILE";
    return nullptr;
}

bool PrepareInputSession(RunSettings& settings, const char* program, platform::Recording& replay) {
    if (!settings.record.empty() && !settings.replay.empty()) {
        std::fprintf(stderr, "%s: --record and --replay do not go together\n", program);
        return false;
    }
    // Filled in before StartInputSession copies the step into the header, so the recording states
    // the step it was made with. A step given by --fixed-step is kept.
    if (!settings.record.empty() && settings.fixedStepMs == 0) settings.fixedStepMs = 15;
    if (settings.replay.empty()) return true;
    std::string error;
    if (!platform::LoadRecording(settings.replay, replay, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return false;
    }
    if (replay.header.program != program) {
        std::fprintf(stderr, "%s: %s: line 2: recorded by %s, not by %s\n", program,
                     settings.replay.c_str(), replay.header.program.c_str(), program);
        return false;
    }
    // The recording's step replaces one given by --fixed-step, so the clock advances as it did
    // when the inputs were recorded.
    settings.fixedStepMs = replay.header.fixedStepMs;
    // At least one frame, so that Unattended() holds even for a recording whose endFrame is 0;
    // zero frames would mean a run without an end.
    settings.frames = std::max<int64_t>(1, replay.endFrame);
    // RunLoop prefers a bench count to a frame count, so one left here would override the
    // recording's length.
    settings.benchFrames = 0;
    return true;
}

bool StartInputSession(const RunSettings& settings, const platform::Recording& replay,
                       platform::RecordingHeader header) {
    if (!settings.replay.empty()) {
        platform::StartReplay(replay, settings.replay);
        return true;
    }
    if (settings.record.empty()) return true;
    header.fixedStepMs = settings.fixedStepMs;
    std::string error;
    if (platform::StartRecording(settings.record, header, error)) return true;
    std::fprintf(stderr, "%s: %s\n", header.program.c_str(), error.c_str());
    return false;
}

int FinishInputSession(int exitCode) {
    return platform::FinishInputSession() ? exitCode : 1;
}

namespace {

// The rows --help lists: the program's own, then --help and --version.
std::vector<const OptionRow*> AllRows(std::span<const OptionRow> rows) {
    // The pointers lead into the caller's rows and the two constants above, so the list must not
    // outlive `rows`.
    std::vector<const OptionRow*> all;
    for (const OptionRow& row : rows) all.push_back(&row);
    all.push_back(&kHelpRow);
    all.push_back(&kVersionRow);
    return all;
}

void PrintTextRows(std::FILE* out, const char* heading, std::span<const TextRow> rows) {
    if (rows.empty()) return;
    size_t width = 0;
    for (const TextRow& row : rows) width = std::max(width, std::strlen(row.term));
    std::fprintf(out, "\n%s\n", heading);
    for (const TextRow& row : rows)
        std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), row.term, row.text);
}

// Text as roff sees it: backslashes and hyphens escaped, and no line that
// starts with a control character.
std::string Roff(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // A dot or quote at a line start would be taken as a roff request; the zero-width \& in
        // front prevents that. The text ".a-b" comes out as \&.a\-b.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void PrintManRows(std::FILE* out, const char* heading, std::span<const TextRow> rows) {
    if (rows.empty()) return;
    std::fprintf(out, ".SH %s\n", heading);
    for (const TextRow& row : rows)
        std::fprintf(out, ".TP\n.B %s\n%s\n", Roff(row.term).c_str(), Roff(row.text).c_str());
}

}  // namespace

void PrintOptionHelp(std::FILE* out, const ProgramText& program, std::span<const OptionRow> rows) {
    std::fprintf(out, "Usage: %s [options]\n%s\n", program.name, program.summary);
    const std::vector<const OptionRow*> all = AllRows(rows);
    size_t width = 0;
    for (const OptionRow* row : all) width = std::max(width, Signature(*row).size());
    for (const OptionRow* row : all)
        std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), Signature(*row).c_str(),
                     row->help);
    PrintTextRows(out, "Keys:", program.keys);
    PrintTextRows(out, "Files:", program.files);
}

void PrintManPage(std::FILE* out, const ProgramText& program, std::span<const OptionRow> rows,
                  std::span<const char* const> related) {
    // The summary's first sentence names the program's purpose.
    std::string summary = program.summary;
    while (!summary.empty() && summary.back() == '\n') summary.pop_back();
    // The purpose ends before the first dot or line end, or is the whole summary if it has
    // neither: "Shows scenes. Press F1." becomes "shows scenes" after the next step.
    std::string purpose = summary.substr(0, summary.find_first_of(".\n"));
    if (!purpose.empty()) purpose[0] = char(std::tolower(static_cast<unsigned char>(purpose[0])));
    std::fprintf(out, ".TH %s 1 \"\" \"%s %s\" \"User Commands\"\n", Upper(program.name).c_str(),
                 program.name, program.version);
    std::fprintf(out, ".SH NAME\n%s \\- %s\n", program.name, Roff(purpose).c_str());
    std::fprintf(out, ".SH SYNOPSIS\n.B %s\n[\\fIoptions\\fR]\n", program.name);
    std::fprintf(out, ".SH DESCRIPTION\n%s\n", Roff(summary).c_str());
    std::fprintf(out, ".SH OPTIONS\n");
    for (const OptionRow* row : AllRows(rows)) {
        // .BI alternates bold and italic and joins its arguments without a gap, so the space after
        // the option name sits inside the quotes.
        if (row->argument)
            std::fprintf(out, ".TP\n.BI \"%s \" %s\n", Roff(row->name).c_str(),
                         Roff(row->argument).c_str());
        else
            std::fprintf(out, ".TP\n.B %s\n", Roff(row->name).c_str());
        std::fprintf(out, "%s\n", Roff(row->help).c_str());
    }
    PrintManRows(out, "KEYS", program.keys);
    PrintManRows(out, "FILES", program.files);
    if (!related.empty()) {
        std::fprintf(out, ".SH SEE ALSO\n");
        for (size_t i = 0; i < related.size(); ++i)
            std::fprintf(out, ".BR %s (1)%s\n", related[i], i + 1 < related.size() ? " ," : "");
    }
}

ParseResult ParseOptions(int argc, char** argv, const ProgramText& program,
                         std::span<const OptionRow> rows) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            PrintOptionHelp(stdout, program, rows);
            return ParseResult::ExitOk;
        }
        if (!std::strcmp(arg, "--version")) {
            std::printf("%s %s\n", program.name, program.version);
            return ParseResult::ExitOk;
        }
        const OptionRow* row = nullptr;
        // The search does not stop at a match, so of two rows with one name the later is used.
        for (const OptionRow& candidate : rows)
            if (!std::strcmp(arg, candidate.name)) row = &candidate;
        if (!row) {
            std::fprintf(stderr, "%s: unknown option %s\nTry '%s --help'.\n", program.name, arg,
                         program.name);
            return ParseResult::ExitError;
        }
        // An argument of several words ("K FILE") takes that many values,
        // each given to the row in turn.
        int values = row->argument
                         ? 1 + static_cast<int>(std::count(
                                   row->argument, row->argument + std::strlen(row->argument), ' '))
                         : 1;
        const char* why = nullptr;
        // For "K FILE" the one space gives two values and two calls of apply; the row has to
        // remember which it is at. The first refusal stops the loop.
        for (int v = 0; v < values && !why; ++v) {
            const char* value = nullptr;
            // The next word is taken whatever it looks like, so "--frames --help" hands "--help"
            // to CountProblem, which refuses it.
            if (row->argument) value = i + 1 < argc ? argv[++i] : nullptr;
            why = row->apply ? row->apply(value) : nullptr;
            if (!why && row->argument && !value) why = "needs a value";
        }
        if (why) {
            std::fprintf(stderr, "%s: %s %s\nTry '%s --help'.\n", program.name, arg, why,
                         program.name);
            return ParseResult::ExitError;
        }
    }
    return ParseResult::Run;
}

}  // namespace shell
