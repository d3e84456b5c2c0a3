// Xlib's hints for a window manager; apart from the window layer because
// Xlib's names clash with ours.
#include "platform/window/window_hints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

namespace platform::detail {

void MarkFixedDialog(SDL_Window* window, bool modal) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window x11 = info.info.x11.window;
    // A modeless one stays a normal window: a click on its owner brings the owner up.
    if (modal) {
        const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(display, x11, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dialog), 1);
    }
    // The Motif hints name what the frame offers: moved and closed, a title
    // and a window menu, nothing to resize, maximise or minimise it by.
    constexpr long kFunctions = 1, kDecorations = 2;
    constexpr long kMove = 4, kClose = 32;
    constexpr long kBorder = 2, kTitle = 8, kMenu = 16;
    const long hints[5] = {kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0,
                           0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, x11, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(display);
}

int DesktopDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    int dpi = 0;
    if (const char* resources = XResourceManagerString(display)) {
        const std::string all = resources;
        const size_t at = all.find("Xft.dpi:");
        if (at != std::string::npos) dpi = std::atoi(all.c_str() + at + 8);
    }
    XCloseDisplay(display);
    return dpi;
}

}  // namespace platform::detail
