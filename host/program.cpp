/*
 * Takes a host program from its arguments to its exit code. The order of the steps carries the
 * rules: options and the replay header settle the lesson, the registry then confirms it, the
 * listings end the program before a display is needed, and the --set values are checked once the
 * current lesson is known. Only then does the benchmark or the recorded, replayed or plain main
 * loop start.
 */
#include "host/program.h"

#include <cstdio>
#include <cstring>

#include "host/command_line.h"
#include "host/host.h"
#include "host/last_lesson.h"
#include "host/lesson_names.h"
#include "host/lesson_values.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/recording/record_replay.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/window/ending_signal.h"
#include "platform/window/window.h"
#include "shell/run_loop.h"

namespace host {

namespace {

// Tells an ID that the registry knows as a separate program from one it does not know, since the
// first can still be started from the dialog.
void SayNoSuchLesson(const char* programName, const std::string& id) {
    if (IsSeparateProgram(id))
        std::fprintf(stderr,
                     "%s: no compiled-in lesson %s: it is a program of its own under DemoLessons "
                     "(lesson%s), started from the lesson dialog (Ctrl+L)\n",
                     programName, id.c_str(), id.c_str());
    else
        std::fprintf(stderr, "%s: no compiled-in lesson %s (--list-lessons shows them)\n",
                     programName, id.c_str());
}

}  // namespace

// Returns 2 for a command line that cannot be used, 1 when the input session or the display is not
// to be had, and 0 after help or a listing.
int RunHostProgram(int argc, char** argv, const ProgramConfig& config) {
    switch (ParseCommandLine(argc, argv, config.name)) {
        case ParseResult::ExitOk:
            return 0;
        case ParseResult::ExitError:
            return 2;
        case ParseResult::Run:
            break;
    }
    RunOptions& options = Options();
    platform::Recording replay;
    if (!shell::PrepareInputSession(options, config.name, replay)) return 1;
    // A replay brings its own lesson and view size, replacing a --lesson argument. This comes
    // before the registry check so that the recorded lesson is checked too.
    if (!options.replay.empty()) {
        options.lesson = replay.header.lesson;
        viewWidth = replay.header.width;
        viewHeight = replay.header.height;
    }
    // The options are checked first: the same answer with a display or without.
    SetRegistry(config.lessons, config.match);
    hostMode = config.hostMode ? 1 : 0;
    // With AnyId the program has one lesson whatever the ID says, so a given ID is neither checked
    // nor copied.
    const bool lessonNamed = config.match == RegistryMatch::ExactId && !options.lesson.empty();
    if (lessonNamed && !FindLesson(options.lesson.c_str())) {
        SayNoSuchLesson(config.name, options.lesson);
        return 2;
    }
    // From here on an unattended run never waits for a person, and a timed
    // frame is one whose drawing has finished.
    const shell::UnattendedRun unattended(options.Unattended());
    if (options.listLessons) {
        ListLessons();
        return 0;
    }
    if (options.listValues) {
        ListValues();
        return 0;
    }
    // Placed after the listings, which therefore work without a display, as unattended runs do.
    if (!options.Unattended() && !platform::DisplayAvailable()) {
        std::fprintf(stderr,
                     "%s: no display to show a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "runs with --frames N or --bench-frames N, and --screenshot FILE, work "
                     "without one\n",
                     config.name);
        return 1;
    }
    InstallHostUi();
    for (const platform::Picture* picture : config.pictures) platform::ui::UsePicture(picture);
    if (config.rememberLastLesson) ReadLastLesson();
    // Comes after ReadLastLesson so that a named lesson wins over the remembered one. Three bytes
    // are the two characters and the terminator.
    if (lessonNamed) std::memcpy(currentLessonId, options.lesson.c_str(), 3);
    if (!CheckValueSettings(options.valueSettings, config.name)) return 2;
    // The benchmark returns from here, so it runs without an input session.
    if (!options.benchAll.empty()) return platform::ExitCodeAfterSignals(RunBenchAll(config.name));
    // Set before the session starts, so that recorded value changes have a receiver from the
    // beginning.
    platform::SetValueReplayer(ReplayValueChange);
    if (!shell::StartInputSession(options, replay,
                                  {.program = config.name,
                                   .lesson = currentLessonId,
                                   .width = viewWidth,
                                   .height = viewHeight}))
        return 1;
    // Evaluated from the inside out: the loop ends, the input session is finished with its result,
    // and the signal check has the last word on the exit code.
    return platform::ExitCodeAfterSignals(shell::FinishInputSession(RunMainLoop()));
}

}  // namespace host
