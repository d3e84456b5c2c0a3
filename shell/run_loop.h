// What every program's main loop shares, around its own message pump and
// drawing: the frames a run draws and which one is its last, the fixed-step
// clock, the whole window drawn before a screenshot of it, the preview film,
// bench samples, and the settings of an unattended run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/preview.h"
#include "platform/ui/message_box.h"
#include "platform/window/clock.h"
#include "platform/window/display_lost.h"
#include "shell/options.h"

namespace platform {
class Window;
}

namespace shell {

// The middle value (the upper one of an even count); 0 for none.
double Median(std::vector<double> values);

// For as long as it lives, an unattended run never waits for a person:
// message boxes go to standard error with their first button, and a swap
// waits until the frame is drawn (the driver's queue is held to one frame).
class UnattendedRun {
  public:
    explicit UnattendedRun(bool unattended);
    ~UnattendedRun();
    UnattendedRun(const UnattendedRun&) = delete;
    UnattendedRun& operator=(const UnattendedRun&) = delete;

  private:
    bool on_;
    platform::StderrPresenter presenter_;
};

// One run of a program's loop with these settings. The fixed-step clock
// starts where the session's does and goes back to the real one when the
// loop is finished (or gone).
class RunLoop {
  public:
    // passesPerBenchFrame: a bench that draws each of its frames more than
    // once (a pass for the time, one for a split) asks for as many frames.
    explicit RunLoop(const RunSettings& settings, int passesPerBenchFrame = 1);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // --preview's film: a frame for each fixed step (40 ms without one),
    // 320 pixels wide. False, said on standard error, when it cannot be made.
    bool OpenPreview();
    platform::PreviewWriter& Preview() { return preview_; }

    // The frame about to be drawn is the run's last (--frames, --bench-frames).
    bool LastFrameNext() const { return framesWanted_ > 0 && framesDrawn_ + 1 >= framesWanted_; }
    // Before the last frame: a screenshot reads the back buffer, so the
    // window's bars must be drawn into it too.
    void PrepareLastFrame(platform::Window* window) const;
    void FrameDrawn() { ++framesDrawn_; }
    int FramesDrawn() const { return framesDrawn_; }
    // One fixed step on, when the run has one.
    void AdvanceClock();

    // Bench: the milliseconds since the pass began, and the next one begins.
    void StartPass();
    double TakePassMs();

    // The film is closed and the real clock is the current one; the exit
    // code, 1 when the film was not written whole. A run ended by a signal
    // before its last frame has no screenshot to write, and says so.
    int Finish(int exitCode);

  private:
    const RunSettings& settings_;
    int framesWanted_ = 0, framesDrawn_ = 0;
    uint64_t passStart_ = 0;
    bool stepped_ = false;  // the fixed-step clock is the current one
    platform::ManualClock clock_;
    platform::PreviewWriter preview_;
    // A display that goes away still leaves a whole film.
    platform::FinishIfDisplayLost finishPreview_{[this] { ClosePreview(); }};

    bool ClosePreview();  // false, said, when the film was not written whole
};

// The rectangle (x, y from the lower left) of the back buffer as a PNG;
// false, said on standard error, unless the whole file was written.
bool WriteScreenshot(const std::string& path, int width, int height, int x, int y);

}  // namespace shell
