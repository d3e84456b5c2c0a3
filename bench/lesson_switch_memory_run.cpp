// Switches lessons 100 times in one run, the way the selection dialog does
// (kill, new window and context, init), drawing a few frames of each with the
// host's interface, and prints resident memory and open file descriptors
// after the first and the last switch. With --time it times, alternately in
// one run, a switch from lesson 05 to 05 plus three frames and a bare SDL2 +
// GL loop that remakes its window and context and draws lesson 05's three
// frames. Run under a display:
//   xvfb-run -a build/bench/lesson_switch_memory_run [switches]
//   xvfb-run -a build/bench/lesson_switch_memory_run --time [rounds]
#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "host/host.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "lessons/lessons.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "platform/window/frame_fence.h"
#include "platform/window/window.h"
#include "shell/run_loop.h"

namespace {

long ResidentKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atol(line + 6);
    std::fclose(f);
    return kib;
}

int OpenDescriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++count;
        closedir(d);
    }
    return count - 3;  // ".", ".." and the listing's own descriptor
}

void DrawFrames(int n) {
    for (int i = 0; i < n; ++i) {
        platform::Message m;
        while (platform::PeekMessage(m))
            if (m.kind != platform::MessageKind::Quit) platform::DispatchMessage(m);
        host::DrawCurrentLesson();
        if (host::Hooks().uiPass) host::Hooks().uiPass();
        platform::SwapBuffers(host::mainWindow);
    }
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The bare loop's re-creation: its old window and context go, new ones come,
// lesson 05 starts and draws three frames, each swapped and fenced.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    void Close() {
        if (context) {
            platform::ForgetFrameFence(context);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        window = nullptr, context = nullptr;
    }
};

double BareRecreation(BareWindow& bare, int width, int height, int viewTop, int viewHeight) {
    const auto start = std::chrono::steady_clock::now();
    bare.Close();
    bare.window = bench::OpenBareWindow(width, height, bare.context);
    if (!bare.window) return -1;
    lesson05::Init();
    bench::SetLessonView(width, height, viewTop, viewHeight);
    for (int i = 0; i < 3; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        lesson05::Draw();
        SDL_GL_SwapWindow(bare.window);
        platform::FencePresentedFrame();
    }
    return MsSince(start);
}

// Alternate rounds of the host's switch 05 -> 05 plus three frames and the
// bare re-creation, on windows of the same size.
int TimeSwitches(int rounds) {
    std::memcpy(host::currentLessonId, "05", 3);
    if (!host::OpenMainWindow("GL Window", 640, 480, 32, false)) return 1;
    DrawFrames(3);
    const int width = host::mainWindow->ClientWidth(), height = host::mainWindow->ClientHeight();
    const int viewTop = host::ViewTop(), viewHeight = host::viewHeight;
    BareWindow bare;
    std::vector<double> hostMs, bareMs, ratios;
    auto hostSwitch = [&] {
        platform::MakeCurrent(host::mainWindow, host::renderingContext);
        const auto start = std::chrono::steady_clock::now();
        host::SwitchLesson("05");
        DrawFrames(3);
        return MsSince(start);
    };
    // One of each first: the driver's caches are warm for both.
    hostSwitch();
    if (BareRecreation(bare, width, height, viewTop, viewHeight) < 0) return 1;
    std::printf("round  host ms  bare ms  ratio   (switch 05 -> 05 and three frames)\n");
    for (int r = 0; r < rounds; ++r) {
        double h = 0, b = 0;
        if (r % 2) {
            b = BareRecreation(bare, width, height, viewTop, viewHeight);
            h = hostSwitch();
        } else {
            h = hostSwitch();
            b = BareRecreation(bare, width, height, viewTop, viewHeight);
        }
        if (b <= 0) return 1;
        hostMs.push_back(h), bareMs.push_back(b), ratios.push_back(h / b);
        std::printf("%5d  %7.2f  %7.2f  %5.3f\n", r + 1, h, b, h / b);
    }
    std::printf("median %7.2f  %7.2f  %5.3f\n", shell::Median(hostMs), shell::Median(bareMs),
                shell::Median(ratios));
    std::printf("lesson switch host/bare ratio %5.3f\n", shell::Median(ratios));
    bare.Close();
    host::KillCurrentLesson();
    host::CloseMainWindow();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool timing = argc > 1 && std::strcmp(argv[1], "--time") == 0;
    const int switches = argc > 1 + timing ? std::max(2, std::atoi(argv[1 + timing])) : 100;
    const char* stage = std::getenv("VISTREL_STAGE");
    if (stage) platform::ChangeDirectory(stage);
    platform::StderrPresenter quiet;
    platform::SetMessagePresenter(&quiet);
    // Memory measured with the driver's queue held to one frame, as in every unattended run.
    platform::SetSwapWaitsForDrawing(true);
    host::SetRegistry(host::VistrelLessons());
    host::hostMode = 1;
    host::InstallHostUi();
    host::startDirectory = platform::CurrentDirectory() + "/test-scratch-switch";
    platform::ChangeDirectory(".");
    if (timing) return TimeSwitches(argc > 2 ? switches : 21);
    std::vector<std::string> ids;
    const char* only = std::getenv("SWITCH_LESSONS");  // e.g. "01,02" to narrow a search
    for (const host::LessonEntry& row : host::RegistryRows())
        if (!row.separateProgram && (!only || std::strstr(only, row.id))) ids.push_back(row.id);
    if (ids.empty()) return 1;
    std::memcpy(host::currentLessonId, "01", 3);
    if (!host::OpenMainWindow("GL Window", 640, 480, 32, false)) return 1;
    // Resident memory depends on which lesson is current (its pictures, height
    // maps, meshes), so growth is read at the same lesson: the end of each round.
    long firstRss = 0, firstRoundRss = 0;
    int firstFds = 0;
    for (int i = 0; i < switches; ++i) {
        host::SwitchLesson(ids[size_t(i) % ids.size()]);
        DrawFrames(3);
        if (i == 0) {
            firstRss = ResidentKiB();
            firstFds = OpenDescriptors();
        }
        if (size_t(i + 1) == ids.size()) firstRoundRss = ResidentKiB();
        if (std::getenv("SWITCH_TRACE") && size_t(i + 1) % ids.size() == 0)
            std::fprintf(stderr, "switch %d (lesson %s): %.1f MiB\n", i + 1, host::currentLessonId,
                         ResidentKiB() / 1024.0);
    }
    const long lastRss = ResidentKiB();
    const int lastFds = OpenDescriptors();
    std::printf("%zu lessons, %d switches\n", ids.size(), switches);
    std::printf("after switch 1 (lesson %s): %.1f MiB resident, %d descriptors\n", ids[0].c_str(),
                firstRss / 1024.0, firstFds);
    if (firstRoundRss)
        std::printf("after switch %zu (every lesson once, at %s): %.1f MiB resident\n", ids.size(),
                    ids.back().c_str(), firstRoundRss / 1024.0);
    std::printf("after switch %d (lesson %s): %.1f MiB resident, %d descriptors\n", switches,
                host::currentLessonId, lastRss / 1024.0, lastFds);
    if (firstRoundRss && size_t(switches) % ids.size() == 0)
        std::printf("growth over %zu later rounds: %+.2f MiB\n", size_t(switches) / ids.size() - 1,
                    (lastRss - firstRoundRss) / 1024.0);
    host::KillCurrentLesson();
    host::CloseMainWindow();
    return 0;
}
