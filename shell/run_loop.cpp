/*
 * Keeps the bookkeeping of a main loop: frame count, clock, pass times and preview film. The
 * constructor fixes how many frames are wanted and installs the stepped clock; the caller reports
 * each frame with FrameDrawn and steps time with AdvanceClock. Finish closes the film and restores
 * the real clock, and the destructor restores it if Finish was not reached.
 */
#include "shell/run_loop.h"

#include <algorithm>
#include <cstdio>

#include "platform/recording/record_replay.h"
#include "platform/window/clock.h"
#include "platform/window/ending_signal.h"
#include "platform/window/frame_fence.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"

namespace shell {

namespace {

constexpr int kPreviewWidth = 320;
constexpr int kPreviewFrameMsUnstepped = 40;

}  // namespace

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The values 4, 1, 3, 2 sort to 1, 2, 3, 4, and index 2 gives 3.
    return values[values.size() / 2];
}

UnattendedRun::UnattendedRun(bool unattended) : on_(unattended) {
    if (on_) platform::SetMessagePresenter(&presenter_);
    platform::SetSwapWaitsForDrawing(on_);
}

UnattendedRun::~UnattendedRun() {
    if (on_) platform::SetMessagePresenter(nullptr);
    platform::SetSwapWaitsForDrawing(false);
}

RunLoop::RunLoop(const RunSettings& settings, int passesPerBenchFrame) : settings_(settings) {
    // A bench count wins over --frames; 100 bench frames of 2 passes make 200. Zero means no last
    // frame.
    framesWanted_ =
        settings.benchFrames > 0 ? passesPerBenchFrame * settings.benchFrames : settings.frames;
    if (settings.fixedStepMs > 0) {
        clock_.Set(platform::SessionClockStart());
        platform::SetClock(&clock_);
        stepped_ = true;
    }
}

RunLoop::~RunLoop() {
    if (stepped_) platform::SetClock(nullptr);
}

bool RunLoop::OpenPreview() {
    if (settings_.preview.empty()) return true;
    std::string why;
    const int frameMs =
        settings_.fixedStepMs > 0 ? settings_.fixedStepMs : kPreviewFrameMsUnstepped;
    if (preview_.Open(settings_.preview, frameMs, kPreviewWidth, why)) return true;
    std::fprintf(stderr, "could not write %s: %s\n", settings_.preview.c_str(), why.c_str());
    return false;
}

void RunLoop::PrepareLastFrame(platform::Window* window) const {
    if (LastFrameNext() && settings_.WantsScreenshot()) platform::ShowWholeNext(window);
}

void RunLoop::AdvanceClock() {
    if (stepped_) clock_.Advance(static_cast<uint64_t>(settings_.fixedStepMs));
}

void RunLoop::StartPass() {
    passStart_ = platform::PerformanceCounter();
}

double RunLoop::TakePassMs() {
    const uint64_t now = platform::PerformanceCounter();
    const double ms = 1000.0 * static_cast<double>(now - passStart_) /
                      static_cast<double>(platform::PerformanceFrequency());
    // The same reading ends this pass and begins the next, so no time falls between them.
    passStart_ = now;
    return ms;
}

bool RunLoop::ClosePreview() {
    std::string why;
    // A film never opened or already closed counts as written, so Finish can follow a close made
    // when the display was lost.
    if (!preview_.IsOpen() || preview_.Close(why)) return true;
    std::fprintf(stderr, "could not write %s: %s\n", settings_.preview.c_str(), why.c_str());
    return false;
}

int RunLoop::Finish(int exitCode) {
    if (!ClosePreview()) exitCode = 1;
    // Speaks only for --screenshot, and only if a signal cut short a run of known length.
    if (!settings_.screenshot.empty() && framesWanted_ > 0 && framesDrawn_ < framesWanted_ &&
        platform::EndingSignal())
        std::fprintf(stderr, "could not write %s: the run was ended before its last frame\n",
                     settings_.screenshot.c_str());
    platform::SetClock(nullptr);
    // Keeps the destructor from resetting the clock a second time, and AdvanceClock does nothing
    // from here on.
    stepped_ = false;
    return exitCode;
}

bool WriteScreenshot(const std::string& path, int width, int height, int x, int y) {
    std::string why;
    if (platform::WriteFramebufferPng(path, width, height, x, y, why)) return true;
    std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), why.c_str());
    return false;
}

}  // namespace shell
