// What the window manager is told about a window beyond what SDL says.
#pragma once

struct SDL_Window;

namespace platform::detail {

// A dialog or a message box of a fixed size: the window manager offers it
// neither maximise nor minimise, nor a border to resize it by; a modal one
// is a dialog to it too (kept above its owner). Before the window is first
// shown.
void MarkFixedDialog(SDL_Window* window, bool modal);

// The X resources' Xft.dpi, or 0 when there is none (or no X display).
int DesktopDpi();

}  // namespace platform::detail
