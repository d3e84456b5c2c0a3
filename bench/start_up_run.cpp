// Start-up against a bare program's start: in one run, alternately, a fresh
// process of `vistrel --lesson 05 --frames 1` and a fresh process of
// bare_start (SDL2 + GL only: the same window size and pixel format, lesson
// 05's first frame, one swap, the same frame fence, exit). Prints each
// round's wall and CPU time (user + system, from the child's own accounting)
// and the medians of the rounds' ratios, then the peak resident memory of
// each (the kernel's high-water mark of the child). --frames N draws N frames
// in both before they end (1 by default). Run under a display:
//
//   start_up_run [--rounds R] [--frames N] [--vistrel PATH]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "host/host.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "shell/run_loop.h"

namespace {

struct Cost {
    double wallMs = 0, cpuMs = 0, peakMiB = 0;
    bool ok = false;
};

Cost RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Cost cost;
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return cost;
    if (pid == 0) {
        // Neither program's output is part of what is measured.
        std::freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return cost;
    cost.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cost.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    cost.peakMiB = double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 21, frames = 1;
    std::string vistrel = std::string(VISTREL_STAGE_DIR) + "/vistrel", lesson = "05";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--vistrel") && i + 1 < argc)
            vistrel = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--rounds R] [--frames N] [--vistrel PATH]\n", argv[0]);
            return 2;
        }
    }
    // The host's window for an 800 x 600 view.
    host::hostMode = 1;
    host::InstallHostUi();
    int top = 0, bottom = 0;
    if (host::Hooks().barInsets) host::Hooks().barInsets(true, top, bottom);
    const std::vector<std::string> bare = {
        BARE_START,          "800", std::to_string(600 + top + bottom),
        std::to_string(top), "600", std::to_string(frames)};
    const std::vector<std::string> host = {vistrel, "--lesson", lesson, "--frames",
                                           std::to_string(frames)};
    // Both start where the staged lessons find their data.
    const char* stage = std::getenv("VISTREL_STAGE");
    if (chdir(stage && *stage ? stage : VISTREL_STAGE_DIR) != 0) std::perror("stage directory");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // One start of each before the rounds: the system's file cache and the
    // driver's shader cache are warm for both.
    RunChild(bare);
    RunChild(host);
    std::vector<double> wallRatios, cpuRatios, bareWall, hostWall, bareCpu, hostCpu, barePeak,
        hostPeak, peakGrowth;
    std::printf("round  bare wall  host wall  ratio  bare cpu  host cpu  ratio   (ms)\n");
    for (int r = 0; r < rounds; ++r) {
        Cost b, h;
        if (r % 2) {
            h = RunChild(host);
            b = RunChild(bare);
        } else {
            b = RunChild(bare);
            h = RunChild(host);
        }
        if (!b.ok || !h.ok) {
            std::fprintf(stderr, "round %d: a start failed (bare %d, host %d)\n", r + 1, b.ok,
                         h.ok);
            return 1;
        }
        bareWall.push_back(b.wallMs), hostWall.push_back(h.wallMs);
        bareCpu.push_back(b.cpuMs), hostCpu.push_back(h.cpuMs);
        wallRatios.push_back(h.wallMs / b.wallMs);
        cpuRatios.push_back(h.cpuMs / b.cpuMs);
        barePeak.push_back(b.peakMiB), hostPeak.push_back(h.peakMiB);
        peakGrowth.push_back(h.peakMiB - b.peakMiB);
        std::printf("%5d  %9.1f  %9.1f  %5.3f  %8.1f  %8.1f  %5.3f\n", r + 1, b.wallMs, h.wallMs,
                    h.wallMs / b.wallMs, b.cpuMs, h.cpuMs, h.cpuMs / b.cpuMs);
        std::fflush(stdout);
    }
    std::printf("median %9.1f  %9.1f  %5.3f  %8.1f  %8.1f  %5.3f\n", shell::Median(bareWall),
                shell::Median(hostWall), shell::Median(wallRatios), shell::Median(bareCpu),
                shell::Median(hostCpu), shell::Median(cpuRatios));
    std::printf(
        "peak resident memory: bare %.1f MiB, host %.1f MiB, host - bare %+.1f MiB (%d frames)\n",
        shell::Median(barePeak), shell::Median(hostPeak), shell::Median(peakGrowth), frames);
    std::printf("start-up host/bare ratio: wall %5.3f, cpu %5.3f\n", shell::Median(wallRatios),
                shell::Median(cpuRatios));
    return 0;
}
