// The back end (SDL or headless), its injected faults, the shared state of
// the window layer, and tearing it all down.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/window/display_lost.h"
#include "platform/window/ending_signal.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_state.h"

namespace platform {

namespace detail {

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
    WatchDisplayConnection();
    return true;
}

}  // namespace detail

using namespace detail;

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
bool DesktopWindowsAvailable() {
    if (!Sdl() || !DisplayAvailable() || !StartVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

std::string WindowTitleText(const std::string& caption) {
    std::string title;
    for (char c : caption) {
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        if (!control)
            title += c;
        else if (!title.empty() && title.back() != ' ')
            title += ' ';
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

HeadlessFaults& Faults() {
    return Q().faults;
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
