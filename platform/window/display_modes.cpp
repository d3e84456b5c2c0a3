// Full screen: the display mode the next popup window takes, and the cursor.
#include <SDL.h>

#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace platform {

using namespace detail;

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

}  // namespace platform
