// What the font lessons pay before their first frame (building 96 bitmap
// lists, or 255 solid outline lists), and one frame's update of the
// particle fountain.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "host/host.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "lessons/lesson19.h"
#include "platform/media/fonts.h"
#include "platform/ui/message_box.h"

namespace {

// Times the font lessons' first frames, the building of their display lists alone, and the
// particle update. The first-frame runs open and close a window in every iteration, while the list
// runs open one window before the loop and reuse its context. The particle run opens no window and
// works on lesson19's global state. The presenter is at namespace scope because its address is
// handed to the platform and must outlast each call that registers it.
platform::StderrPresenter presenter;

// A host window with the lesson's context current, as the program makes it.
bool OpenLesson(const char* id) {
    platform::SetMessagePresenter(&presenter);
    host::SetRegistry(host::VistrelLessons());
    host::hostMode = 1;
    // Copies exactly two characters and ends the string: "13" becomes '1', '3', 0.
    host::currentLessonId[0] = id[0];
    host::currentLessonId[1] = id[1];
    host::currentLessonId[2] = 0;
    return host::OpenMainWindow("GL Window", 800, 600, 32, false) == 1;
}

void FirstFrame(benchmark::State& state, const char* id) {
    for (auto _ : state) {
        if (!OpenLesson(id)) {
            state.SkipWithError("no GL window (is there a display?)");
            return;
        }
        host::DrawCurrentLesson();
        // Waits until GL has finished the frame, so the timed part includes the drawing and not
        // just the queuing of commands.
        glFinish();
        // Teardown is left out of the time, but must still happen so that the next iteration
        // starts without a window.
        state.PauseTiming();
        host::KillCurrentLesson();
        host::CloseMainWindow();
        state.ResumeTiming();
    }
}

void BM_Lesson13FirstFrame(benchmark::State& state) {
    FirstFrame(state, "13");
}
void BM_Lesson14FirstFrame(benchmark::State& state) {
    FirstFrame(state, "14");
}
BENCHMARK(BM_Lesson13FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Lesson14FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The lists alone, in one context.
void BM_OutlineLists(benchmark::State& state) {
    // glGenLists needs a current context; the lesson itself is never drawn here.
    if (!OpenLesson("01")) {
        state.SkipWithError("no GL window (is there a display?)");
        return;
    }
    platform::FontRequest font{"Comic Sans MS", -12, platform::kFontWeightBold, false};
    platform::OutlineGlyphMetrics metrics[256];
    for (auto _ : state) {
        GLuint base = glGenLists(256);
        // Fills 255 of the 256 reserved lists, from character 0 to 254.
        platform::BuildOutlineFontLists(font, 0, 255, base, 0.0f, 0.2f, metrics);
        glDeleteLists(base, 256);
    }
    host::CloseMainWindow();
}
BENCHMARK(BM_OutlineLists)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BitmapLists(benchmark::State& state) {
    if (!OpenLesson("01")) {
        state.SkipWithError("no GL window (is there a display?)");
        return;
    }
    platform::FontRequest font{"Courier New", -24, platform::kFontWeightBold, false};
    for (auto _ : state) {
        GLuint base = glGenLists(96);
        // Starts at character 32 and makes 96 lists, so the last is 127.
        platform::BuildBitmapFontLists(font, 32, 96, base);
        glDeleteLists(base, 96);
    }
    host::CloseMainWindow();
}
BENCHMARK(BM_BitmapLists)->Unit(benchmark::kMillisecond)->Iterations(20);

// One update of all 1000 particles, as every frame and tick runs it.
void BM_ParticleUpdate(benchmark::State& state) {
    lesson19::state = {};
    for (lesson19::Particle& p : lesson19::state.particles) {
        p.active = true;
        p.life = 1.0f;
        p.fade = 0.01f;
        p.yg = -0.8f;
    }
    // The state is not reset between iterations: each update continues from the one before.
    for (auto _ : state) {
        lesson19::Update();
        benchmark::DoNotOptimize(lesson19::state.particles[0].x);
    }
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
