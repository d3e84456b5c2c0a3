// Windows: their classes, making and destroying them, their place, size and
// title.
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/window/window_internal.h"
#include "platform/window/window_state.h"

namespace platform {

namespace detail {

// Refreshes the normal rectangle only while the window is in its ordinary state. Each early return
// leaves the last values standing, so a maximised or minimised window does not overwrite the place
// it should come back to with its current one.
void RememberNormalPlace(Window::Impl& impl) {
    if (!impl.sdl || impl.popup || impl.borderlessMaximised) return;
    if (SDL_GetWindowFlags(impl.sdl) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(impl.sdl, &impl.normalX, &impl.normalY);
    SDL_GetWindowSize(impl.sdl, &impl.normalWidth, &impl.normalHeight);
}

// Has to run before the window is deleted: queued messages and timers hold the raw pointer and
// would otherwise name a dead window. Only pointers are compared here. The remaining windows keep
// their order, which FirstWindow and NativeMainWindow depend on.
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

}  // namespace detail

using namespace detail;

// Frees the Impl alone; DestroyAppWindow has to destroy the SDL window first, while the handle in
// the Impl can still be read.
Window::~Window() {
    delete impl_;
}

void Window::SetTitle(const std::string& title) {
    impl_->title = title;
    // Only SDL gets the cleaned text; Title() gives back the string exactly as it was set.
    if (impl_->sdl) SDL_SetWindowTitle(impl_->sdl, WindowTitleText(title).c_str());
}
std::string Window::Title() const {
    return impl_->title;
}

void Window::Show() {
    if (impl_->sdl) {
        if (impl_->popup) {
            // The mode has to be set before the switch to full screen, because
            // SDL_WINDOW_FULLSCREEN takes the display mode assigned to the window.
            if (Q().displayModePending) SDL_SetWindowDisplayMode(impl_->sdl, &Q().displayMode);
            SDL_SetWindowFullscreen(impl_->sdl, SDL_WINDOW_FULLSCREEN);
        }
        SDL_ShowWindow(impl_->sdl);
        if (impl_->placeKept) {
            // A window manager may have placed it by its own rule.
            SDL_SetWindowPosition(impl_->sdl, impl_->normalX, impl_->normalY);
            // Maximised only after the normal position is set, so that position is the one to
            // return to.
            if (impl_->maximised) SDL_MaximizeWindow(impl_->sdl);
        }
        SDL_RaiseWindow(impl_->sdl);
        SDL_SetWindowInputFocus(impl_->sdl);
        // The desktop may grant another size than the one asked for, so the real one is read back
        // before the Size message below reports it. Without an SDL window the size from creation
        // stands.
        int w = impl_->width, h = impl_->height;
        SDL_GetWindowSize(impl_->sdl, &w, &h);
        impl_->width = w;
        impl_->height = h;
    }
    // Showing a window reports its client size and activation right away.
    SendMessage(this, MessageKind::Size, 0, MakeParam(impl_->width, impl_->height));
    // MakeParam(1, 0) is 1: the low word says active, the high word says not minimised.
    SendMessage(this, MessageKind::Activate, static_cast<uint64_t>(MakeParam(1, 0)));
}

int Window::ClientWidth() const {
    return impl_->width;
}
int Window::ClientHeight() const {
    return impl_->height;
}

// Shifts the caller's point in place by the window's origin: with the window at (100, 50), (10,
// 20) becomes (110, 70). The stored position serves when there is no SDL window to ask.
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

void Window::Raise() {
    if (!impl_->sdl) return;
    SDL_RaiseWindow(impl_->sdl);
    SDL_SetWindowInputFocus(impl_->sdl);
}

void Window::SetMinimumClientSize(int width, int height) {
    if (impl_->sdl) SDL_SetWindowMinimumSize(impl_->sdl, width, height);
}

// Tells of the popup style given at creation; a borderless maximised window answers false here.
bool Window::IsFullScreen() const {
    return impl_->popup;
}

// A repeated request must return early: a second "on" would save the covering rectangle as the one
// to restore. The flag changes before SDL is touched, so RememberNormalPlace already ignores the
// window during the switch, and a headless window reports the new state too.
void Window::SetBorderlessMaximised(bool on) {
    if (on == impl_->borderlessMaximised) return;
    impl_->borderlessMaximised = on;
    if (!impl_->sdl) return;
    // A window manager that frames the window also takes it to full screen
    // and back, as the full-screen windows of the other programs go: moved
    // by hand, its frame would be placed by the borders it had before the
    // change and walk a little at every round trip. Without one, by hand.
    if (on) {
        int top = 0, left = 0, bottom = 0, right = 0;
        // Decided on the way in and kept for the way out, since the borders of a full-screen
        // window no longer tell which path was taken. A border on at least one side counts as a
        // managing frame.
        impl_->managerFullScreen =
            SDL_GetWindowBordersSize(impl_->sdl, &top, &left, &bottom, &right) == 0 &&
            (top | left | bottom | right) != 0;
    }
    if (impl_->managerFullScreen) {
        SDL_SetWindowFullscreen(impl_->sdl, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (on) {
        SDL_GetWindowPosition(impl_->sdl, &impl_->restoreX, &impl_->restoreY);
        SDL_GetWindowSize(impl_->sdl, &impl_->restoreWidth, &impl_->restoreHeight);
        // Starts with the window's own size, which stays in use if the display's bounds cannot be
        // read. The max turns SDL's negative error index into display 0.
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

// With SDL, registering a class also starts the video, so a failure there shows up here. A null
// procedure or a name already taken is refused, and the earlier registration stays as it was.
bool RegisterWindowClass(const std::string& className, WindowProc proc) {
    if (Sdl() ? !StartVideo() : Q().faults.registerClass) return false;
    if (!proc || Q().classes.count(className)) return false;
    Q().classes[className] = proc;
    return true;
}

// Refused while a listed window still carries the class, so its windows have to be destroyed
// first.
bool UnregisterWindowClass(const std::string& className) {
    auto it = Q().classes.find(className);
    if (it == Q().classes.end()) return false;
    for (Window* w : Q().windows)
        if (w->impl()->className == className) return false;
    Q().classes.erase(it);
    return true;
}

// Gives nullptr for an unknown class, a window SDL cannot make or an injected fault. The window
// returned is released through DestroyAppWindow.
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
        // SDL picks the window's pixel format when it creates the window, so the attributes come
        // first. The reset clears what an earlier window asked for, such as multisampling.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The requests are raised to a floor and larger ones pass: PixelFormat's default 16 depth
        // and 1 stencil bits become 16 and 8, while 24 depth bits stay 24.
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
        // With SDL the x and y passed in do not place the window: a popup starts at the origin, a
        // bordered one in the centre or at its class's kept place.
        int atX = popup ? 0 : SDL_WINDOWPOS_CENTERED, atY = atX;
        auto kept = Q().places.find(className);
        // A kept place overrides the requested size as well, so width and height change before the
        // lambda below reads them by reference.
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
            return SDL_CreateWindow(WindowTitleText(title).c_str(), atX, atY, width, height, flags);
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
        // A kept place already fills the normal fields, and Show still needs it as it was kept.
        if (!impl->placeKept) RememberNormalPlace(*impl);
    } else if (Q().faults.createWindow) {
        delete impl;
        return nullptr;
    }
    auto* window = new Window(impl);
    Q().windows.push_back(window);
    // Sent once the window is in the list, so a procedure handling Create can already reach it
    // through NativeMainWindow.
    SendMessage(window, MessageKind::Create);
    return window;
}

// The order matters: the hook sees the window still whole, the place is read while SDL can answer,
// the queue lets go of the pointer, and only then are the SDL window and the object freed.
bool DestroyAppWindow(Window* window) {
    if (!Alive(window)) return false;
    if (Q().windowDestroyed) Q().windowDestroyed(window);
    Window::Impl& impl = *window->impl();
    RememberNormalPlace(impl);
    // Popups leave no place behind, nor does a window whose normal size was never recorded and is
    // still zero.
    if (impl.sdl && !impl.popup && impl.normalWidth > 0 && impl.normalHeight > 0) {
        // A window manager puts a new window's frame where it is asked to:
        // kept is the frame's corner, so the client comes back where it was.
        int top = 0, left = 0, bottom = 0, right = 0;
        // With a left border of 4 and a top one of 30, a client at (104, 130) is kept as (100,
        // 100). If the borders cannot be read, the client's corner is kept unchanged.
        if (SDL_GetWindowBordersSize(impl.sdl, &top, &left, &bottom, &right) != 0) top = left = 0;
        Q().places[impl.className] = {impl.normalX - left, impl.normalY - top, impl.normalWidth,
                                      impl.normalHeight, impl.maximised};
    }
    ForgetWindow(window);
    if (window->impl()->sdl) SDL_DestroyWindow(window->impl()->sdl);
    delete window;
    return true;
}

// New windows are appended, so the front is the oldest one still alive.
Window* FirstWindow() {
    return Q().windows.empty() ? nullptr : Q().windows.front();
}

// Stores the size at once, so ClientWidth and ClientHeight answer with it straight away. No Size
// message is sent from here.
void ResizeForReplay(Window* window, int width, int height) {
    if (!Alive(window)) return;
    Window::Impl* impl = window->impl();
    impl->width = width;
    impl->height = height;
    if (impl->sdl) SDL_SetWindowSize(impl->sdl, width, height);
}

// Takes the newest window, at the back of the list, where FirstWindow takes the front.
void* NativeMainWindow() {
    return Q().windows.empty() ? nullptr : Q().windows.back()->impl()->sdl;
}

// There is one hook at a time: a new one replaces the last, and nullptr turns it off.
void SetWindowDestroyHook(void (*hook)(Window* window)) {
    Q().windowDestroyed = hook;
}

}  // namespace platform
