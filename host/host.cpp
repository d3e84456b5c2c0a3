#include "host/host.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/command_line.h"
#include "host/inspect.h"
#include "host/last_lesson.h"
#include "host/lesson_names.h"
#include "host/lesson_values.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "platform/files/files.h"
#include "platform/gl_trace/gl_trace.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keys.h"
#include "platform/recording/record_replay.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/window/clock.h"
#include "shell/run_loop.h"
#include "shell/search.h"

namespace host {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageKind;
using platform::ShowMessage;

namespace {

constexpr const char* kWindowClass = "OpenGL";
// Whether this host holds the class: the No to the full-screen question
// gives it up already, and a close after that has nothing to give up.
bool windowClassRegistered = false;

// One record, reused by every window creation.
platform::PixelFormat pixelFormat{32, 16, 1, true, 0};

FrameReport lastReport;
// Rows of the client area the bars take above and below the lesson's view.
int viewTopInset = 0, viewBottomInset = 0;
// The view size a windowed window was last given: full screen (whose view is
// the display minus the bars) does not shrink it.
int windowedViewWidth = 800, windowedViewHeight = 600;

void BarInsets(bool planned, int& top, int& bottom) {
    top = bottom = 0;
    if (Hooks().barInsets) Hooks().barInsets(planned, top, bottom);
}
bool loopEndRequested = false;
int requestedExitCode = 0;

void Warn(const char* text, const char* caption = "ERROR") {
    ShowMessage(text, caption, MessageIcon::Warning);
}

void ShutdownMessage(const char* text) {
    ShowMessage(text, "SHUTDOWN ERROR", MessageIcon::Information);
}

std::string DisplayName(const char* id) {
    return LessonDisplayName(id);
}

void SetMainTitleNow() {
    if (Hooks().setMainTitle)
        Hooks().setMainTitle();
    else if (mainWindow)
        mainWindow->SetTitle(lessonTitle);
}

// GL 3's rasteriser discard, for the timer's draws (checked per context).
bool canDiscard = false;

UnseenDraw unseenDraw = UnseenDraw::AsTheLessonSays;

// A timer draw is never on screen: the next idle pass draws and swaps again.
// The lesson's tick and draw still run (some animate per drawn frame, and
// X4's tick draws a frame of its own), but what they draw is thrown away
// before the rasteriser, which would cost as much as a shown frame. A lesson
// whose draw only advances its own variables draws without its GL calls
// (recorder's dropping): no vertex is sent, nothing is transformed.
void TickAndDrawCurrentLessonUnseen() {
    if (unseenDraw == UnseenDraw::None) {
        TickCurrentLesson();
        return;
    }
    const LessonEntry* lesson = CurrentLesson();
    const bool drop =
        unseenDraw == UnseenDraw::AsTheLessonSays && lesson && lesson->drawAdvancesStateOnly;
    if (canDiscard) glEnable(GL_RASTERIZER_DISCARD);
    if (drop) gltrace::SetDropping(true);
    TickCurrentLesson();
    DrawCurrentLesson();
    if (drop) gltrace::SetDropping(false);
    if (canDiscard) glDisable(GL_RASTERIZER_DISCARD);
}

// Frame statistics for --bench-frames. The frame time comes from a pass of
// its own with nothing measured inside it; the lesson/host split from a second
// pass that finishes the GL work after every lesson operation (which costs
// time of its own), as shares applied to the first pass's median frame.
struct FrameStats {
    std::vector<double> frameMs;                         // the frame a user gets
    std::vector<double> splitFrameMs, lessonMs, swapMs;  // the split pass
    // A multisampled window's swap resolves the samples: what the lesson's
    // pixel format costs, booked as the lesson's.
    bool swapIsLessons = false;
    // A drawn frame's time: the timing pass first, then the split pass.
    void Add(double ms, int framesDrawn, int framesAPass, uint64_t swapNs) {
        if (framesDrawn <= framesAPass) {
            frameMs.push_back(ms);
            // The split pass starts clean: nothing booked before it counts.
            if (framesDrawn == framesAPass) MeasureLessonTime(true);
        } else {
            splitFrameMs.push_back(ms);
            const double swap = swapNs / 1e6;
            lessonMs.push_back(TakeLessonTimeNs() / 1e6 + (swapIsLessons ? swap : 0));
            swapMs.push_back(swapIsLessons ? 0 : swap);
        }
    }
    static double Sum(const std::vector<double>& v) {
        double total = 0;
        for (double x : v) total += x;
        return total;
    }
    // The median frame of the timing pass and its parts, which add up to it
    // (the window's sizes in the report are kept).
    FrameReport Split() const {
        FrameReport r = lastReport;
        r.frames = static_cast<int>(frameMs.size());
        if (frameMs.empty()) return r;
        const double splitTotal = Sum(splitFrameMs);
        auto share = [&](const std::vector<double>& part) {
            return splitTotal > 0 ? std::clamp(Sum(part) / splitTotal, 0.0, 1.0) : 0.0;
        };
        r.frameMs = shell::Median(frameMs);
        r.lessonMs = r.frameMs * share(lessonMs);
        r.hostMs = r.frameMs - r.lessonMs;
        r.swapMs = std::min(r.hostMs, r.frameMs * share(swapMs));
        return r;
    }
    void Print() const {
        if (frameMs.empty()) return;
        lastReport = Split();
        const FrameReport& r = lastReport;
        std::printf(
            "lesson %s: %zu frames, median frame %.4f ms, lesson draw %.4f ms, host %.4f ms "
            "(%.1f%%; of it the buffer swap %.4f ms); split from %zu more frames with the GL "
            "work finished after each lesson operation (median frame %.4f ms)\n",
            currentLessonId, frameMs.size(), r.frameMs, r.lessonMs, r.hostMs,
            r.frameMs > 0 ? 100.0 * r.hostMs / r.frameMs : 0.0, r.swapMs, splitFrameMs.size(),
            shell::Median(splitFrameMs));
        std::fflush(stdout);
    }
    void Summarise(FrameFigures& out) const {
        out = {};
        out.frames = static_cast<int>(frameMs.size());
        if (frameMs.empty()) return;
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        size_t rank = static_cast<size_t>(0.95 * static_cast<double>(sorted.size()) + 0.999999);
        out.p95Ms = sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
        lastReport = Split();
        out.medianMs = lastReport.frameMs;
        out.lessonMs = lastReport.lessonMs;
        out.hostMs = lastReport.hostMs;
    }
};

// The lesson's view alone, and the whole window with its bars, as asked;
// false (and said) unless every file asked for was written whole.
bool WriteScreenshot(const RunOptions& options) {
    bool written = true;
    if (!options.screenshot.empty())
        written =
            shell::WriteScreenshot(options.screenshot, viewWidth, viewHeight, 0, viewBottomInset);
    if (!options.screenshotWindow.empty())
        written = shell::WriteScreenshot(options.screenshotWindow, mainWindow->ClientWidth(),
                                         mainWindow->ClientHeight(), 0, 0) &&
                  written;
    return written;
}

}  // namespace

void StartLessonTimer() {
    if (!platform::SetTimer(mainWindow, kLessonTimerId, kLessonTimerPeriodMs)) {
        ShowMessage("Could not SetTimer()!", "Error", MessageIcon::Warning);
        return;
    }
    // A running timer is play, whoever started it: Play's check and the next
    // Ctrl+P then agree with the picture.
    if (!animationRunning) platform::ui::Refresh();
    animationRunning = 1;
}

void SetUnseenDraw(UnseenDraw how) {
    unseenDraw = how;
}

const FrameReport& LastFrameReport() {
    return lastReport;
}

HostHooks& Hooks() {
    static HostHooks hooks;
    return hooks;
}

void EndMainLoop(int exitCode) {
    loopEndRequested = true;
    requestedExitCode = exitCode;
}

void ResetSharedGLState() {
    projectionFovY = 45.0f;
    projectionNear = 0.1f;
    orthoProjection = 0;
    projectionFar = 100.0f;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    const GLenum disabled[] = {GL_LIGHTING,       GL_FOG,           GL_LIGHT1,
                               GL_LIGHT0,         GL_TEXTURE_2D,    GL_BLEND,
                               GL_DEPTH_TEST,     GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                               GL_COLOR_MATERIAL, GL_CULL_FACE};
    for (GLenum cap : disabled) glDisable(cap);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

int ViewTop() {
    return viewTopInset;
}
int ViewBottom() {
    return viewBottomInset;
}

void LayoutClient(int clientWidth, int clientHeight) {
    platform::ui::Refresh();
    BarInsets(false, viewTopInset, viewBottomInset);
    // A window too small for its bars keeps a view of one row.
    int height = std::max(1, clientHeight - viewTopInset - viewBottomInset);
    ResizeView(std::max(0, clientWidth), height);
}

void RelayoutView() {
    if (mainWindow) LayoutClient(mainWindow->ClientWidth(), mainWindow->ClientHeight());
}

void ResizeView(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, viewBottomInset, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (orthoProjection)
        glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    else
        gluPerspective(projectionFovY, static_cast<double>(width) / static_cast<double>(height),
                       projectionNear, projectionFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (Hooks().layoutBars) Hooks().layoutBars(width, height);
    viewWidth = width;
    viewHeight = height;
    if (!fullScreenMode) {
        windowedViewWidth = width;
        windowedViewHeight = height;
    }
}

void CloseMainWindow() {
    if (fullScreenMode) {
        platform::RestoreDisplayMode();
        platform::ShowCursor(true);
    }
    if (renderingContext) {
        if (!platform::MakeCurrent(nullptr, nullptr))
            ShutdownMessage("Release Of DC And RC Failed.");
        if (!platform::DeleteGlContext(renderingContext))
            ShutdownMessage("Release Rendering Context Failed.");
        renderingContext = nullptr;
    }
    if (mainWindow) {
        if (Hooks().destroyBars) Hooks().destroyBars();
        if (!platform::DestroyAppWindow(mainWindow)) ShutdownMessage("Could Not Release hWnd.");
        mainWindow = nullptr;
    }
    if (windowClassRegistered) {
        windowClassRegistered = false;
        if (!platform::UnregisterWindowClass(kWindowClass))
            ShutdownMessage("Could Not Unregister Class.");
    }
    ResetSharedGLState();
}

int OpenMainWindow(const std::string& title, int width, int height, int bits, bool fullScreen) {
    fullScreenMode = fullScreen ? 1 : 0;
    if (!platform::RegisterWindowClass(kWindowClass, MainWindowProc)) {
        Warn("Failed To Register The Window Class.");
        return 0;
    }
    windowClassRegistered = true;
    pixelFormat.colorBits = bits;
    bool popup = false;
    if (fullScreenMode) {
        if (!platform::ChangeDisplayMode(width, height, bits)) {
            MessageAnswer answer = ShowMessage(
                "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
                "Mode Instead?",
                "Tavo GL", MessageIcon::Warning, MessageButtons::YesNo);
            if (answer == MessageAnswer::Yes) {
                fullScreenMode = 0;
            } else {
                ShowMessage("Program Will Now Close.", "ERROR", MessageIcon::Error);
                windowClassRegistered = false;
                platform::UnregisterWindowClass(kWindowClass);
                return 0;
            }
        } else {
            platform::ShowCursor(false);
            popup = true;
        }
    }
    // Each failure below releases the half-made window first, then says why.
    auto fail = [](const char* text) {
        CloseMainWindow();
        Warn(text);
        return 0;
    };
    const LessonEntry* lesson = CurrentLesson();
    pixelFormat.samples = lesson ? lesson->samples : 0;
    // A window opens tall enough for its bars and a view of the requested size.
    int top = 0, bottom = 0;
    if (!popup) BarInsets(true, top, bottom);
    mainWindow = platform::CreateAppWindow(kWindowClass, title, popup, 0, 0, width,
                                           height + top + bottom, pixelFormat);
    if (!mainWindow) return fail("Window Creation Error.");
    int format = platform::ChoosePixelFormat(mainWindow, pixelFormat);
    if (!format) return fail("Can't Find A Suitable PixelFormat.");
    if (!platform::SetPixelFormat(mainWindow, format)) return fail("Can't Set The PixelFormat.");
    renderingContext = platform::CreateGlContext(mainWindow);
    if (!renderingContext) return fail("Can't Create A GL Rendering Context.");
    if (!platform::MakeCurrent(mainWindow, renderingContext))
        return fail("Can't Activate The GL Rendering Context.");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    canDiscard = version && std::atoi(version) >= 3;
    mainWindow->Show();
    ResizeView(width, height);
    if (!InitCurrentLesson()) return fail("Initialization Failed.");
    NoteLessonStarted(Options().valueSettings);
    lessonTitle = DisplayName(currentLessonId);
    mainWindow->SetTitle(lessonTitle);
    if (Hooks().closeHelp) Hooks().closeHelp();
    if (Hooks().destroyBars) Hooks().destroyBars();
    if (Hooks().createBars) Hooks().createBars(*mainWindow);
    if (Hooks().showBars) Hooks().showBars();
    RelayoutView();
    StartLessonTimer();
    return 1;
}

int64_t MainWindowProc(platform::Window& window, const platform::Message& m) {
    switch (m.kind) {
        case MessageKind::Create:
            if (Hooks().createBars) Hooks().createBars(window);
            windowActive = 1;  // as an activation with a zero argument
            return 0;
        case MessageKind::Activate:
            windowActive = platform::HighWord(m.wParam) == 0 ? 1 : 0;
            return 0;
        case MessageKind::Size:
            LayoutClient(static_cast<int>(platform::LowWord(m.lParam)),
                         static_cast<int>(platform::HighWord(m.lParam)));
            return 0;
        case MessageKind::Close:
            platform::PostQuitMessage(0);
            return 0;
        case MessageKind::KeyDown:
            NoteKeyDown(m.wParam < 256 ? static_cast<int>(m.wParam) : -1);
            return 0;
        case MessageKind::KeyUp:
            NoteKeyUp(m.wParam < 256 ? static_cast<int>(m.wParam) : -1);
            return 0;
        case MessageKind::Command:
            if (Hooks().command)
                Hooks().command(window, static_cast<int>(platform::LowWord(m.wParam)));
            return platform::DefaultWindowProc(window, m);
        case MessageKind::SysCommand:
            if ((m.wParam & 0xFFF0) == platform::kSysCommandScreenSave ||
                (m.wParam & 0xFFF0) == platform::kSysCommandMonitorPower)
                return 0;
            return platform::DefaultWindowProc(window, m);
        case MessageKind::Timer:
            if (m.wParam == kLessonTimerId) TickAndDrawCurrentLessonUnseen();
            return platform::DefaultWindowProc(window, m);
        case MessageKind::MouseMove: {
            int x = platform::SignedLowWord(m.lParam), y = platform::SignedHighWord(m.lParam);
            window.ClientToScreen(x, y);
            mouseX = x;
            mouseY = y;
            leftButtonDown = (m.wParam & platform::kMouseLeftBit) ? 1 : 0;
            rightButtonDown = (m.wParam & platform::kMouseRightBit) ? 1 : 0;
            return platform::DefaultWindowProc(window, m);
        }
        case MessageKind::LeftButtonDown: {
            int x = platform::SignedLowWord(m.lParam), y = platform::SignedHighWord(m.lParam);
            window.ClientToScreen(x, y);
            mouseX = x;
            mouseY = y;
            MouseCurrentLesson(mouseX, mouseY);
            leftButtonDown = 1;
            return platform::DefaultWindowProc(window, m);
        }
        case MessageKind::LeftButtonUp:
            leftButtonDown = 0;
            return platform::DefaultWindowProc(window, m);
        case MessageKind::RightButtonDown:
            rightButtonDown = 1;
            return platform::DefaultWindowProc(window, m);
        case MessageKind::RightButtonUp:
            rightButtonDown = 0;
            return platform::DefaultWindowProc(window, m);
        default:
            return platform::DefaultWindowProc(window, m);
    }
}

std::span<const platform::KeyBinding> FrameKeyBindings() {
    namespace mod = platform::mod;
    // In this order: the first combination held wins. F1 works with or without Ctrl.
    static constexpr platform::KeyBinding kBindings[] = {
        {platform::vk::Return, mod::Ctrl, kFrameFullScreen},
        {'L', mod::Ctrl, kFrameSelectLesson},
        {'P', mod::Ctrl, kFramePlayStop},
        {platform::vk::F1, mod::Any, kFrameHelp},
        {platform::vk::F1 + 8, mod::None, kFrameValues},
        {platform::vk::F12, mod::Any, kFrameInspect},
    };
    return kBindings;
}

void ProcessFrameCommands() {
    using platform::vk::F1;
    using platform::vk::Return;
    const int command = platform::FirstBoundCommand(
        FrameKeyBindings(), [](int key) { return keyState[key] != 0; },
        ctrlHeld ? platform::mod::Ctrl : platform::mod::None);
    // Re-created windows would free what the running lesson operation still uses.
    const bool releasesWindow = command == kFrameFullScreen || command == kFrameSelectLesson;
    if (releasesWindow && InsideLessonOperation()) return;
    if (command == kFrameFullScreen) {
        keyState[Return] = 0;
        ctrlHeld = 0;
        CloseMainWindow();
        fullScreenMode = fullScreenMode ? 0 : 1;
        if (!OpenMainWindow(lessonTitle, windowedViewWidth, windowedViewHeight, 32, fullScreenMode))
            EndMainLoop(1);
    } else if (command == kFrameSelectLesson) {
        if (Hooks().selectLesson && mainWindow) {
            Hooks().selectLesson(*mainWindow);
        } else {
            keyState['L'] = 0;
            ctrlHeld = 0;
        }
    } else if (command == kFramePlayStop) {
        keyState['P'] = 0;
        ctrlHeld = 0;
        SetAnimationRunning(!animationRunning);
    } else if (command == kFrameValues) {
        keyState[platform::vk::F1 + 8] = 0;
        if (Hooks().showValues) Hooks().showValues();
    } else if (command == kFrameHelp) {
        keyState[F1] = 0;
        if (Hooks().showHelp && mainWindow) Hooks().showHelp(*mainWindow);
    } else if (command == kFrameInspect) {
        keyState[platform::vk::F12] = 0;
        OpenFrameInspector();
    } else if (!FrameInspectorOpen()) {
        // The inspected lesson stands still: its keys wait until the inspector closes.
        if (KeysCurrentLesson() && !animationRunning) TickCurrentLesson();
    }
    EndKeyPass();  // this pass has seen the keys that were tapped before it
}

void SetAnimationFlag(bool running) {
    platform::ui::Refresh();  // the bars show the play state
    animationRunning = running ? 1 : 0;
}

void SetAnimationRunning(bool running) {
    SetAnimationFlag(running);
    if (animationRunning)
        StartLessonTimer();
    else
        platform::KillTimer(mainWindow, kLessonTimerId);
}

void SwitchLesson(const std::string& chosenLine) {
    char oldId[3];
    std::memcpy(oldId, currentLessonId, sizeof oldId);
    char newId[3] = {0, 0, 0};
    std::strncpy(newId, chosenLine.c_str(), 2);
    KillCurrentLesson();
    CloseMainWindow();
    std::memcpy(currentLessonId, newId, sizeof newId);
    if (OpenMainWindow("GL Window", windowedViewWidth, windowedViewHeight, 32, fullScreenMode)) {
        lessonTitle = DisplayName(currentLessonId);
        SetMainTitleNow();
        WriteLastLesson();
        return;
    }
    ShowMessage("Lesson not Available at the Moment", "Sorry:", MessageIcon::Information);
    std::memcpy(currentLessonId, oldId, sizeof oldId);
    OpenMainWindow("GL Window", windowedViewWidth, windowedViewHeight, 32, fullScreenMode);
}

void FindDataDirectory() {
    shell::FindDataDirectory();
}

void PrepareHost() {
    startDirectory = platform::TruncateUtf8(platform::CurrentDirectory(), 260);
    BuildLessonCatalogue();
}

int RunMainLoop() {
    PrepareHost();
    return RunCurrentLesson(nullptr);
}

int RunCurrentLesson(FrameFigures* figures) {
    const RunOptions& options = Options();
    // A benchmark draws its frames twice: once for the time, once for the split.
    shell::RunLoop run(options, 2);
    FrameStats stats;
    MeasureLessonTime(false);
    lastReport = FrameReport{};

    loopEndRequested = false;
    requestedExitCode = 0;
    int exitCode = 0;
    if (!OpenMainWindow("GL Window", viewWidth, viewHeight, 32, fullScreenMode)) {
        exitCode = 1;  // nothing could be shown: not a success
    } else if (!run.OpenPreview()) {
        exitCode = 1;
    } else {
        GLint sampleBuffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        stats.swapIsLessons = sampleBuffers > 0;
        run.StartPass();
        for (;;) {
            platform::Message message;
            if (platform::PeekMessage(message)) {
                if (message.kind == MessageKind::Quit) {
                    exitCode = static_cast<int>(message.wParam);
                    break;
                }
                platform::DispatchMessage(message);
                if (loopEndRequested) {
                    exitCode = requestedExitCode;
                    break;
                }
                continue;
            }
            // Idle pass: draw, swap, then the host keys or the lesson's keys.
            platform::BeginFrame();
            bool endLoop = false, drew = false;
            uint64_t swapNs = 0;
            const bool lastPass = run.LastFrameNext();
            if ((windowActive && !DrawLessonPass(lastPass)) || keyState[platform::vk::Escape]) {
                endLoop = true;
            } else {
                bool last = false;
                if (windowActive) {
                    last = lastPass;
                    if (last && !InspectionOutputsWritten()) requestedExitCode = 1;
                    run.PrepareLastFrame(mainWindow);
                    if (run.Preview().IsOpen())
                        run.Preview().AddFrame(0, viewBottomInset, viewWidth, viewHeight);
                    if (Hooks().uiPass) Hooks().uiPass();
                    run.FrameDrawn();
                    drew = true;
                    // Asked for and not written: the run has not done its job.
                    if (last && options.WantsScreenshot() && mainWindow &&
                        !WriteScreenshot(options))
                        requestedExitCode = 1;
                }
                uint64_t swapStart = platform::PerformanceCounter();
                platform::SwapBuffers(mainWindow);
                swapNs = platform::PerformanceCounter() - swapStart;
                endLoop = last;
            }
            ProcessFrameCommands();
            if (options.benchFrames > 0) {
                const double frameMs = run.TakePassMs();
                if (drew) stats.Add(frameMs, run.FramesDrawn(), options.benchFrames, swapNs);
            }
            run.AdvanceClock();
            if (drew || !endLoop) platform::FrameShown();
            if (loopEndRequested) {
                exitCode = requestedExitCode;
                break;
            }
            if (endLoop) {
                exitCode = requestedExitCode;
                break;
            }
        }
        if (mainWindow) {
            lastReport.windowWidth = mainWindow->ClientWidth();
            lastReport.windowHeight = mainWindow->ClientHeight();
            lastReport.viewTop = viewTopInset;
            lastReport.viewHeight = viewHeight;
        }
        if (figures) KillCurrentLesson();  // as a switch to the next lesson does
        CloseMainWindow();
    }
    exitCode = run.Finish(exitCode);
    if (figures)
        stats.Summarise(*figures);
    else if (options.benchFrames > 0)
        stats.Print();
    MeasureLessonTime(false);
    return exitCode;
}

}  // namespace host
