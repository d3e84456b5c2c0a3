// The user interface drawn over the GL picture (Dear ImGui): menu bar,
// toolbar, status bar and the open dialogs, in one pass after the lesson's
// draw. The pass leaves every GL state as the lesson left it. Keys typed
// into a dialog and clicks on the interface never reach the window procedure.
#pragma once
#include <string>
#include <vector>

#include "platform/menu.h"

namespace platform {

class Window;

namespace ui {

// Hooks the layer into the message queue; idempotent.
void Install();
// The program's part of every frame (menu and bars); dialogs are drawn after it.
void SetFrameBuilder(void (*build)());
// Paints the picture a modal dialog sits on (the lesson's last frame again,
// without the interface); without one the front buffer is read back.
void SetBackdropPainter(void (*paint)());
// One UI pass on the window's current context, before its buffers are swapped.
void RunPass(Window* window);
bool Attached();  // a UI exists for the current window and context

// Inside the frame builder. Each returns the height it took (0 when not drawn).
// While a modal dialog runs they are drawn but do not react.
int DrawMenuBar(const MenuTemplate& menu, Window* owner);
int DrawToolbar(const ToolbarTemplate& toolbar, Window* owner, int top);
int DrawStatusBar(const StatusBarTemplate& statusBar, const std::vector<std::string>& texts);

// The heights the menu bar, toolbar and status bar take when drawn (known
// before any window exists, so a window can be made to hold them and the view).
struct BarHeights {
    int menuBar = 0, toolbar = 0, statusBar = 0;
};
BarHeights MeasureBars();

// A menu of the menu bar is open (Esc then closes it, not the program).
bool MenuOpen();

// Whether the UI font has a glyph for every character of the UTF-8 text
// (false before the first pass has built the font).
bool FontCovers(const std::string& utf8);

// The icon "IDI_ICON1" as 32 x 32 RGBA pixels (also the window icon).
std::vector<unsigned char> AppIconPixels();

}  // namespace ui
}  // namespace platform
