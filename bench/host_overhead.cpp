// What the host adds to a frame: in one run, alternately, N frames of the
// host's own loop with lesson 05 and its full interface and N frames of two
// bare SDL2 + GL loops drawing lesson 05's picture (same window size and pixel
// format, swap interval 0, the same frame fence, no interface). The fair bare
// loop presents the way the host does (the whole window until three whole
// frames are shown, then the view's rectangle alone); the plain one swaps the
// whole window every frame. Prints the median frame of each round and the
// ratios of the medians over all rounds (and the median of each round's own
// ratio), then the host share of a real scene (X4) against the same bare frame.
//
//   host_overhead [--frames N] [--rounds R] [--no-x4] [--only bare|whole|host] [--whole]
//
// --only runs one of the loops, for a profiler. --whole presents the host's
// whole window every frame (the path for drivers that cannot present part of
// it), bars drawn each time; the fair loop then swaps the whole window too.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "host/command_line.h"
#include "host/host.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "lessons/lessons.h"
#include "platform/media/sound.h"
#include "platform/window/frame_fence.h"
#include "platform/window/present_part.h"
#include "platform/window/window.h"
#include "shell/run_loop.h"

namespace {

// Whole frames the host shows before it presents the view alone.
constexpr int kWholeFramesFirst = 3;

// Median frame of N bare frames of lesson 05's picture: events drained, draw,
// present (the view's rectangle after the first whole frames when `part`).
double BareLoop(int frames, int width, int height, int viewTop, int viewHeight, bool part) {
    SDL_GLContext context = nullptr;
    SDL_Window* window = bench::OpenBareWindow(width, height, context);
    if (!window) {
        std::fprintf(stderr, "bare loop: no window: %s\n", SDL_GetError());
        return 0;
    }
    lesson05::Init();
    bench::SetLessonView(width, height, viewTop, viewHeight);
    if (part && !platform::detail::PartPresentationOffered(window)) {
        std::fprintf(stderr, "bare loop: the driver cannot present part of a window\n");
        part = false;
    }
    int drawableWidth = width, drawableHeight = height;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        lesson05::Draw();
        if (!part || i < kWholeFramesFirst ||
            !platform::detail::PresentPart(window, 0, drawableHeight - viewTop - viewHeight,
                                           drawableWidth, viewHeight))
            SDL_GL_SwapWindow(window);
        platform::FencePresentedFrame();
        auto now = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(now - start).count());
        start = now;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return shell::Median(times);
}

host::FrameReport HostLoop(const char* id, int frames) {
    host::RunOptions& options = host::Options();
    options = host::RunOptions{};
    options.lesson = id;
    options.benchFrames = frames;
    std::memcpy(host::currentLessonId, id, 3);
    host::RunMainLoop();
    return host::LastFrameReport();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 4000, rounds = 5;
    bool x4 = true, whole = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--no-x4"))
            x4 = false;
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--whole"))
            whole = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--frames N] [--rounds R] [--no-x4] [--only bare|whole|host] "
                         "[--whole]\n",
                         argv[0]);
            return 2;
        }
    }
    if (whole) platform::AllowPartPresentation(false);
#ifdef VISTREL_STAGE_DIR
    // The lessons find Data and HelpText from the staged tree.
    const char* stage = std::getenv("VISTREL_STAGE");
    if (chdir(stage && *stage ? stage : VISTREL_STAGE_DIR) != 0) std::perror("stage directory");
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Both loops time frames whose drawing has finished, as every benchmark does.
    platform::SetSwapWaitsForDrawing(true);
    host::SetRegistry(host::VistrelLessons());
    host::hostMode = 1;
    host::InstallHostUi();
    // The host's output goes to a log of its own; this program prints the table.
    std::fflush(stdout);

    // Loop 0 is the host, 1 the fair bare loop, 2 the whole-window bare loop.
    const char* names[3] = {"host", "bare", "whole"};
    std::vector<double> times[3], fairRatios, wholeRatios;
    std::printf(
        "round  host ms  bare ms  whole ms  host/bare  host/whole   (lesson 05, %d frames "
        "each)\n",
        frames);
    // The host's layout of an 800 x 600 view, until the host's own run reports it.
    host::FrameReport layout;
    int top = 0, bottom = 0;
    if (host::Hooks().barInsets) host::Hooks().barInsets(true, top, bottom);
    layout.windowWidth = 800, layout.windowHeight = 600 + top + bottom, layout.viewTop = top,
    layout.viewHeight = 600;
    for (int r = 0; r < rounds; ++r) {
        double ms[3] = {0, 0, 0};
        // Every other round runs the loops in the opposite order, so a drift
        // of the machine's load during a round favours none of them.
        for (int k = 0; k < 3; ++k) {
            const int loop = r % 2 ? 2 - k : k;
            if (!only.empty() && only != names[loop]) continue;
            if (loop == 0) {
                const host::FrameReport report = HostLoop("05", frames);
                ms[0] = report.frameMs;
                if (report.windowWidth > 0) layout = report;
            } else {
                ms[loop] = BareLoop(frames, layout.windowWidth, layout.windowHeight, layout.viewTop,
                                    layout.viewHeight, loop == 1 && !whole);
            }
        }
        for (int loop = 0; loop < 3; ++loop) times[loop].push_back(ms[loop]);
        if (ms[0] > 0 && ms[1] > 0) fairRatios.push_back(ms[0] / ms[1]);
        if (ms[0] > 0 && ms[2] > 0) wholeRatios.push_back(ms[0] / ms[2]);
        std::printf("%5d  %7.4f  %7.4f  %8.4f  %9.3f  %10.3f\n", r + 1, ms[0], ms[1], ms[2],
                    ms[1] > 0 ? ms[0] / ms[1] : 0, ms[2] > 0 ? ms[0] / ms[2] : 0);
        std::fflush(stdout);
    }
    const double h = shell::Median(times[0]), b = shell::Median(times[1]),
                 w = shell::Median(times[2]);
    std::printf("median %7.4f  %7.4f  %8.4f  %9.3f  %10.3f\n", h, b, w, b > 0 ? h / b : 0,
                w > 0 ? h / w : 0);
    // The load of a shared machine drifts between rounds; the loops of one
    // round run back to back, so their ratios drift far less.
    std::printf("median of the rounds' ratios: host/bare %5.3f, host/whole %5.3f\n",
                shell::Median(fairRatios), shell::Median(wholeRatios));
    if (x4) {
        host::FrameReport r = HostLoop("X4", std::max(10, frames / 20));
        std::printf(
            "X4: frame %.4f ms, lesson %.4f ms, host %.4f ms; bare 05 frame + X4 lesson %.4f ms "
            "(host frame / that %.3f)\n",
            r.frameMs, r.lessonMs, r.hostMs, b + r.lessonMs,
            b + r.lessonMs > 0 ? r.frameMs / (b + r.lessonMs) : 0);
    }
    // The figures that matter, last, where a script or a reader finds them.
    if (w > 0) std::printf("lesson 05 host/whole-window ratio %5.3f\n", h / w);
    if (b > 0) std::printf("lesson 05 host/bare ratio %5.3f\n", h / b);
    platform::ShutdownSound();
    platform::ShutdownWindows();
    SDL_Quit();
    return 0;
}
