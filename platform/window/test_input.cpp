/*
 * Drives windows through SDL itself. The push functions build an event and leave it in SDL's
 * queue, so nothing reaches a window until the program next polls, normally through PeekMessage.
 * The others act on the SDL window directly. Events name their window by the ID from WindowId.
 */
#include "platform/window/test_input.h"

#include <SDL.h>

#include "platform/window/window_internal.h"

namespace test_input {

namespace {

SDL_Window* Native(const platform::Window& window) {
    return static_cast<SDL_Window*>(platform::NativeWindow(window));
}

// The first scancode the window layer reads as this virtual key.
SDL_Scancode ScancodeOf(int virtualKey) {
    // Several scancodes may share one virtual key; the lowest is used.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (platform::VirtualKeyFromScancode(code) == virtualKey)
            return static_cast<SDL_Scancode>(code);
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

uint32_t WindowId(const platform::Window& window) {
    return SDL_GetWindowID(Native(window));
}

void PushKey(uint32_t windowId, int virtualKey, bool down, unsigned modifiers) {
    const SDL_Scancode scancode = ScancodeOf(virtualKey);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    // The message layer reads modifiers from the event and not from the keyboard, so setting them
    // here is enough. F4 pushed down with mod::Alt arrives as SysKeyDown.
    Uint16 mod = KMOD_NONE;
    if (modifiers & platform::mod::Ctrl) mod |= KMOD_LCTRL;
    if (modifiers & platform::mod::Shift) mod |= KMOD_LSHIFT;
    if (modifiers & platform::mod::Alt) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// Pushing an event does not change SDL's own mouse state, from which the message layer takes the
// held-button bits of a click.
void PushLeftButton(uint32_t windowId, int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void MovePointer(const platform::Window& window, int x, int y) {
    // This moves the real pointer, unlike PushPointerMotion, which only queues an event.
    SDL_WarpMouseInWindow(Native(window), x, y);
}

void PushPointerMotion(uint32_t windowId, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The message pump has no case for the wheel, so this event acts only through the event filter.
void PushWheel(uint32_t windowId, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.y = notches;
    SDL_PushEvent(&e);
}

void ResizeWindow(const platform::Window& window, int width, int height) {
    // SDL measures a window by its client area, without the borders.
    SDL_SetWindowSize(Native(window), width, height);
}

void WindowSize(const platform::Window& window, int& width, int& height) {
    SDL_GetWindowSize(Native(window), &width, &height);
}

bool UsableScreen(const platform::Window& window, int& x, int& y, int& width, int& height) {
    SDL_Rect r{};
    const int display = SDL_GetWindowDisplayIndex(Native(window));
    // When the window's display cannot be found, display 0 is used. On failure the four results
    // are left unchanged.
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0) return false;
    x = r.x, y = r.y, width = r.w, height = r.h;
    return true;
}

}  // namespace test_input
