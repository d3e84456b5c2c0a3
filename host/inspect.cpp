/*
 * Records the GL calls of one lesson draw, then either writes them out on the last pass of an
 * unattended run or replays them up to a chosen call while the inspector is open. DrawLessonPass
 * picks between these and the plain draw. Opening the inspector and choosing a call only change
 * the shared session, and the next pass acts on it: the first pass after opening records, later
 * ones replay.
 */
#include "host/inspect.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/command_line.h"
#include "host/host.h"
#include "host/lesson_sources.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "platform/files/output_file.h"
#include "platform/gl_trace/gl_trace.h"
#include "platform/gl_trace/state_report.h"
#include "platform/input/keys.h"
#include "platform/ui/inspector_window.h"
#include "platform/window/screenshot.h"

namespace host {

namespace {

// Stays set once an output fails, so a later success cannot hide the failure.
bool outputsFailed = false;

// GL counts rows from the bottom, so the view starts above the rows that the lower bar takes.
gltrace::ViewRect LessonView() {
    return {0, ViewBottom(), viewWidth, viewHeight};
}

// One call a line: its number, the call, and where it is written.
std::string CallListText(const gltrace::Frame& frame) {
    std::string text;
    for (size_t i = 0; i < frame.calls.size(); ++i) {
        const gltrace::Call& c = frame.calls[i];
        // Numbered from 1, as the picture option counts its calls, while the vector counts from 0.
        text += std::to_string(i + 1) + "  " + gltrace::FormatCall(frame, c) + "  " +
                gltrace::SourceOf(c) + "\n";
    }
    if (frame.truncated)
        text += "# the frame made more calls than the inspector keeps (" +
                std::to_string(gltrace::kMaxCallsPerFrame) + " calls, " +
                std::to_string(gltrace::kMaxDataPerFrame >> 20) + " MB of data)\n";
    return text;
}

void WriteUnattendedOutputs(const RunOptions& options) {
    const gltrace::Frame& frame = gltrace::Captured();
    if (!options.inspect.empty()) {
        std::string why;
        if (!platform::WriteOutputFile(options.inspect, CallListText(frame), why)) {
            std::fprintf(stderr, "could not write %s: %s\n", options.inspect.c_str(), why.c_str());
            outputsFailed = true;
        }
    }
    if (!options.inspectPicture.empty()) {
        size_t k = static_cast<size_t>(options.inspectPictureCall);
        // A number past the end is reported but is no failure. With 40 calls, 50 becomes 40 and
        // the replay ends at index 39. An empty recording gives 0 and takes the empty-frame
        // branch, so k - 1 never wraps.
        if (k > frame.calls.size()) {
            std::fprintf(stderr, "frame has %zu calls: the picture after the last one is written\n",
                         frame.calls.size());
            k = frame.calls.size();
        }
        // Call K counts from 1; 0 is the picture before the first call.
        if (k == 0)
            gltrace::Replay(gltrace::Frame{}, 0, false, LessonView());
        else
            gltrace::Replay(frame, k - 1, false, LessonView());
        std::string why;
        if (!platform::WriteFramebufferPng(options.inspectPicture, viewWidth, viewHeight, 0,
                                           ViewBottom(), why)) {
            std::fprintf(stderr, "could not write %s: %s\n", options.inspectPicture.c_str(),
                         why.c_str());
            outputsFailed = true;
        }
    }
}

// The open inspector: the frame it shows and the call chosen.
struct Session {
    // wantCapture holds from opening until the next pass has recorded. stateWanted asks for one
    // reading of the GL state after the choice has moved.
    bool open = false, wantCapture = false, wasPlaying = false, stateWanted = false;
    gltrace::Frame frame;
    size_t chosen = 0;
    std::string lessonId;
    // Only compared with the current context, to notice that it was re-created.
    const void* context = nullptr;
};
Session session;

void ChooseCall(size_t call) {
    session.chosen = call;
    session.stateWanted = true;
}

const platform::ui::InspectorHooks kHooks = {ChooseCall, CloseFrameInspector, EmbeddedSourceText};

// The picture after the chosen call, what it drew outlined; with the state
// at it (and just before it) when the choice has moved.
void ShowChosenCall() {
    gltrace::StateReport at, before;
    const bool readState = session.stateWanted;
    // This replay comes first because the one below must leave its picture in the view. For call
    // index 5 it stops after index 4 and reads the state there.
    if (readState && session.chosen > 0)
        gltrace::Replay(session.frame, session.chosen - 1, false, LessonView(),
                        [&before] { before = gltrace::ReadState(); });
    gltrace::Replay(session.frame, session.chosen, true, LessonView(), [&at, readState] {
        if (readState) at = gltrace::ReadState();
    });
    if (readState) {
        // The first call has no predecessor, so both reports are the same.
        if (session.chosen == 0) before = at;
        platform::ui::SetInspectorState(at, before);
        session.stateWanted = false;
    }
}

// Records the draw of the frame to inspect and opens the window on its last call.
int CaptureAndOpen() {
    gltrace::BeginCapture();
    const int result = DrawCurrentLesson();
    gltrace::EndCapture();
    session.frame = gltrace::TakeCaptured();
    // Cleared so that the next pass replays this frame instead of recording another.
    session.wantCapture = false;
    // The empty case is kept apart because size() - 1 would wrap round to a huge index.
    session.chosen = session.frame.calls.empty() ? 0 : session.frame.calls.size() - 1;
    session.stateWanted = true;
    if (!platform::ui::OpenInspectorWindow(mainWindow, "Inspect Frame: " + lessonTitle,
                                           session.frame, session.chosen, kHooks))
        CloseFrameInspector();
    return result;
}

}  // namespace

void OpenFrameInspector() {
    if (session.open || !mainWindow) return;
    session = Session{};
    session.open = session.wantCapture = true;
    // Must be read before the animation is stopped below, or closing would never play again.
    session.wasPlaying = animationRunning != 0;
    session.lessonId = currentLessonId;
    session.context = renderingContext;
    if (session.wasPlaying) SetAnimationRunning(false);
}

void CloseFrameInspector() {
    if (!session.open) return;
    // Copied out first, since resetting the session wipes the flag. The session is already closed
    // when the animation starts again.
    const bool play = session.wasPlaying;
    platform::ui::CloseInspectorWindow();
    session = Session{};
    if (play) SetAnimationRunning(true);
}

bool FrameInspectorOpen() {
    return session.open;
}

int DrawLessonPass(bool lastPass) {
    if (session.open) {
        // Another lesson or a new context: the recorded frame no longer belongs.
        if (session.lessonId != currentLessonId || session.context != renderingContext) {
            CloseFrameInspector();
            return DrawCurrentLesson();
        }
        // Esc goes back to the live lesson, not out of the program.
        if (keyState[platform::vk::Escape]) {
            // Cleared so that code reading keyState later does not act on the same press.
            keyState[platform::vk::Escape] = 0;
            CloseFrameInspector();
            return DrawCurrentLesson();
        }
        // Must come before the window test: the window opens only after the recording, so the
        // other order would end the session before anything was recorded.
        if (session.wantCapture) return CaptureAndOpen();
        if (!platform::ui::InspectorWindowOpen()) {
            CloseFrameInspector();
            return DrawCurrentLesson();
        }
        ShowChosenCall();
        // The lesson's own draw does not run here, so there is no result of its own to pass on.
        return 1;
    }
    const RunOptions& options = Options();
    const bool inspect = lastPass && (!options.inspect.empty() || !options.inspectPicture.empty());
    if (!inspect) return DrawCurrentLesson();
    gltrace::BeginCapture();
    const int result = DrawCurrentLesson();
    gltrace::EndCapture();
    WriteUnattendedOutputs(options);
    return result;
}

// Also true when no output was asked for.
bool InspectionOutputsWritten() {
    return !outputsFailed;
}

}  // namespace host
