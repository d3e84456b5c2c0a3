// Between the dialog code and the UI layer inside platform/.
#pragma once
#include <functional>

#include "platform/ui/ui.h"

namespace platform {
class Window;
class Dialog;
}  // namespace platform

namespace platform::ui_internal {

bool CanRunModal(Window* owner);  // a window with a UI to draw a modal dialog in
bool CanShowModeless();           // a display (or a headless run, where nothing is drawn)
void BeginModal();                // keeps the picture last shown as the backdrop
void ModalIdle();                 // one frame of the modal loop: backdrop, UI, swap
void EndModal();
// For a box made to fit: the room on the attached window's screen and a
// text's size wrapped at `wrapWidth` in the UI font. False without a UI.
bool DialogRoom(int& width, int& height);
void TextSize(const char* text, float wrapWidth, float& width, float& height);
// The entries a list box of this height shows at once (Page Up and Page Down).
int ListPageRows(int height);
// Where a dialog window of this client size opens on the screen: centred on
// its owner, or (beside) next to it where the screen has room, else where it
// covers least of it; never past the screen. `frame` is a window manager's
// border: its left and top, and its total width and height. Beside, where it
// must cover some of the owner, it covers as little of `keepClear` (a screen
// rectangle, such as the owner's menu and buttons) as it can first.
ui::Rect PlaceDialogWindow(const ui::Rect& owner, const ui::Rect& screen, int width, int height,
                           bool beside, const ui::Rect& frame, const ui::Rect& keepClear = {});

// Tests: how far a list of a dialog was scrolled when it was last drawn.
float ListScrolled(const Dialog& dialog, int listId);

// Tests: draws the dialog's window once more and calls `read` with its
// context current and the frame in the back buffer, before the swap.
bool ReadDialogWindow(const Dialog* dialog, const std::function<void(int width, int height)>& read);

}  // namespace platform::ui_internal
