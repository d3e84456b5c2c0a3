// The window layer's back-end plumbing, for code inside platform/ (and the
// platform tests that speak to SDL themselves): native handles and the hooks
// the UI layer sets.
#pragma once
#include "platform/window/window.h"

namespace platform {

// The SDL window behind a window (an SDL_Window*), or nullptr.
void* NativeWindow(const Window& window);
void* NativeMainWindow();  // the SDL window of the newest window, or nullptr

// Recording and replay: the program's main window (the first one made), and
// a size a replay gives it as the desktop would have.
Window* FirstWindow();
void ResizeForReplay(Window* window, int width, int height);

// For the UI layer: the filter sees every SDL event (as a const SDL_Event*)
// before it becomes a Message and returns true to swallow it; the pending-work
// hook runs at the start of every PeekMessage (deferred dialog notifications);
// the destroy hook runs before a window's SDL window goes away.
using SdlEventFilter = bool (*)(const void* sdlEvent);
void SetSdlEventFilter(SdlEventFilter filter);
void SetPendingWorkHook(void (*hook)());
void SetWindowDestroyHook(void (*hook)(Window* window));

}  // namespace platform
