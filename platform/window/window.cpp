#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "platform/input/key_bindings.h"
#include "platform/input/keys.h"
#include "platform/input/record_replay.h"
#include "platform/input/record_replay_internal.h"
#include "platform/ui/ui.h"
#include "platform/window/clock.h"
#include "platform/window/ending_signal.h"
#include "platform/window/frame_fence.h"
#include "platform/window/present_part.h"
#include "platform/window/window_internal.h"

namespace platform {

struct Window::Impl {
    std::string className;
    WindowProc proc = nullptr;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    bool popup = false;
    bool minimised = false;
    bool borderlessMaximised = false;
    int restoreX = 0, restoreY = 0, restoreWidth = 0, restoreHeight = 0;
    // Where the window was last while neither maximised nor full screen, and
    // whether it opens where a window of its class was before.
    int normalX = 0, normalY = 0, normalWidth = 0, normalHeight = 0;
    bool maximised = false, placeKept = false;
    PixelFormat format;
    int pixelFormatIndex = 0;
    SDL_Window* sdl = nullptr;
    uint64_t swaps = 0;
    // Part presentation: whole frames shown since the window last lost what
    // it showed, whether this frame draws all of it, and the part it asks for.
    int partOffered = -1;  // not asked yet
    uint64_t wholeShown = 0;
    bool frameWhole = false, partWanted = false;
    int partX = 0, partY = 0, partWidth = 0, partHeight = 0;
};

struct GlContext {
    SDL_GLContext sdl = nullptr;
    bool headless = false;
};

namespace {

bool partPresentationAllowed = true;

struct Timer {
    Window* window;
    unsigned id;
    unsigned period;
    uint64_t due;
    // Delivered since the queue last ran empty: a handler slower than the
    // period must not keep the idle pass (drawing, swapping) from its turn.
    bool awaitingIdle = false;
};

// The place of the last bordered window of a class: a window made again
// (another lesson, back from full screen) opens where the user left it.
struct KeptPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool maximised = false;
};

struct QueueState {
    Backend backend = Backend::Sdl;
    HeadlessFaults faults;
    bool videoStarted = false;
    std::map<std::string, WindowProc> classes;
    std::vector<Window*> windows;
    std::deque<Message> posted;
    std::vector<Timer> timers;
    bool quitPosted = false;
    int quitCode = 0;
    bool displayModePending = false;
    SDL_DisplayMode displayMode{};
    SdlEventFilter eventFilter = nullptr;
    void (*pendingWork)() = nullptr;
    void (*windowDestroyed)(Window*) = nullptr;
    // A recorded run reads the desktop's events once between two idle passes,
    // so its timers fall after that input, as they do when it is played back.
    bool idleSincePump = true;
    std::map<std::string, KeptPlace> places;  // by class
};

QueueState& Q() {
    static QueueState state;
    return state;
}

bool Sdl() {
    return Q().backend == Backend::Sdl;
}

bool Alive(const Window* w) {
    const auto& ws = Q().windows;
    return w && std::find(ws.begin(), ws.end(), w) != ws.end();
}

bool StartVideo() {
    if (Q().videoStarted) return true;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With no display the off-screen driver is the one there: asking the
    // others first only prints their complaints.
    if (!DisplayAvailable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    WatchEndingSignals();
    Q().videoStarted = true;
    // Held for the whole run: SDL unloads the GL library with the last GL
    // window and loads it again with the next, and every such load leaves
    // about 1 MiB in the driver when the window has a multisample format.
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

Window* FromSdlId(Uint32 id) {
    for (Window* w : Q().windows)
        if (w->impl()->sdl && SDL_GetWindowID(w->impl()->sdl) == id) return w;
    return Q().windows.empty() ? nullptr : Q().windows.back();
}

uint64_t MouseBits(Uint32 state) {
    uint64_t bits = 0;
    if (state & SDL_BUTTON_LMASK) bits |= kMouseLeftBit;
    if (state & SDL_BUTTON_RMASK) bits |= kMouseRightBit;
    return bits;
}

// Alt held (or F10, or Alt itself) makes a key a system key, as the
// lessons' key handling expects: such keys never reach keyState.
constexpr int64_t kAltContextBit = int64_t(1) << 29;

void ConvertKey(const SDL_KeyboardEvent& key, bool down) {
    Window* w = FromSdlId(key.windowID);
    if (!w) return;
    int code = VirtualKeyFromScancode(key.keysym.scancode);
    if (code == 0) return;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0 || code == vk::Menu;
    bool system = alt || code == vk::F10;
    MessageKind kind = down ? (system ? MessageKind::SysKeyDown : MessageKind::KeyDown)
                            : (system ? MessageKind::SysKeyUp : MessageKind::KeyUp);
    unsigned held = alt ? mod::Alt : mod::None;
    if (key.keysym.mod & KMOD_CTRL) held |= mod::Ctrl;
    if (key.keysym.mod & KMOD_SHIFT) held |= mod::Shift;
    Q().posted.push_back({w, kind, static_cast<uint64_t>(code), KeyMessageParam(held)});
}

void RememberNormalPlace(Window::Impl& impl) {
    if (!impl.sdl || impl.popup || impl.borderlessMaximised) return;
    if (SDL_GetWindowFlags(impl.sdl) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(impl.sdl, &impl.normalX, &impl.normalY);
    SDL_GetWindowSize(impl.sdl, &impl.normalWidth, &impl.normalHeight);
}

void ConvertWindowEvent(const SDL_WindowEvent& e) {
    Window* w = FromSdlId(e.windowID);
    if (!w) return;
    Window::Impl* impl = w->impl();
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Q().posted.push_back({w, MessageKind::Close});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberNormalPlace(*impl);
            impl->wholeShown = 0;
            if (e.data1 != impl->width || e.data2 != impl->height) {
                impl->width = e.data1;
                impl->height = e.data2;
                Q().posted.push_back({w, MessageKind::Size, 0, MakeParam(e.data1, e.data2)});
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
            impl->wholeShown = 0;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            impl->wholeShown = 0;
            Q().posted.push_back({w, MessageKind::Paint});
            break;
        case SDL_WINDOWEVENT_MOVED:
            impl->x = e.data1;
            impl->y = e.data2;
            RememberNormalPlace(*impl);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            impl->maximised = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            impl->minimised = true;
            Q().posted.push_back(
                {w, MessageKind::Activate, static_cast<uint64_t>(MakeParam(0, 1))});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            impl->maximised = false;
            RememberNormalPlace(*impl);
            impl->wholeShown = 0;
            [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            impl->minimised = false;
            Q().posted.push_back(
                {w, MessageKind::Activate, static_cast<uint64_t>(MakeParam(1, 0))});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Q().posted.push_back(
                {w, MessageKind::Activate, static_cast<uint64_t>(MakeParam(0, impl->minimised))});
            break;
        default:
            break;
    }
}

// A replay takes its input from the recording alone; only the desktop's
// request to end (or a signal) still gets through.
void DropSdlInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) {
            if (!Q().windows.empty())
                Q().posted.push_back({Q().windows.front(), MessageKind::Close});
            else
                PostQuitMessage(0);
        }
}

void PumpSdlEvents() {
    if (!Sdl() || !Q().videoStarted) return;
    if (ReplayingInput()) return DropSdlInput();
    if (RecordingInput()) {
        if (!Q().idleSincePump) return;
        Q().idleSincePump = false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (Q().eventFilter && Q().eventFilter(&e)) continue;
        switch (e.type) {
            case SDL_KEYDOWN:
                ConvertKey(e.key, true);
                break;
            case SDL_KEYUP:
                ConvertKey(e.key, false);
                break;
            case SDL_MOUSEMOTION:
                if (Window* w = FromSdlId(e.motion.windowID))
                    Q().posted.push_back({w, MessageKind::MouseMove, MouseBits(e.motion.state),
                                          MakeParam(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                Window* w = FromSdlId(e.button.windowID);
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                MessageKind kind;
                if (e.button.button == SDL_BUTTON_LEFT)
                    kind = down ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp;
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    kind = down ? MessageKind::RightButtonDown : MessageKind::RightButtonUp;
                else
                    break;
                if (w)
                    Q().posted.push_back({w, kind, MouseBits(SDL_GetMouseState(nullptr, nullptr)),
                                          MakeParam(e.button.x, e.button.y)});
                break;
            }
            case SDL_WINDOWEVENT:
                ConvertWindowEvent(e.window);
                break;
            case SDL_QUIT:
                // The desktop (or a signal) asks the program to end: as closing the window.
                if (!Q().windows.empty())
                    Q().posted.push_back({Q().windows.front(), MessageKind::Close});
                else
                    PostQuitMessage(0);
                break;
            default:
                break;
        }
    }
}

void ForgetWindow(Window* w) {
    auto& q = Q();
    q.windows.erase(std::remove(q.windows.begin(), q.windows.end(), w), q.windows.end());
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                  [w](const Message& m) { return m.window == w; }),
                   q.posted.end());
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(),
                                  [w](const Timer& t) { return t.window == w; }),
                   q.timers.end());
}

}  // namespace

// --- back end and faults ---------------------------------------------------

void UseBackend(Backend backend) {
    Q().backend = backend;
}
Backend CurrentBackend() {
    return Q().backend;
}

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}
HeadlessFaults& Faults() {
    return Q().faults;
}

// --- Window ------------------------------------------------------------------

Window::~Window() {
    delete impl_;
}

void Window::SetTitle(const std::string& title) {
    impl_->title = title;
    if (impl_->sdl) SDL_SetWindowTitle(impl_->sdl, title.c_str());
}
std::string Window::Title() const {
    return impl_->title;
}

void Window::Show() {
    if (impl_->sdl) {
        if (impl_->popup) {
            if (Q().displayModePending) SDL_SetWindowDisplayMode(impl_->sdl, &Q().displayMode);
            SDL_SetWindowFullscreen(impl_->sdl, SDL_WINDOW_FULLSCREEN);
        }
        SDL_ShowWindow(impl_->sdl);
        if (impl_->placeKept) {
            // A window manager may have placed it by its own rule.
            SDL_SetWindowPosition(impl_->sdl, impl_->normalX, impl_->normalY);
            if (impl_->maximised) SDL_MaximizeWindow(impl_->sdl);
        }
        SDL_RaiseWindow(impl_->sdl);
        SDL_SetWindowInputFocus(impl_->sdl);
        int w = impl_->width, h = impl_->height;
        SDL_GetWindowSize(impl_->sdl, &w, &h);
        impl_->width = w;
        impl_->height = h;
    }
    // Showing a window reports its client size and activation right away.
    SendMessage(this, MessageKind::Size, 0, MakeParam(impl_->width, impl_->height));
    SendMessage(this, MessageKind::Activate, static_cast<uint64_t>(MakeParam(1, 0)));
}

int Window::ClientWidth() const {
    return impl_->width;
}
int Window::ClientHeight() const {
    return impl_->height;
}

void Window::ClientToScreen(int& x, int& y) const {
    int wx = impl_->x, wy = impl_->y;
    if (impl_->sdl) SDL_GetWindowPosition(impl_->sdl, &wx, &wy);
    x += wx;
    y += wy;
}

void Window::SetPosition(int x, int y) {
    impl_->x = x;
    impl_->y = y;
    if (impl_->sdl) SDL_SetWindowPosition(impl_->sdl, x, y);
}

bool Window::IsFullScreen() const {
    return impl_->popup;
}

void Window::SetBorderlessMaximised(bool on) {
    if (on == impl_->borderlessMaximised) return;
    impl_->borderlessMaximised = on;
    if (!impl_->sdl) return;
    // By hand rather than through the window manager: the same with or without one.
    if (on) {
        SDL_GetWindowPosition(impl_->sdl, &impl_->restoreX, &impl_->restoreY);
        SDL_GetWindowSize(impl_->sdl, &impl_->restoreWidth, &impl_->restoreHeight);
        SDL_Rect bounds{0, 0, impl_->restoreWidth, impl_->restoreHeight};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(impl_->sdl)), &bounds);
        SDL_SetWindowBordered(impl_->sdl, SDL_FALSE);
        SDL_SetWindowPosition(impl_->sdl, bounds.x, bounds.y);
        SDL_SetWindowSize(impl_->sdl, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(impl_->sdl, SDL_TRUE);
        SDL_SetWindowSize(impl_->sdl, impl_->restoreWidth, impl_->restoreHeight);
        SDL_SetWindowPosition(impl_->sdl, impl_->restoreX, impl_->restoreY);
    }
    SDL_RaiseWindow(impl_->sdl);
}

bool Window::IsBorderlessMaximised() const {
    return impl_->borderlessMaximised;
}
uint64_t Window::SwapCount() const {
    return impl_->swaps;
}
void* NativeWindow(const Window& window) {
    return window.impl()->sdl;
}

// --- classes and windows -----------------------------------------------------

bool RegisterWindowClass(const std::string& className, WindowProc proc) {
    if (Sdl() ? !StartVideo() : Q().faults.registerClass) return false;
    if (!proc || Q().classes.count(className)) return false;
    Q().classes[className] = proc;
    return true;
}

bool UnregisterWindowClass(const std::string& className) {
    auto it = Q().classes.find(className);
    if (it == Q().classes.end()) return false;
    for (Window* w : Q().windows)
        if (w->impl()->className == className) return false;
    Q().classes.erase(it);
    return true;
}

Window* CreateAppWindow(const std::string& className, const std::string& title, bool popup, int x,
                        int y, int width, int height, const PixelFormat& format) {
    auto cls = Q().classes.find(className);
    if (cls == Q().classes.end()) return nullptr;
    auto* impl = new Window::Impl;
    impl->className = className;
    impl->proc = cls->second;
    impl->title = title;
    impl->x = x;
    impl->y = y;
    impl->width = width;
    impl->height = height;
    impl->popup = popup;
    impl->format = format;
    if (Sdl()) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, std::max(16, format.depthBits));
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, std::max(8, format.stencilBits));
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        if (format.samples > 0) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, format.samples);
        }
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
        flags |= popup ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
        int atX = popup ? 0 : SDL_WINDOWPOS_CENTERED, atY = atX;
        auto kept = Q().places.find(className);
        if (!popup && kept != Q().places.end()) {
            const KeptPlace& place = kept->second;
            impl->placeKept = true;
            impl->normalX = atX = place.x;
            impl->normalY = atY = place.y;
            impl->normalWidth = width = place.width;
            impl->normalHeight = height = place.height;
            impl->width = width;
            impl->height = height;
            impl->maximised = place.maximised;
        }
        auto create = [&] {
            return SDL_CreateWindow(title.c_str(), atX, atY, width, height, flags);
        };
        impl->sdl = create();
        if (!impl->sdl && format.samples > 0) {
            // No multisample format on this display: the window without one.
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
            impl->sdl = create();
        }
        if (!impl->sdl) {
            delete impl;
            return nullptr;
        }
        SDL_GetWindowPosition(impl->sdl, &impl->x, &impl->y);
        if (!impl->placeKept) RememberNormalPlace(*impl);
    } else if (Q().faults.createWindow) {
        delete impl;
        return nullptr;
    }
    auto* window = new Window(impl);
    Q().windows.push_back(window);
    SendMessage(window, MessageKind::Create);
    return window;
}

bool DestroyAppWindow(Window* window) {
    if (!Alive(window)) return false;
    if (Q().windowDestroyed) Q().windowDestroyed(window);
    Window::Impl& impl = *window->impl();
    RememberNormalPlace(impl);
    if (impl.sdl && !impl.popup && impl.normalWidth > 0 && impl.normalHeight > 0) {
        // A window manager puts a new window's frame where it is asked to:
        // kept is the frame's corner, so the client comes back where it was.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(impl.sdl, &top, &left, &bottom, &right) != 0) top = left = 0;
        Q().places[impl.className] = {impl.normalX - left, impl.normalY - top, impl.normalWidth,
                                      impl.normalHeight, impl.maximised};
    }
    ForgetWindow(window);
    if (window->impl()->sdl) SDL_DestroyWindow(window->impl()->sdl);
    delete window;
    return true;
}

Window* FirstWindow() {
    return Q().windows.empty() ? nullptr : Q().windows.front();
}

void ResizeForReplay(Window* window, int width, int height) {
    if (!Alive(window)) return;
    Window::Impl* impl = window->impl();
    impl->width = width;
    impl->height = height;
    if (impl->sdl) SDL_SetWindowSize(impl->sdl, width, height);
}

void* NativeMainWindow() {
    return Q().windows.empty() ? nullptr : Q().windows.back()->impl()->sdl;
}

// --- rendering context -------------------------------------------------------

int ChoosePixelFormat(Window* window, const PixelFormat&) {
    if (!Alive(window)) return 0;
    if (!Sdl() && Q().faults.choosePixelFormat) return 0;
    return 1;  // the window was created with the format
}

bool SetPixelFormat(Window* window, int formatIndex) {
    if (!Alive(window) || formatIndex <= 0) return false;
    if (!Sdl() && Q().faults.setPixelFormat) return false;
    window->impl()->pixelFormatIndex = formatIndex;
    return true;
}

GlContext* CreateGlContext(Window* window) {
    if (!Alive(window) || window->impl()->pixelFormatIndex == 0) return nullptr;
    if (!Sdl()) return Q().faults.createContext ? nullptr : new GlContext{nullptr, true};
    SDL_GLContext ctx = SDL_GL_CreateContext(window->impl()->sdl);
    if (!ctx) return nullptr;
    return new GlContext{ctx, false};
}

bool MakeCurrent(Window* window, GlContext* context) {
    if (!Sdl()) return !(context && Q().faults.makeCurrent);
    if (!context) {
        SDL_Window* any =
            Alive(window) ? window->impl()->sdl : static_cast<SDL_Window*>(NativeMainWindow());
        return SDL_GL_MakeCurrent(any, nullptr) == 0;
    }
    if (!Alive(window) || SDL_GL_MakeCurrent(window->impl()->sdl, context->sdl) != 0) return false;
    SDL_GL_SetSwapInterval(0);  // draw as fast as possible, no wait for retrace
    return true;
}

bool DeleteGlContext(GlContext* context) {
    if (!context) return false;
    if (context->sdl) {
        ForgetFrameFence(context->sdl);
        SDL_GL_DeleteContext(context->sdl);
    }
    delete context;
    return true;
}

bool SwapBuffers(Window* window) {
    if (!Alive(window)) return false;
    Window::Impl& w = *window->impl();
    // A frame may present part of itself only over a whole one.
    bool part = w.partWanted && WholeFramesShown(window) > 0;
    if (part) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(w.sdl, &width, &height);
        const int fromBottom = height - w.partY - w.partHeight;
        part = w.partX >= 0 && fromBottom >= 0 && w.partX + w.partWidth <= width &&
               fromBottom + w.partHeight <= height &&
               detail::PresentPart(w.sdl, w.partX, fromBottom, w.partWidth, w.partHeight);
    }
    if (!part) {
        if (w.sdl) SDL_GL_SwapWindow(w.sdl);
        w.wholeShown = w.frameWhole ? w.wholeShown + 1 : 0;
    }
    if (w.sdl) FencePresentedFrame();
    w.frameWhole = w.partWanted = false;
    ++w.swaps;
    return true;
}

uint64_t WholeFramesShown(Window* window) {
    if (!Alive(window) || !window->impl()->sdl) return 0;
    Window::Impl& w = *window->impl();
    if (w.partOffered < 0) {
        if (!SDL_GL_GetCurrentContext() || SDL_GL_GetCurrentWindow() != w.sdl) return 0;
        w.partOffered = detail::PartPresentationOffered(w.sdl);
    }
    return w.partOffered && partPresentationAllowed ? w.wholeShown : 0;
}

void MarkFrameWhole(Window* window) {
    if (Alive(window)) window->impl()->frameWhole = true;
}

void PresentPartNext(Window* window, int x, int y, int width, int height) {
    if (!Alive(window)) return;
    Window::Impl& w = *window->impl();
    w.partWanted = width > 0 && height > 0;
    w.partX = x, w.partY = y, w.partWidth = width, w.partHeight = height;
}

void ShowWholeNext(Window* window) {
    if (Alive(window)) window->impl()->wholeShown = 0;
}

void AllowPartPresentation(bool allowed) {
    partPresentationAllowed = allowed;
}

void* GetGlProcAddress(const char* name) {
    if (!Sdl() || !Q().videoStarted) return nullptr;
    return SDL_GL_GetProcAddress(name);
}

bool HasGlExtension(const char* name) {
    if (!Sdl() || !Q().videoStarted || !SDL_GL_GetCurrentContext()) return false;
    return SDL_GL_ExtensionSupported(name) == SDL_TRUE;
}

// --- message queue -----------------------------------------------------------

bool PeekMessage(Message& out) {
    if (Q().pendingWork) Q().pendingWork();
    PumpSdlEvents();
    auto& q = Q();
    // Recorded input joins the queue once what the program posted is taken.
    while (q.posted.empty() && ReplayingInput() && !q.windows.empty()) {
        Message replayed;
        ReplayStep step = NextReplayStep(q.windows.front(), replayed);
        if (step == ReplayStep::Nothing) break;
        if (step == ReplayStep::Message) q.posted.push_back(replayed);
    }
    if (!q.posted.empty()) {
        out = q.posted.front();
        q.posted.pop_front();
        NoteTakenMessage(out, FirstWindow());
        return true;
    }
    if (q.quitPosted) {
        q.quitPosted = false;
        out = {nullptr, MessageKind::Quit, static_cast<uint64_t>(q.quitCode), 0};
        return true;
    }
    uint64_t now = TickCountMs();
    Timer* next = nullptr;
    for (Timer& t : q.timers)
        if (!t.awaitingIdle && t.due <= now && (!next || t.due < next->due)) next = &t;
    if (next) {
        next->due = now + next->period;
        next->awaitingIdle = true;
        out = {next->window, MessageKind::Timer, next->id, 0};
        return true;
    }
    for (Timer& t : q.timers) t.awaitingIdle = false;
    q.idleSincePump = true;
    return false;
}

int64_t DispatchMessage(const Message& message) {
    if (!Alive(message.window)) return 0;
    // A command may change what the bars show: they are built again.
    if (message.kind == MessageKind::Command) ui::Refresh();
    return message.window->impl()->proc(*message.window, message);
}

int64_t SendMessage(Window* window, MessageKind kind, uint64_t wParam, int64_t lParam) {
    return DispatchMessage({window, kind, wParam, lParam});
}

void PostMessage(Window* window, MessageKind kind, uint64_t wParam, int64_t lParam) {
    if (Alive(window)) Q().posted.push_back({window, kind, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
    Q().quitPosted = true;
    Q().quitCode = exitCode;
}

int64_t DefaultWindowProc(Window& window, const Message& message) {
    constexpr uint64_t kSysCommandClose = 0xF060;
    switch (message.kind) {
        case MessageKind::SysKeyDown:
            if (message.wParam == static_cast<uint64_t>(vk::F4) &&
                (message.lParam & kAltContextBit))
                return SendMessage(&window, MessageKind::SysCommand, kSysCommandClose);
            return 0;
        case MessageKind::SysCommand:
            if ((message.wParam & 0xFFF0) == kSysCommandClose)
                return SendMessage(&window, MessageKind::Close);
            return 0;
        default:
            return 0;
    }
}

bool SetTimer(Window* window, unsigned id, unsigned periodMs) {
    if (!Alive(window) || (!Sdl() && Q().faults.setTimer)) return false;
    uint64_t due = TickCountMs() + periodMs;
    for (Timer& t : Q().timers)
        if (t.window == window && t.id == id) {
            t.period = periodMs;
            t.due = due;
            return true;
        }
    Q().timers.push_back({window, id, periodMs, due});
    return true;
}

bool KillTimer(Window* window, unsigned id) {
    auto& ts = Q().timers;
    auto it = std::find_if(ts.begin(), ts.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == ts.end()) return false;
    ts.erase(it);
    return true;
}

// --- display modes -----------------------------------------------------------

bool ChangeDisplayMode(int width, int height, int bitsPerPixel) {
    if (!Sdl()) {
        if (Q().faults.displayMode) return false;
        Q().displayModePending = true;
        return true;
    }
    if (!StartVideo()) return false;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        int bpp = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        // 32-bit modes are reported as 24 bits of colour.
        bool depthFits = bitsPerPixel >= 24 ? bpp >= 24 : bpp == bitsPerPixel;
        if (mode.w == width && mode.h == height && depthFits) {
            Q().displayMode = mode;
            Q().displayModePending = true;
            return true;
        }
    }
    return false;
}

void RestoreDisplayMode() {
    Q().displayModePending = false;
}

void ShowCursor(bool show) {
    if (Sdl() && Q().videoStarted) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetSdlEventFilter(SdlEventFilter filter) {
    Q().eventFilter = filter;
}
void SetPendingWorkHook(void (*hook)()) {
    Q().pendingWork = hook;
}
void SetWindowDestroyHook(void (*hook)(Window* window)) {
    Q().windowDestroyed = hook;
}

void ShutdownWindows() {
    auto& q = Q();
    while (!q.windows.empty()) DestroyAppWindow(q.windows.back());
    q.classes.clear();
    q.posted.clear();
    q.timers.clear();
    q.quitPosted = false;
    q.displayModePending = false;
    q.places.clear();
}

}  // namespace platform
