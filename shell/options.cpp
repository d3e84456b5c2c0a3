#include "shell/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace shell {

namespace {

const OptionRow kHelpRow{"--help", nullptr, "show this text", nullptr};
const OptionRow kVersionRow{"--version", nullptr, "show the version", nullptr};

// The Data search changes the working directory later on: a path given on
// the command line means the directory the program was started in.
std::string FromStartDirectory(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return platform::CurrentDirectory() + "/" + path;
}

std::string Signature(const OptionRow& row) {
    std::string text = row.name;
    if (row.argument) text += std::string(" ") + row.argument;
    return text;
}

}  // namespace

bool ParseCount(const char* text, int minimum, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != 0 || value < minimum || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}

std::vector<OptionRow> RunSettingRows(RunSettings& o) {
    return {
        {"--frames", "N", "end after N drawn frames",
         [&o](const char* v) {
             return ParseCount(v, 1, o.frames) ? nullptr : "needs a positive count";
         }},
        {"--fixed-step", "MS", "advance the clock MS milliseconds per frame (repeatable runs)",
         [&o](const char* v) {
             return ParseCount(v, 1, o.fixedStepMs) ? nullptr : "needs milliseconds";
         }},
        {"--screenshot", "FILE", "write the last frame as a PNG file before ending",
         [&o](const char* v) -> const char* {
             if (!v || !*v) return "needs a file name";
             o.screenshot = FromStartDirectory(v);
             return nullptr;
         }},
        {"--screenshot-window", nullptr,
         "with --screenshot: the whole window, menu and bars included",
         [&o](const char*) -> const char* {
             o.screenshotWindow = true;
             return nullptr;
         }},
        {"--bench-frames", "N", "draw N frames and print the median frame time",
         [&o](const char* v) {
             return ParseCount(v, 1, o.benchFrames) ? nullptr : "needs a positive count";
         }},
    };
}

void PrintOptionHelp(std::FILE* out, const ProgramText& program, std::span<const OptionRow> rows) {
    std::fprintf(out, "Usage: %s [options]\n%s\n", program.name, program.summary);
    std::vector<const OptionRow*> all;
    for (const OptionRow& row : rows) all.push_back(&row);
    all.push_back(&kHelpRow);
    all.push_back(&kVersionRow);
    size_t width = 0;
    for (const OptionRow* row : all) width = std::max(width, Signature(*row).size());
    for (const OptionRow* row : all)
        std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), Signature(*row).c_str(),
                     row->help);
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
        for (const OptionRow& candidate : rows)
            if (!std::strcmp(arg, candidate.name)) row = &candidate;
        if (!row) {
            std::fprintf(stderr, "%s: unknown option %s\nTry '%s --help'.\n", program.name, arg,
                         program.name);
            return ParseResult::ExitError;
        }
        const char* value = nullptr;
        if (row->argument) value = i + 1 < argc ? argv[++i] : nullptr;
        const char* why = row->apply ? row->apply(value) : nullptr;
        if (!why && row->argument && !value) why = "needs a value";
        if (why) {
            std::fprintf(stderr, "%s: %s %s\nTry '%s --help'.\n", program.name, arg, why,
                         program.name);
            return ParseResult::ExitError;
        }
    }
    return ParseResult::Run;
}

}  // namespace shell
