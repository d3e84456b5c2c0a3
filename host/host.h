// The host shell: the one window with its rendering context, the message
// loop that draws whenever nothing waits, the 15 ms timer that drives lesson
// ticks, host key combinations, the resize rule and lesson switching.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/input/key_bindings.h"
#include "platform/window/window.h"

namespace host {

constexpr unsigned kLessonTimerId = 1;
constexpr unsigned kLessonTimerPeriodMs = 15;
constexpr int kToolbarId = 112;
constexpr int kStatusBarId = 107;

// The start directory and the catalogue, then the loop with the current lesson.
int RunMainLoop();
void PrepareHost();
// Frame times of one benchmarked lesson, in milliseconds (medians but p95).
struct FrameFigures {
    int frames = 0;
    double medianMs = 0, p95Ms = 0, lessonMs = 0, hostMs = 0;
};
// The loop with the current lesson until it ends. With `figures` the
// lesson's kill runs before its window goes, and the frame times are
// returned there instead of printed.
int RunCurrentLesson(FrameFigures* figures);
int OpenMainWindow(const std::string& title, int width, int height, int bits, bool fullScreen);
void CloseMainWindow();
// Viewport and projection for a lesson view of width x height; the view lies
// between the bars (see LayoutClient).
void ResizeView(int width, int height);
// The lesson's view is the client area between the bars: a size message and
// every change of the bars' visibility lay it out again.
void LayoutClient(int clientWidth, int clientHeight);
void RelayoutView();  // the same, for the window's current client area
// Where the view lies in the client area: the rows the bars take above and below it.
int ViewTop();
int ViewBottom();
int64_t MainWindowProc(platform::Window& window, const platform::Message& message);
// Host key combinations, else the lesson's keys. Called from inside a lesson
// operation, a command that would release the window (full-screen toggle,
// lesson selection) is left pending until the operation has returned.
void ProcessFrameCommands();
// The host's key combinations, in the order ProcessFrameCommands tries them.
enum FrameCommand {
    kFrameFullScreen = 1,
    kFrameSelectLesson,
    kFramePlayStop,
    kFrameHelp,
    kFrameValues,
    kFrameInspect
};
std::span<const platform::KeyBinding> FrameKeyBindings();
// Play/stop as Ctrl+P does it: the flag and the lesson timer together.
void SetAnimationRunning(bool running);
// The flag alone, with the timer left as it is.
void SetAnimationFlag(bool running);
// Starts the 15 ms lesson timer (reported when it fails); a running timer means play.
void StartLessonTimer();

void ResetSharedGLState();
// chosenLine: a catalogue line; its first two characters are the lesson ID.
void SwitchLesson(const std::string& chosenLine);
void FindDataDirectory();

// The main loop ends after the current pass (also from inside a lesson
// operation or a dialog); exitCode is what RunMainLoop returns then.
void EndMainLoop(int exitCode);

// What the last --bench-frames run measured: the median frame and its split
// into the lesson's operations and the host's own work (they add up).
struct FrameReport {
    int frames = 0;
    double frameMs = 0, lessonMs = 0, hostMs = 0, swapMs = 0;
    int windowWidth = 0, windowHeight = 0;  // the client area it was measured on
    int viewTop = 0, viewHeight = 0;        // the lesson's view inside it
};
const FrameReport& LastFrameReport();

// How the timer's unseen draws run, for benchmarks: as the lesson's row says
// (without GL calls where its draw only advances its state), always with
// their GL calls (thrown away before the rasteriser), or not at all (the
// tick alone).
enum class UnseenDraw { AsTheLessonSays, WithGl, None };
void SetUnseenDraw(UnseenDraw how);

// What the user interface adds to the shell; empty hooks do nothing.
struct HostHooks {
    void (*createBars)(platform::Window& window) = nullptr;  // toolbar and status bar
    void (*destroyBars)() = nullptr;
    void (*showBars)() = nullptr;  // after re-creation, by the visibility flags
    void (*layoutBars)(int width, int height) = nullptr;
    // The rows the bars take above and below the view: as shown now, or as
    // the visibility flags will show them (for a window about to be made).
    void (*barInsets)(bool planned, int& top, int& bottom) = nullptr;
    void (*uiPass)() = nullptr;  // draws menu, bars and dialogs over the lesson
    void (*command)(platform::Window& window, int commandId) = nullptr;
    void (*selectLesson)(platform::Window& owner) = nullptr;  // Ctrl+L
    void (*showHelp)(platform::Window& owner) = nullptr;      // F1
    void (*closeHelp)() = nullptr;                            // before a re-creation
    void (*showValues)() = nullptr;                           // F9: the values panel
    void (*setMainTitle)() = nullptr;
};
HostHooks& Hooks();

}  // namespace host
