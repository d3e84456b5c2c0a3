// The rendering context: pixel formats, GL contexts, swapping and presenting
// part of a frame, GL entry points.
#include <SDL.h>

#include "platform/window/frame_fence.h"
#include "platform/window/present_part.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace platform {

using namespace detail;

namespace {

// One switch for all windows: while it is false WholeFramesShown reports 0, so SwapBuffers
// presents every frame whole.
bool partPresentationAllowed = true;

}  // namespace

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

// Needs SetPixelFormat first, since a format index of 0 yields null. Without SDL the result
// carries a null SDL context, which DeleteGlContext uses to skip the toolkit calls.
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
        // Must come before the context is deleted, because the fence can only be released while
        // its context still exists.
        ForgetFrameFence(context->sdl);
        SDL_GL_DeleteContext(context->sdl);
    }
    delete context;
    return true;
}

bool SwapBuffers(Window* window) {
    if (!Alive(window)) return false;
    Window::Impl& w = *window->impl();
    // A frame may present part of itself only over a whole one of its size.
    bool part = w.partWanted && WholeFramesShown(window) > 0;
    bool resized = false;
    // A value of 1 means the driver offers part presentation; only then is the drawable's size
    // worth asking for.
    if (w.partOffered == 1) {
        int width = -1, height = -1;
        // An unknown size becomes -1 and counts as a resize, so the frame is presented whole and
        // the count of whole frames starts again.
        if (!detail::DrawableSize(w.sdl, width, height)) width = height = -1;
        resized = width != w.swapWidth || height != w.swapHeight || width < 0;
        w.swapWidth = width, w.swapHeight = height;
        if (part && !resized) {
            // Turns the top-down rectangle into GL's bottom-up one: in a drawable 600 high, a part
            // at y 100 and 50 high starts 600 - 100 - 50 = 450 from the bottom.
            const int fromBottom = height - w.partY - w.partHeight;
            part = w.partX >= 0 && fromBottom >= 0 && w.partX + w.partWidth <= width &&
                   fromBottom + w.partHeight <= height &&
                   detail::PresentPart(w.sdl, w.partX, fromBottom, w.partWidth, w.partHeight);
        } else {
            part = false;
        }
    }
    // Also reached when PresentPart fails, so a refused part still ends in a whole swap.
    if (!part) {
        if (w.sdl) SDL_GL_SwapWindow(w.sdl);
        // Counts whole frames in a row at one size. A whole swap of an unmarked or resized frame
        // sets it back to 0, while a presented part leaves it alone.
        w.wholeShown = w.frameWhole && !resized ? w.wholeShown + 1 : 0;
    }
    if (w.sdl) FencePresentedFrame();
    // Both marks hold for one swap, so MarkFrameWhole and PresentPartNext are needed again for
    // each frame.
    w.frameWhole = w.partWanted = false;
    ++w.swaps;
    return true;
}

uint64_t WholeFramesShown(Window* window) {
    if (!Alive(window) || !window->impl()->sdl) return 0;
    Window::Impl& w = *window->impl();
    // Negative means the driver has not been asked. It can only be asked while this window's
    // context is current; until then the answer stays open and 0 is returned.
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
    // An empty rectangle withdraws the request, and the next swap is whole.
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

}  // namespace platform
