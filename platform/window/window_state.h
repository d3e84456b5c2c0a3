// What the files of the window layer share: a window's own state, the GL
// context, and the one state of windows, queue, timers and display mode.
// For platform/window/ alone.
#pragma once
#include <SDL.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/window/window.h"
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
    bool managerFullScreen = false;  // the window manager's full-screen state, not by hand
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
    // The window's size on the server at the last swap where part
    // presentation is offered: the driver's back buffer takes a new size
    // only on the frame after a swap, so a size that changed since the last
    // swap means whole frames until the size holds.
    int swapWidth = -1, swapHeight = -1;
};

struct GlContext {
    SDL_GLContext sdl = nullptr;
    bool headless = false;
};

namespace detail {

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
    void (*commandDispatched)() = nullptr;
    RecordedInput* recordedInput = nullptr;
    // A recorded run reads the desktop's events once between two idle passes,
    // so its timers fall after that input, as they do when it is played back.
    bool idleSincePump = true;
    std::map<std::string, KeptPlace> places;  // by class
};

QueueState& Q();
bool Sdl();  // the SDL back end, not the headless one
bool Alive(const Window* w);
bool StartVideo();
void RememberNormalPlace(Window::Impl& impl);
// Drops a window going away from the list and the queue.
void ForgetWindow(Window* w);

}  // namespace detail
}  // namespace platform
