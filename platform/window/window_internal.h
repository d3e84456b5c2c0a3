// The window layer's back-end plumbing, for code inside platform/ (and the
// platform tests that speak to SDL themselves): native handles and the hooks
// the layers above set.
#pragma once
#include "platform/window/window.h"

namespace platform {

// The SDL window behind a window (an SDL_Window*), or nullptr.
void* NativeWindow(const Window& window);
void* NativeMainWindow();  // the SDL window of the newest window, or nullptr

// Windows of their own can be shown on a desktop (the video started on a
// real display, not the off-screen driver): a dialog needs no program
// window for its own.
bool DesktopWindowsAvailable();
// A caption as a window's title: no control character (a line break would
// show as a box glyph), none at either end.
std::string WindowTitleText(const std::string& caption);

// Recording and replay: the program's main window (the first one made), and
// a size a replay gives it as the desktop would have.
Window* FirstWindow();
void ResizeForReplay(Window* window, int width, int height);

// For the UI layer: the filter sees every SDL event (as a const SDL_Event*)
// before it becomes a Message and returns true to swallow it; the pending-work
// hook runs at the start of every PeekMessage (deferred dialog notifications);
// the destroy hook runs before a window's SDL window goes away; the command
// hook runs before a Command reaches its window (it may change what bars show).
using SdlEventFilter = bool (*)(const void* sdlEvent);
void SetSdlEventFilter(SdlEventFilter filter);
void SetPendingWorkHook(void (*hook)());
void SetWindowDestroyHook(void (*hook)(Window* window));
void SetCommandHook(void (*hook)());

// Recorded input, filled by recording and replay. While a replay runs the
// desktop's input is dropped and the recording's joins the queue once what
// the program posted is taken; while a recording runs the desktop is read
// once between two idle passes and each message taken is handed over.
class RecordedInput {
  public:
    enum class Step { Nothing, Message, Applied };
    virtual ~RecordedInput() = default;
    virtual bool Replaying() const = 0;
    virtual bool Recording() const = 0;
    // The next recorded event due by now: a message is given back for the
    // queue (addressed to mainWindow), anything else is carried out.
    virtual Step Next(Window* mainWindow, Message& out) = 0;
    virtual void Taken(const Message& message, const Window* mainWindow) = 0;
};
void SetRecordedInput(RecordedInput* input);

}  // namespace platform
