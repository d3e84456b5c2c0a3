// Presenting part of a window with GLX_MESA_copy_sub_buffer: the rectangle
// goes from the back buffer to the window, the rest of the window keeps what
// it shows. Apart from the window layer because Xlib's names clash with ours.
#include "platform/window/present_part.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace platform::detail {

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

bool NativeX11(SDL_Window* window, Display*& display, ::Window& drawable) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    drawable = info.info.x11.window;
    return display && drawable;
}

}  // namespace

bool PartPresentationOffered(SDL_Window* window) {
    Display* display = nullptr;
    ::Window drawable = 0;
    if (!NativeX11(window, display, drawable)) return false;
    // A context made through EGL has no GLX drawable to copy from.
    if (!glXGetCurrentContext() || glXGetCurrentDrawable() != drawable) return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions) return false;
    const char* name = "GLX_MESA_copy_sub_buffer";
    const size_t length = std::strlen(name);
    for (const char* at = extensions; (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
    return false;
}

bool DrawableSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    ::Window drawable = 0;
    if (!NativeX11(window, display, drawable)) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PresentPart(SDL_Window* window, int x, int y, int width, int height) {
    static const auto copy = reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    Display* display = nullptr;
    ::Window drawable = 0;
    if (!copy || !NativeX11(window, display, drawable) || glXGetCurrentDrawable() != drawable)
        return false;
    copy(display, drawable, x, y, width, height);
    return true;
}

}  // namespace platform::detail
