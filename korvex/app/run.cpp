// The application object: start-up, the message loop that redraws the
// interface whenever nothing waits, the commands no window takes, and the
// unattended runs (--frames, --fixed-step, --screenshot, --bench-frames).
#include "korvex/app/run.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "korvex/app/hooks.h"
#include "korvex/app/state.h"
#include "korvex/scene/scene.h"
#include "platform/recording/record_replay.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "platform/window/clock.h"
#include "platform/window/ending_signal.h"
#include "resources/korvex_resources.h"
#include "shell/run_loop.h"

namespace korvex {

namespace res = korvex_resources;

CKorvexView theView;
CKorvexApp theApp;

namespace {

constexpr const char* kWindowClass = "Korvex";
constexpr int kInitialWidth = 800, kInitialHeight = 600;  // the view's

struct LoopState {
    bool endRequested = false;
    int exitCode = 0;
    bool framePresented = false;  // since the last idle pass
    uint64_t lastPresentMs = 0;
    // Written before the next swap: the view alone, the whole window.
    std::string viewShotPending, windowShotPending;
    bool screenshotFailed = false;  // asked for and not written whole: the run fails
    uint64_t sceneCounts = 0;       // scene drawing in this pass
} loop;

// The frame's client size at start: a replay's own.
int startWidth = kInitialWidth, startHeight = kInitialHeight;

double CountsToMs(uint64_t counts) {
    return 1000.0 * static_cast<double>(counts) /
           static_cast<double>(platform::PerformanceFrequency());
}

}  // namespace

void NoteSceneDrawTime(uint64_t counts) {
    loop.sceneCounts += counts;
}

namespace {
// The run going on: its film (--preview) takes a frame before every swap.
shell::RunLoop* running = nullptr;
}  // namespace

void BeforeSwap() {
    if (running && running->Preview().IsOpen() && theView.window)
        running->Preview().AddFrame(viewArea.left, viewArea.bottom, viewArea.width,
                                    viewArea.height);
    if (!theView.window) return;
    const ViewArea whole{0, 0, theView.window->ClientWidth(), theView.window->ClientHeight()};
    const std::pair<std::string*, const ViewArea*> shots[] = {{&loop.viewShotPending, &viewArea},
                                                              {&loop.windowShotPending, &whole}};
    for (const auto& [path, shot] : shots) {
        if (path->empty()) continue;
        if (!shell::WriteScreenshot(*path, shot->width, shot->height, shot->left, shot->bottom))
            loop.screenshotFailed = true;
        path->clear();
    }
}

void NoteFramePresented() {
    loop.framePresented = true;
    loop.lastPresentMs = platform::TickCountMs();
}

// --- the application ------------------------------------------------------------------------

bool CKorvexApp::InitInstance() {
    loop = LoopState{};
    SetKeyNameDispatch(DispatchKeyName);
    if (!platform::RegisterWindowClass(kWindowClass, FrameWindowProc)) {
        ShowKorvexMessage("Failed To Register The Window Class.", "ERROR",
                          platform::MessageIcon::Warning);
        return false;
    }
    platform::PixelFormat format{kColourBits, 16, 1, true, 0};
    // The frame opens with room for its bars around a view of the first size.
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const int frameHeight = startHeight + bars.menuBar + bars.toolbar + bars.statusBar;
    platform::Window* window = platform::CreateAppWindow(kWindowClass, "Korvex", false, 0, 0,
                                                         startWidth, frameHeight, format);
    if (!window) {
        ShowKorvexMessage("Window Creation Error.", "ERROR", platform::MessageIcon::Warning);
        platform::UnregisterWindowClass(kWindowClass);
        return false;
    }
    theDocument.OnNewDocument();
    theFrame.OnCreate(*window);
    // Drawing without a context would show nothing and mislead: the message
    // has been given, the program ends.
    if (!theView.OnCreate(*window)) {
        ExitInstance();
        return false;
    }
    // The interface takes the window before the scene is read, so what the
    // reading reports comes in the interface's own box, which fits the
    // window and scrolls a long text, and not in the system's, which grows
    // with its text past the screen.
    RedrawFrame();
    theView.OnInitialUpdate();
    theFrame.UpdateTitle();
    return true;
}

void CKorvexApp::ExitInstance() {
    if (theView.window) theView.OnDestroy();
    if (platform::Dialog* keys = KeysDialog()) platform::DestroyModeless(keys);
    if (theFrame.window) platform::DestroyAppWindow(theFrame.window);
    theFrame.window = nullptr;
    theView = CKorvexView{};
    platform::UnregisterWindowClass(kWindowClass);
}

void CKorvexApp::EndProcess(int code) {
    loop.endRequested = true;
    loop.exitCode = code;
    platform::PostQuitMessage(code);
}

bool CKorvexApp::OnCommand(int command) {
    switch (command) {
        case res::kCmdExit:
            EndProcess(0);
            return true;
        case res::kCmdNew:
            theDocument.OnNewDocument();
            theView.OnInitialUpdate();
            return true;
        case res::kCmdSave:
            // Nothing to save: a file chosen here would only be emptied.
            return true;
        default:
            return false;
    }
}

bool EndRequested() {
    return loop.endRequested;
}

void ResetKorvexForTests() {
    playRequest = playing = autoSpin = 0;
    renderReady = 1;
    viewOffsetY = 0.0f;
    viewDistance = -30.0f;
    sceneSpin = 0.0f;
    viewArea = {};
    frameFullScreen = false;
    russianNamesShown = 0;
    lessonTitle.clear();
    startDirectory.clear();
    theDocument = CKorvexDoc{};
    theFrame = CMainFrame{};
    theView = CKorvexView{};
    ClearKorvexCatalogue();
    loop = LoopState{};
}

// --- the run ------------------------------------------------------------------------------------

namespace {

// The message pump and the idle passes until the run ends; the exit code.
int PumpAndDraw(const shell::RunSettings& settings, shell::RunLoop& run) {
    std::vector<double> frameMs, sceneMs;
    int exitCode = 0;
    run.StartPass();
    for (;;) {
        platform::Message m;
        if (platform::PeekMessage(m)) {
            if (m.kind == platform::MessageKind::Quit) {
                exitCode = static_cast<int>(m.wParam);
                break;
            }
            platform::DispatchMessage(m);
            continue;
        }
        // Idle: the interface needs a fresh frame unless a tick just drew one.
        platform::BeginFrame();
        const bool last = run.LastFrameNext();
        if (last) {
            loop.viewShotPending = settings.screenshot;
            loop.windowShotPending = settings.screenshotWindow;
        }
        run.PrepareLastFrame(theView.window);
        // A recorded run goes frame by frame, as its replay will.
        if (!settings.Unattended() && !platform::RecordingInput()) {
            // A person's pace: the interface is drawn again as often as the animation.
            if (platform::TickCountMs() - loop.lastPresentMs >= kTimerPeriodMs) RedrawFrame();
            loop.framePresented = false;
            platform::SleepMs(2);
            continue;
        }
        if (!loop.framePresented || last || settings.benchFrames > 0) RedrawFrame();
        loop.framePresented = false;
        run.FrameDrawn();
        platform::FrameShown();
        if (settings.benchFrames > 0) {
            frameMs.push_back(run.TakePassMs());
            sceneMs.push_back(CountsToMs(loop.sceneCounts));
        }
        loop.sceneCounts = 0;
        run.AdvanceClock();
        if (last) break;
    }
    if (loop.endRequested) exitCode = loop.exitCode;
    if (loop.screenshotFailed && exitCode == 0) exitCode = 1;
    theApp.ExitInstance();
    if (settings.benchFrames > 0 && !frameMs.empty()) {
        double frame = shell::Median(frameMs), scene = shell::Median(sceneMs);
        std::printf(
            "korvex: %zu frames, median frame %.4f ms, scene draw %.4f ms, frame and "
            "interface %.4f ms\n",
            frameMs.size(), frame, scene, std::max(0.0, frame - scene));
        std::fflush(stdout);
    }
    return exitCode;
}

}  // namespace

int RunKorvex(const shell::RunSettings& settings, const platform::Recording& replay) {
    startWidth = settings.replay.empty() ? kInitialWidth : replay.header.width;
    startHeight = settings.replay.empty() ? kInitialHeight : replay.header.height;
    if (!shell::StartInputSession(
            settings, replay,
            {.program = "korvex", .lesson = "X5", .width = startWidth, .height = startHeight}))
        return 1;
    int exitCode = 1;
    {
        const shell::UnattendedRun unattended(settings.Unattended());
        shell::RunLoop run(settings);
        running = &run;
        if (run.OpenPreview() && theApp.InitInstance()) exitCode = PumpAndDraw(settings, run);
        exitCode = run.Finish(exitCode);
        running = nullptr;
    }
    return platform::ExitCodeAfterSignals(shell::FinishInputSession(exitCode));
}

}  // namespace korvex
