// Korvex: the boxing-figure scene (lesson X5) as a program of its own.
#include <cstdio>

#include "korvex/app/run.h"
#include "platform/window/window.h"
#include "shell/options.h"

// Turns the command line into settings, readies the input session and hands both to RunKorvex,
// whose result becomes the exit code. Each step runs only if the one before it went well: a bad
// command line ends with 2, a session that cannot be prepared or a missing display with 1.
int main(int argc, char** argv) {
    shell::RunSettings settings;
    const shell::ProgramText text = korvex::KorvexProgramText();
    switch (shell::ParseOptions(argc, argv, text, shell::RunSettingRows(settings))) {
        case shell::ParseResult::ExitOk:
            return 0;
        case shell::ParseResult::ExitError:
            return 2;
        case shell::ParseResult::Run:
            break;
    }
    if (const char* problem = shell::RunSettingsProblem(settings)) {
        std::fprintf(stderr, "korvex: %s\nTry 'korvex --help'.\n", problem);
        return 2;
    }
    platform::Recording replay;
    if (!shell::PrepareInputSession(settings, "korvex", replay)) return 1;
    // Unattended runs skip this test, so --frames 10 goes on without a display.
    if (!settings.Unattended() && !platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "korvex: no display to show a window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset); runs with --frames N or --bench-frames N, and --screenshot FILE, "
                     "work without one\n");
        return 1;
    }
    return korvex::RunKorvex(settings, replay);
}
