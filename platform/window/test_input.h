// Input as the desktop gives it, for gl tests that drive a program's
// windows: events pushed into the toolkit's queue, so they come back through
// the message queue (and the interface's filter) as a person's would. Tests
// outside platform/ reach the toolkit through this alone; it is built into a
// library of its own (platform_test_input), never into the programs.
#pragma once
#include <cstdint>

#include "platform/input/keys.h"

namespace platform {
class Window;
}

namespace test_input {

// The toolkit's ID of a window (a dialog's own window: ui::DialogWindowId).
uint32_t WindowId(const platform::Window& window);

// A key by its virtual-key code, with these modifiers (mod:: bits) held.
void PushKey(uint32_t windowId, int virtualKey, bool down,
             unsigned modifiers = platform::mod::None);
// The left button at (x, y) of the window's client area.
void PushLeftButton(uint32_t windowId, int x, int y, bool down);
// The pointer moves to (x, y) of the window's client area.
void MovePointer(const platform::Window& window, int x, int y);
// A pointer-motion event at (x, y) of that window, no button held (the
// pointer itself stays where it is).
void PushPointerMotion(uint32_t windowId, int x, int y);
// The wheel turned by this many notches (negative: towards the user).
void PushWheel(uint32_t windowId, int notches);

// The window's outer size as the desktop would set it, and as it is.
void ResizeWindow(const platform::Window& window, int width, int height);
void WindowSize(const platform::Window& window, int& width, int& height);

// The usable area of the window's screen (without panels); false when unknown.
bool UsableScreen(const platform::Window& window, int& x, int& y, int& width, int& height);

}  // namespace test_input
