// The user interface drawn over the GL picture (Dear ImGui): menu bar,
// toolbar, status bar and the open dialogs, in one pass after the lesson's
// draw; each open dialog in a window of its own. The pass leaves every GL
// state as the lesson left it. Keys typed into a dialog and clicks on the
// interface never reach the window procedure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/picture.h"

namespace platform {

class Window;
class Dialog;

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
// The program changed what its bars show (a command, a bar shown or hidden):
// the next pass builds them again instead of putting back the kept picture.
void Refresh();
bool Attached();  // a UI exists for the current window and context

// Inside the frame builder. Each returns the height it took (0 when not drawn).
// While a modal dialog runs they are drawn but do not react.
int DrawMenuBar(const MenuTemplate& menu, Window* owner);
int DrawToolbar(const ToolbarTemplate& toolbar, Window* owner, int top);
int DrawStatusBar(const StatusBarTemplate& statusBar, const std::vector<std::string>& texts);

// What the program says about its commands while menus and toolbars are
// drawn: a check mark, whether the item can be chosen, and its string
// ("status prompt\ntool tip"). Unset hooks: unchecked, enabled, no text.
struct CommandUi {
    bool (*checked)(int command) = nullptr;
    bool (*enabled)(int command) = nullptr;
    const char* (*prompt)(int command) = nullptr;
    // A toolbar button's pressed look; unset: as `checked`.
    bool (*buttonChecked)(int command) = nullptr;
};
void SetCommandUi(const CommandUi& commandUi);
// The command of the menu item or toolbar button under the mouse in the
// last pass, 0 for none (a status bar shows its prompt).
int HoveredCommand();

// The heights the menu bar, toolbar and status bar take when drawn (known
// before any window exists, so a window can be made to hold them and the view).
struct BarHeights {
    int menuBar = 0, toolbar = 0, statusBar = 0;
};
BarHeights MeasureBars();

// How far from the left the menu bar's titles and the toolbar's buttons
// reach, in pixels: what a window beside the program's should leave clear.
int MenuBarLength(const MenuTemplate& menu);
int ToolbarButtonsLength(const ToolbarTemplate& toolbar);

// The interface's scale: menus, bars, dialogs and their fonts are drawn this
// many times larger (the lessons' views keep their pixels). The desktop's
// (GDK_SCALE, else the X resources' Xft.dpi over 96) unless set before the
// interface is first used; MeasureBars gives window pixels.
float UiScale();
void SetUiScale(float scale);  // 0.5 to 4
// The desktop's scale as it would be read: GDK_SCALE, else Xft.dpi / 96
// (`dpi` 0 when the X resources say nothing), in quarter steps from 1 to 4.
float DesktopScale(const char* gdkScale, int dpi);

// Context help: the pointer becomes the help pointer, and the next menu item
// or toolbar button chosen posts a Command message with its command and
// lParam kContextHelpRequest instead of its command, which ends the mode. A
// program that never enters the mode never sees such a message.
constexpr int64_t kContextHelpRequest = 0x4c50;
void EnterContextHelp();
void LeaveContextHelp();
bool InContextHelp();
bool HelpPointerShown();  // the system pointer is the help pointer now

// A menu of the menu bar is open (Esc then closes it, not the program).
bool MenuOpen();

// Whether the UI font has a glyph for every character of the UTF-8 text
// (false before the first pass has built the font).
bool FontCovers(const std::string& utf8);

// Where a dialog's window is on the screen (its client area); false while it
// has none. Its SDL window ID, 0 for none.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};
bool DialogFrame(const Dialog* dialog, Rect& frame);
uint32_t DialogWindowId(const Dialog* dialog);

// A toolbar the user docks: a drag of its grip to the top, bottom, left or
// right edge of the area it stands in docks it there; let go elsewhere, it
// floats at that point over the picture. Programs that want this draw their
// toolbar with DrawDockableToolbar instead of DrawToolbar.
enum class Dock : uint8_t { Top, Bottom, Left, Right, Floating };
struct ToolbarPlace {
    Dock dock = Dock::Top;
    int x = 0, y = 0;  // a floating toolbar's top-left corner, client pixels
};
// Where the toolbar stands, in client pixels from the top-left corner, in
// `area` (the room between the menu bar and the status bar).
Rect ToolbarRect(const ToolbarTemplate& toolbar, const ToolbarPlace& place, const Rect& area);
// Draws it there; true when a drag has just moved it (the program then lays
// its view out again, outside the pass).
bool DrawDockableToolbar(const ToolbarTemplate& toolbar, Window* owner, ToolbarPlace& place,
                         const Rect& area);

// The program's icon, shown as the window icon (none until set).
void SetAppIcon(const Picture* icon);
// Makes a picture of the program's ready to draw from the next pass on;
// dialogs do this for the pictures of their templates when they open.
void UsePicture(const Picture* picture);

}  // namespace ui
}  // namespace platform
