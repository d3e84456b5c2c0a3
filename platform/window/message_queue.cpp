// The message queue and timers: SDL events become Messages, posted and
// recorded input come first, then a posted quit, then at most one due timer.
#include <SDL.h>

#include <algorithm>

#include "platform/input/keys.h"
#include "platform/window/clock.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_state.h"

namespace platform {

using namespace detail;

namespace {

// The Alt bit is the one window procedures test for system keys: Alt held
// (or F10, or Alt itself) makes a key a system key, as the lessons' key
// handling expects, and such keys never reach keyState.
constexpr int64_t kAltBit = int64_t(1) << 29;
// Ctrl and Shift sit above the low 32 bits, so they cannot collide with the Alt bit or anything
// else kept in that half.
constexpr int64_t kCtrlBit = int64_t(1) << 32;
constexpr int64_t kShiftBit = int64_t(1) << 33;

bool Replaying() {
    return Q().recordedInput && Q().recordedInput->Replaying();
}
bool Recording() {
    return Q().recordedInput && Q().recordedInput->Recording();
}

// An ID that matches no listed window falls back to the last one in the list, so its input is
// still delivered; null comes back only when there are no windows.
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

// Queues one key message, with the virtual key in wParam and the held modifiers in lParam. Alt+F4
// going down becomes SysKeyDown with the Alt bit, which DefaultWindowProc turns into a close; F10
// alone is a SysKeyDown without that bit. Keys with no virtual code are dropped.
void ConvertKey(const SDL_KeyboardEvent& key, bool down) {
    Window* w = FromSdlId(key.windowID);
    if (!w) return;
    int code = VirtualKeyFromScancode(key.keysym.scancode);
    if (code == 0) return;
    // The Alt key itself is tested as well, since the modifier state may no longer show Alt when
    // the key is released.
    bool alt = (key.keysym.mod & KMOD_ALT) != 0 || code == vk::Menu;
    bool system = alt || code == vk::F10;
    MessageKind kind = down ? (system ? MessageKind::SysKeyDown : MessageKind::KeyDown)
                            : (system ? MessageKind::SysKeyUp : MessageKind::KeyUp);
    unsigned held = alt ? mod::Alt : mod::None;
    if (key.keysym.mod & KMOD_CTRL) held |= mod::Ctrl;
    if (key.keysym.mod & KMOD_SHIFT) held |= mod::Shift;
    Q().posted.push_back({w, kind, static_cast<uint64_t>(code), KeyMessageParam(held)});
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
            // After a size change the window no longer shows the last whole frame intact, so
            // SwapBuffers must present a whole one before any part. Shown, exposed and restored
            // windows reset the count for the same reason.
            impl->wholeShown = 0;
            // Size is posted only when it differs from the stored size, so a repeated event for
            // the same size adds no message.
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
            // Kept so that a focus loss arriving later also reports the window as minimised. In
            // the Activate parameter the first value says active, the second minimised.
            impl->minimised = true;
            Q().posted.push_back(
                {w, MessageKind::Activate, static_cast<uint64_t>(MakeParam(0, 1))});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            impl->maximised = false;
            RememberNormalPlace(*impl);
            impl->wholeShown = 0;
            // Restoring also counts as becoming active: it clears the minimised flag and posts
            // Activate. If the desktop then sends a focus event too, the window gets a second
            // Activate.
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
    // The queue is drained to its end, so live events cannot pile up during a replay; the event
    // filter does not see them either.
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
    if (Replaying()) return DropSdlInput();
    // While recording, SDL is polled only once after each PeekMessage that found nothing. New
    // input therefore enters at idle points and not between messages still being worked through.
    if (Recording()) {
        if (!Q().idleSincePump) return;
        Q().idleSincePump = false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // An event the filter claims never becomes a message.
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
                // Other buttons leave the switch here, before the unset kind could be used.
                if (e.button.button == SDL_BUTTON_LEFT)
                    kind = down ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp;
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    kind = down ? MessageKind::RightButtonDown : MessageKind::RightButtonUp;
                else
                    break;
                // SDL's button event has no mask of held buttons, so the current mouse state is
                // asked for instead.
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

}  // namespace

// Takes at most one message per call. False means that nothing was posted, no quit was waiting and
// no timer could fire; that result is what releases timers and the next recorded pump.
bool PeekMessage(Message& out) {
    if (Q().pendingWork) Q().pendingWork();
    PumpSdlEvents();
    auto& q = Q();
    // Recorded input joins the queue once what the program posted is taken.
    while (q.posted.empty() && Replaying() && !q.windows.empty()) {
        Message replayed;
        // Nothing ends the loop, and a Message ends it by filling the queue. Any other step asks
        // again at once, so Next must in the end return one of those two.
        RecordedInput::Step step = q.recordedInput->Next(q.windows.front(), replayed);
        if (step == RecordedInput::Step::Nothing) break;
        if (step == RecordedInput::Step::Message) q.posted.push_back(replayed);
    }
    if (!q.posted.empty()) {
        out = q.posted.front();
        q.posted.pop_front();
        // The recorder is told of each message as it leaves the posted queue, live or replayed.
        // Quit and timer messages do not pass through here.
        if (q.recordedInput) q.recordedInput->Taken(out, FirstWindow());
        return true;
    }
    // Reached only with an empty queue, so messages posted after PostQuitMessage still arrive
    // before the quit. Clearing the flag delivers it once.
    if (q.quitPosted) {
        q.quitPosted = false;
        out = {nullptr, MessageKind::Quit, static_cast<uint64_t>(q.quitCode), 0};
        return true;
    }
    uint64_t now = TickCountMs();
    Timer* next = nullptr;
    // Picks the earliest due timer; on a tie the one first in the list wins.
    for (Timer& t : q.timers)
        if (!t.awaitingIdle && t.due <= now && (!next || t.due < next->due)) next = &t;
    if (next) {
        // Counted from now and not from the missed due time, so late ticks are not made up: a 100
        // ms timer due at 1000 but taken at 1350 is next due at 1450.
        next->due = now + next->period;
        // Holds this timer back until a call finds nothing to do. Without it a timer with a very
        // short period could be due on every call, and a loop that drains messages before drawing
        // would not end.
        next->awaitingIdle = true;
        out = {next->window, MessageKind::Timer, next->id, 0};
        return true;
    }
    for (Timer& t : q.timers) t.awaitingIdle = false;
    q.idleSincePump = true;
    return false;
}

// A queued message can outlive its window; it is then ignored and gives 0. The command hook runs
// before the window's own procedure.
int64_t DispatchMessage(const Message& message) {
    if (!Alive(message.window)) return 0;
    if (message.kind == MessageKind::Command && Q().commandDispatched) Q().commandDispatched();
    return message.window->impl()->proc(*message.window, message);
}

// Calls the window procedure at once and returns its result, ahead of everything in the queue;
// PostMessage waits its turn.
int64_t SendMessage(Window* window, MessageKind kind, uint64_t wParam, int64_t lParam) {
    return DispatchMessage({window, kind, wParam, lParam});
}

void PostMessage(Window* window, MessageKind kind, uint64_t wParam, int64_t lParam) {
    if (Alive(window)) Q().posted.push_back({window, kind, wParam, lParam});
}

// Only one quit can be pending: a second call before it is taken replaces the exit code.
void PostQuitMessage(int exitCode) {
    Q().quitPosted = true;
    Q().quitCode = exitCode;
}

// Alt+F4 goes from SysKeyDown to SysCommand to Close, each sent through the window's own
// procedure, so a window can step in at any stage. Close itself has no default action here.
int64_t DefaultWindowProc(Window& window, const Message& message) {
    constexpr uint64_t kSysCommandClose = 0xF060;
    switch (message.kind) {
        case MessageKind::SysKeyDown:
            if (message.wParam == static_cast<uint64_t>(vk::F4) && (message.lParam & kAltBit))
                return SendMessage(&window, MessageKind::SysCommand, kSysCommandClose);
            return 0;
        case MessageKind::SysCommand:
            // The low four bits are masked off before comparing, so 0xF063 counts as the close
            // command just as 0xF060 does.
            if ((message.wParam & 0xFFF0) == kSysCommandClose)
                return SendMessage(&window, MessageKind::Close);
            return 0;
        default:
            return 0;
    }
}

// The reverse of KeyMessageParam: both must use the same three bits, or modifiers would be lost
// between queueing and handling.
unsigned MessageModifiers(const Message& message) {
    unsigned m = mod::None;
    if (message.lParam & kShiftBit) m |= mod::Shift;
    if (message.lParam & kCtrlBit) m |= mod::Ctrl;
    if (message.lParam & kAltBit) m |= mod::Alt;
    return m;
}

int64_t KeyMessageParam(unsigned modifiers) {
    int64_t p = 0;
    if (modifiers & mod::Shift) p |= kShiftBit;
    if (modifiers & mod::Ctrl) p |= kCtrlBit;
    if (modifiers & mod::Alt) p |= kAltBit;
    return p;
}

bool SetTimer(Window* window, unsigned id, unsigned periodMs) {
    if (!Alive(window) || (!Sdl() && Q().faults.setTimer)) return false;
    uint64_t due = TickCountMs() + periodMs;
    // Window and id together name a timer, so setting it again restarts it with the new period
    // instead of adding another. Its wait for idle is left as it was.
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

void SetSdlEventFilter(SdlEventFilter filter) {
    Q().eventFilter = filter;
}
void SetPendingWorkHook(void (*hook)()) {
    Q().pendingWork = hook;
}
void SetCommandHook(void (*hook)()) {
    Q().commandDispatched = hook;
}
// Only the pointer is kept and PeekMessage uses it on each call, so the object must live until
// another, or null, is set here. Null means neither recording nor replaying.
void SetRecordedInput(RecordedInput* input) {
    Q().recordedInput = input;
}

}  // namespace platform
