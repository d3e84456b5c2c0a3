// The application object: start-up, the message loop that redraws the
// interface whenever nothing waits, the commands no window takes, and the
// unattended runs (--frames, --fixed-step, --screenshot, --bench-frames).
#include "korvex/app/app.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "korvex/app/korvex_app.h"
#include "korvex/app/korvex_internal.h"
#include "korvex/scene/scene.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/screenshot.h"
#include "resources/korvex_resources.h"

namespace korvex {

namespace res = korvex_resources;

CKorvexView theView;
CKorvexApp theApp;

namespace {

constexpr const char* kWindowClass = "Korvex";
constexpr int kInitialWidth = 800, kInitialHeight = 600;

// Shared by the message loop, the swap hooks and EndProcess. InitInstance replaces it as a whole,
// so a second run in the same process does not inherit an end request or an old screenshot path.
struct LoopState {
    bool endRequested = false;
    int exitCode = 0;
    bool framePresented = false;  // since the last idle pass
    uint64_t lastPresentMs = 0;
    std::string screenshotPending;  // written before the next swap
    uint64_t sceneCounts = 0;       // scene drawing in this pass
} loop;

// Takes a copy because sorting reorders the values. With an even count the upper of the two middle
// values is returned: index 2 of four.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// At 10,000,000 counts a second, 25,000 counts are 2.5 ms.
double CountsToMs(uint64_t counts) {
    return 1000.0 * static_cast<double>(counts) /
           static_cast<double>(platform::PerformanceFrequency());
}

}  // namespace

// Adds instead of assigning, so several scene draws within one pass are summed; RunKorvex sets the
// sum back to zero after each unattended pass.
void NoteSceneDrawTime(uint64_t counts) {
    loop.sceneCounts += counts;
}

// Must run before the buffers are swapped, since the picture is read from the back buffer. The
// path is cleared after a failed write too, so one request gives one attempt.
void BeforeSwap() {
    if (loop.screenshotPending.empty() || !theView.window) return;
    if (!platform::WriteFramebufferPng(loop.screenshotPending, theView.window->ClientWidth(),
                                       theView.window->ClientHeight()))
        std::fprintf(stderr, "could not write %s\n", loop.screenshotPending.c_str());
    loop.screenshotPending.clear();
}

// The flag lets an unattended pass skip its own redraw; the time lets an attended run wait a full
// timer period after the last frame, whoever drew it.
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
    platform::Window* window = platform::CreateAppWindow(kWindowClass, "Korvex", false, 0, 0,
                                                         kInitialWidth, kInitialHeight, format);
    if (!window) {
        ShowKorvexMessage("Window Creation Error.", "ERROR", platform::MessageIcon::Warning);
        // At this point only the window class exists, so it is taken back by hand. Once the frame
        // has been created, ExitInstance does the whole clean-up.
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
    theView.OnInitialUpdate();
    theFrame.UpdateTitle();
    return true;
}

// Also used after a start that failed halfway, hence the tests before the view, the keys dialog
// and the frame window are taken down. The order matters: the view goes while its window still
// exists, and the class is unregistered only after the window made from it is gone.
void CKorvexApp::ExitInstance() {
    if (theView.window) theView.OnDestroy();
    if (platform::Dialog* keys = KeysDialog()) platform::DestroyModeless(keys);
    if (theFrame.window) platform::DestroyAppWindow(theFrame.window);
    theFrame.window = nullptr;
    theView = CKorvexView{};
    platform::UnregisterWindowClass(kWindowClass);
}

// Only asks for the end: the caller continues and the loop stops later. The code is kept in the
// loop state besides the quit message, so it still counts when the last wanted frame ends the run
// before that message is read.
void CKorvexApp::EndProcess(int code) {
    loop.endRequested = true;
    loop.exitCode = code;
    platform::PostQuitMessage(code);
}

// True means the command was dealt with here, even where nothing is done; false leaves it to the
// caller.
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

int RunKorvex(const shell::RunSettings& settings) {
    // Declared outside the start-up branch because the platform keeps a pointer to it until the
    // end of this function, where the pointer is taken back. The fixed clock below follows the
    // same rule.
    platform::StderrPresenter unattendedPresenter;
    if (settings.Unattended()) platform::SetMessagePresenter(&unattendedPresenter);
    platform::ManualClock fixedClock;
    if (settings.fixedStepMs > 0) {
        // Starts at the real time and from then on moves only by the fixed step after each pass,
        // so the time seen depends on the number of frames and not on the machine's speed: 60
        // passes of 16 ms advance it by 960 ms.
        fixedClock.Set(platform::RealClock().NowMs());
        platform::SetClock(&fixedClock);
    }
    int exitCode = 1;
    if (theApp.InitInstance()) {
        // A bench count takes precedence over a plain frame count; zero for both sets no limit.
        const int framesWanted = settings.benchFrames > 0 ? settings.benchFrames : settings.frames;
        std::vector<double> frameMs, sceneMs;
        int framesDrawn = 0;
        uint64_t passStart = platform::PerformanceCounter();
        exitCode = 0;
        for (;;) {
            platform::Message m;
            // Waiting messages are handled one by one before a pass is drawn, so a frame reflects
            // the input that came before it.
            if (platform::PeekMessage(m)) {
                if (m.kind == platform::MessageKind::Quit) {
                    exitCode = static_cast<int>(m.wParam);
                    break;
                }
                platform::DispatchMessage(m);
                continue;
            }
            // Idle: the interface needs a fresh frame unless a tick just drew one.
            const bool last = framesWanted > 0 && framesDrawn + 1 >= framesWanted;
            // Handed over only on the last pass, so BeforeSwap writes that frame and no earlier
            // one. With three frames wanted, this is the pass where framesDrawn is 2.
            if (last) loop.screenshotPending = settings.screenshot;
            // A screenshot reads the back buffer: the bars must be drawn into it.
            if (last && !settings.screenshot.empty() && theView.window)
                platform::ShowWholeNext(theView.window);
            if (!settings.Unattended()) {
                // A person's pace: the interface is drawn again as often as the animation.
                if (platform::TickCountMs() - loop.lastPresentMs >= kTimerPeriodMs) RedrawFrame();
                loop.framePresented = false;
                // Gives up the processor briefly; without it this loop would spin at full load
                // between frames.
                platform::SleepMs(2);
                continue;
            }
            // The last pass draws even after a tick has drawn, because the screenshot needs a swap
            // of its own. Bench passes draw every time so that each sample contains a redraw.
            if (!loop.framePresented || last || settings.benchFrames > 0) RedrawFrame();
            loop.framePresented = false;
            ++framesDrawn;
            if (settings.benchFrames > 0) {
                uint64_t now = platform::PerformanceCounter();
                // Measured from the end of the previous sample, so the time spent on messages
                // between two passes is included.
                frameMs.push_back(CountsToMs(now - passStart));
                sceneMs.push_back(CountsToMs(loop.sceneCounts));
                passStart = now;
            }
            loop.sceneCounts = 0;
            if (settings.fixedStepMs > 0)
                fixedClock.Advance(static_cast<uint64_t>(settings.fixedStepMs));
            if (last) break;
        }
        // A requested end decides the exit code whichever way the loop was left.
        if (loop.endRequested) exitCode = loop.exitCode;
        theApp.ExitInstance();
        if (settings.benchFrames > 0 && !frameMs.empty()) {
            // The two medians may come from different passes, so their difference could fall below
            // zero; the output below holds it at 0.
            double frame = Median(frameMs), scene = Median(sceneMs);
            std::printf(
                "korvex: %zu frames, median frame %.4f ms, scene draw %.4f ms, frame and "
                "interface %.4f ms\n",
                frameMs.size(), frame, scene, std::max(0.0, frame - scene));
            std::fflush(stdout);
        }
    }
    // Undone before fixedClock and the presenter go out of scope, otherwise the platform would
    // keep pointers to dead objects.
    platform::SetClock(nullptr);
    if (settings.Unattended()) platform::SetMessagePresenter(nullptr);
    return exitCode;
}

}  // namespace korvex
