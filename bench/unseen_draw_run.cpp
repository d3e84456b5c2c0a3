// What the timer's unseen draw costs a lesson whose frames take longer than
// the timer's period: in one run, alternately, N frames of the lesson (45 by
// default) at a fixed 15 ms step, so the timer fires before every frame, with
// the unseen draw as the lesson's row says, with all its GL calls (thrown
// away before the rasteriser), and without it (the tick alone). Prints each
// round's median frames and the medians of the rounds' ratios. Run under a
// display:
//   xvfb-run -a build/bench/unseen_draw_run [--lesson ID] [--frames N] [--rounds R]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/host.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/media/sound.h"
#include "platform/window/frame_fence.h"
#include "platform/window/window.h"
#include "shell/run_loop.h"

namespace {

double LessonFrame(const std::string& id, int frames, host::UnseenDraw how) {
    host::RunOptions& options = host::Options();
    options = host::RunOptions{};
    options.lesson = id;
    options.benchFrames = frames;
    options.fixedStepMs = 15;
    std::memset(host::currentLessonId, 0, sizeof host::currentLessonId);
    std::strncpy(host::currentLessonId, id.c_str(), sizeof host::currentLessonId - 1);
    host::SetUnseenDraw(how);
    host::RunMainLoop();
    host::SetUnseenDraw(host::UnseenDraw::AsTheLessonSays);
    return host::LastFrameReport().frameMs;
}

}  // namespace

int main(int argc, char** argv) {
    std::string lesson = "45";
    int frames = 300, rounds = 7;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--lesson") && i + 1 < argc)
            lesson = argv[++i];
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--lesson ID] [--frames N] [--rounds R]\n", argv[0]);
            return 2;
        }
    }
    const char* stage = std::getenv("VISTREL_STAGE");
    if (chdir(stage && *stage ? stage : VISTREL_STAGE_DIR) != 0) std::perror("stage directory");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SetSwapWaitsForDrawing(true);
    host::SetRegistry(host::VistrelLessons());
    host::hostMode = 1;
    host::InstallHostUi();
    std::fflush(stdout);
    const host::UnseenDraw ways[3] = {host::UnseenDraw::AsTheLessonSays, host::UnseenDraw::WithGl,
                                      host::UnseenDraw::None};
    std::vector<double> ms[3], built, withGl;
    std::printf(
        "round  as built  with GL  without   built/without  withGL/without   (lesson %s, "
        "%d frames each)\n",
        lesson.c_str(), frames);
    for (int r = 0; r < rounds; ++r) {
        double m[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int way = r % 2 ? 2 - k : k;
            m[way] = LessonFrame(lesson, frames, ways[way]);
        }
        if (m[2] <= 0) return 1;
        for (int way = 0; way < 3; ++way) ms[way].push_back(m[way]);
        built.push_back(m[0] / m[2]);
        withGl.push_back(m[1] / m[2]);
        std::printf("%5d  %8.4f  %7.4f  %7.4f  %13.3f  %14.3f\n", r + 1, m[0], m[1], m[2],
                    m[0] / m[2], m[1] / m[2]);
        std::fflush(stdout);
    }
    std::printf("median %8.4f  %7.4f  %7.4f  %13.3f  %14.3f\n", shell::Median(ms[0]),
                shell::Median(ms[1]), shell::Median(ms[2]), shell::Median(built),
                shell::Median(withGl));
    std::printf("lesson %s unseen draw: as built/without %5.3f, with GL/without %5.3f\n",
                lesson.c_str(), shell::Median(built), shell::Median(withGl));
    platform::ShutdownSound();
    platform::ShutdownWindows();
    return 0;
}
