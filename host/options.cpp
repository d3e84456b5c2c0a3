#include "host/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"

#ifndef VISTREL_VERSION
#define VISTREL_VERSION "0"
#endif

namespace host {

RunOptions& Options() {
    static RunOptions options;
    return options;
}

namespace {

bool ParseCount(const char* text, int minimum, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != 0 || value < minimum || value > 100000000) return false;
    out = static_cast<int>(value);
    return true;
}

// The lessons' Data search changes the working directory later on: a path
// given on the command line means the directory the program was started in.
std::string FromStartDirectory(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return platform::CurrentDirectory() + "/" + path;
}

void PrintHelp(const char* program) {
    std::printf(
        "Usage: %s [options]\n"
        "Runs the OpenGL lessons. Keys: Ctrl+L lesson list, F1 lesson keys, Ctrl+P play/stop,\n"
        "Ctrl+Enter full screen, Esc or Alt+F4 exit.\n\n"
        "  --lesson ID         start lesson ID (such as 05) instead of the last one chosen\n"
        "  --frames N          end after N drawn frames\n"
        "  --fixed-step MS     advance the clock MS milliseconds per frame (repeatable runs)\n"
        "  --screenshot FILE   write the lesson's view in the last frame as a PNG file\n"
        "  --screenshot-window with --screenshot: the whole window, menu and bars included\n"
        "  --bench-frames N    draw N frames and print the median frame time\n"
        "  --help              show this text\n"
        "  --version           show the version\n",
        program);
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv, const char* programName) {
    RunOptions& o = Options();
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto bad = [&](const char* why) {
            std::fprintf(stderr, "%s: %s %s\nTry '%s --help'.\n", programName, arg, why,
                         programName);
            return ParseResult::ExitError;
        };
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            PrintHelp(programName);
            return ParseResult::ExitOk;
        } else if (!std::strcmp(arg, "--version")) {
            std::printf("%s %s\n", programName, VISTREL_VERSION);
            return ParseResult::ExitOk;
        } else if (!std::strcmp(arg, "--lesson")) {
            if (!value || std::strlen(value) != 2) return bad("needs a two-character lesson ID");
            o.lesson = value;
            ++i;
        } else if (!std::strcmp(arg, "--frames")) {
            if (!ParseCount(value, 1, o.frames)) return bad("needs a positive count");
            ++i;
        } else if (!std::strcmp(arg, "--fixed-step")) {
            if (!ParseCount(value, 1, o.fixedStepMs)) return bad("needs milliseconds");
            ++i;
        } else if (!std::strcmp(arg, "--screenshot")) {
            if (!value || !*value) return bad("needs a file name");
            o.screenshot = FromStartDirectory(value);
            ++i;
        } else if (!std::strcmp(arg, "--screenshot-window")) {
            o.screenshotWindow = true;
        } else if (!std::strcmp(arg, "--bench-frames")) {
            if (!ParseCount(value, 1, o.benchFrames)) return bad("needs a positive count");
            ++i;
        } else {
            std::fprintf(stderr, "%s: unknown option %s\nTry '%s --help'.\n", programName, arg,
                         programName);
            return ParseResult::ExitError;
        }
    }
    return ParseResult::Run;
}

}  // namespace host
