// Dialogs made from templates: a template is a table of controls with IDs
// (list boxes, radio buttons, push buttons, static text, a read-only edit box,
// pictures, icons); a procedure gets the init event and command(id,
// notification) events. Modal dialogs run their own message loop (timer
// messages still reach the main window); modeless ones are drawn with the
// main window's picture. The UI layer draws any template (platform/ui.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/picture.h"

namespace platform {

class Window;

enum class ControlKind : uint8_t {
    ListBox,
    RadioButton,
    PushButton,
    StaticText,
    GroupBox,
    EditBox,
    Picture,
    Icon,
    Slider,     // a number between a minimum and a maximum, moved in steps
    CheckBox,   // on or off
    ComboBox,   // one of its entries (the list box calls), shown folded
    TextField,  // a line the user types: Enter sends it
};

// Control style flags.
namespace cs {
constexpr uint32_t Sorted = 1u << 0;   // list box keeps its entries sorted
constexpr uint32_t Notify = 1u << 1;   // list box reports selection changes and double-clicks
constexpr uint32_t Default = 1u << 2;  // the push button Enter presses
constexpr uint32_t Hidden = 1u << 3;
constexpr uint32_t Disabled = 1u << 4;
constexpr uint32_t Centered = 1u << 5;
constexpr uint32_t Border = 1u << 6;
constexpr uint32_t ScrollTogether = 1u << 7;  // list boxes with it scroll as one list
}  // namespace cs

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, width, height;  // pixels inside the dialog's client area
    uint32_t flags = 0;
    const Picture* image = nullptr;  // Picture and Icon controls: supplied by the program
};

struct DialogTemplate {
    int resourceId;
    const char* caption;
    int width, height;  // client area in pixels
    const ControlTemplate* controls;
    int controlCount;
    // A modeless dialog that answers Tab, Enter and Esc as a modal one does
    // (otherwise only the arrow keys of its lists).
    bool modelessNavigation = false;
    // A modeless button panel with no title bar that never takes the keyboard:
    // a click on it leaves the keys with the picture.
    bool keyless = false;
    // Its procedure records what its controls change itself: their commands
    // are not recorded.
    bool unrecorded = false;
    // With modelessNavigation: no key typed into it reaches the picture, and
    // letters choose a line of its focused list (a key help's).
    bool keepsEveryKey = false;
};

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;  // also Esc and the close box
constexpr int kModalFailed = -1;

enum Notification : int { kClicked = 0, kSelChange = 1, kDoubleClick = 2, kValueChange = 3 };
enum class DialogEvent { Init, Command };
// Keys a dialog acts on itself (the UI layer maps the keyboard to these).
enum class NavKey {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Tab,
    ShiftTab,
    Enter,
    Escape,
    Space,
    Backspace
};

class Dialog;
using DialogProc = int (*)(Dialog& dialog, DialogEvent event, int id, int notification);

// A dialog whose body a piece of platform/ui draws itself instead of
// template controls (the frame inspector's rows, say): `draw` runs inside
// the dialog's window on every pass; `key` sees its navigation keys first
// (true: taken). Such a dialog's window also gives its typing to the body.
struct DialogBody {
    void (*draw)(Dialog& dialog);
    bool (*key)(Dialog& dialog, NavKey key);
};

class Dialog {
  public:
    Dialog(const DialogTemplate& dialogTemplate, DialogProc proc, Window* owner, bool modal);

    const DialogTemplate& Template() const { return *template_; }
    uint64_t Serial() const { return serial_; }  // never reused, unlike an address
    bool Modal() const { return modal_; }
    Window* Owner() const { return owner_; }

    void SetCaption(const std::string& caption) { caption_ = caption; }
    const std::string& Caption() const { return caption_; }

    bool HasControl(int id) const { return Find(id) != nullptr; }
    void SetText(int id, const std::string& text);
    std::string Text(int id) const;
    void Enable(int id, bool enabled);
    bool IsEnabled(int id) const;
    bool IsShown(int id) const;
    void Check(int id, bool checked);
    bool IsChecked(int id) const;

    // Sliders: the range and the step of an arrow key (Page keys move ten).
    void SetRange(int id, double minimum, double maximum, double step);
    void SetValue(int id, double value);  // by the program: held to the range, no notification
    double Value(int id) const;
    void UserSetValue(int id, double value);  // a drag: the procedure hears of a change

    // List boxes (and combo boxes). A sorted list inserts in order; each entry carries a value.
    void ListReset(int id);
    int ListAdd(int id, const std::string& text, int data = 0);  // position, or -1
    int ListCount(int id) const;
    std::string ListText(int id, int position) const;
    int ListData(int id, int position) const;  // -1 when out of range
    int ListSelection(int id) const;           // -1 when none
    void ListSelect(int id, int position);     // by the program: no notification

    // What a user does; the procedure hears of it at once.
    void Click(int id);                         // push button or radio button
    void UserSelect(int listId, int position);  // a click on an entry
    void DoubleClickEntry(int listId, int position);
    void Key(NavKey key);
    // A letter or digit typed: the focused list selects the next entry that
    // starts with what was typed within the last second.
    void TypeAhead(char letter, uint64_t nowMs);
    // A character typed into the focused text field ('\b' takes the last one
    // back); false when no text field has the focus.
    bool TypeText(char character);
    bool TextFieldFocused() const;
    bool ListFocused() const;
    bool Edited(int id) const;  // typed into since the program last set its text
    void Command(int id, int notification = kClicked);  // as a control would send it
    void FocusControl(int id);
    int FocusedControl() const;  // control ID, or 0

    void Init();
    void End(int result);
    bool Ended() const { return ended_; }
    int Result() const { return result_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    bool WantsFocus() {
        bool w = wantsFocus_;
        wantsFocus_ = false;
        return w;
    }
    void RequestFocus() { wantsFocus_ = true; }
    // Opens beside this point of the owner's client area (the picture's
    // centre, say) where it fits, so what lies there stays visible; without
    // one a dialog opens centred.
    void PlaceBeside(int x, int y) {
        besideX_ = x;
        besideY_ = y;
        placeBeside_ = true;
    }
    bool Beside(int& x, int& y) const {
        x = besideX_;
        y = besideY_;
        return placeBeside_;
    }
    // Beside, where it cannot help covering some of the owner: this part of
    // the owner's client area (its menu and buttons, say) is hidden last.
    void KeepClear(int x, int y, int width, int height) {
        keepClear_[0] = x;
        keepClear_[1] = y;
        keepClear_[2] = width;
        keepClear_[3] = height;
    }
    const int* KeptClear() const { return keepClear_; }  // x, y, width, height
    bool ScrollToSelection(int listId);                  // once after the selection moved
    void SetBody(const DialogBody* body) { body_ = body; }
    const DialogBody* Body() const { return body_; }

    struct Control {
        const ControlTemplate* def;
        std::string text;
        bool enabled = true, shown = true, checked = false;
        std::vector<std::string> entries;
        std::vector<int> data;
        int selection = -1;
        bool scrollPending = false;
        double value = 0, minimum = 0, maximum = 1, step = 0;
        bool edited = false;  // a text field typed into since the program set it
    };
    const std::vector<Control>& Controls() const { return controls_; }

  private:
    Control* Find(int id);
    const Control* Find(int id) const;
    bool Focusable(const Control& c) const;
    void Notify(int id, int notification);
    void MoveSelection(Control& list, int position);

    const DialogTemplate* template_;
    DialogProc proc_;
    Window* owner_;
    bool modal_;
    std::string caption_;
    std::vector<Control> controls_;
    int focus_ = -1;  // index into controls_
    bool ended_ = false, visible_ = true, wantsFocus_ = true, placeBeside_ = false;
    int besideX_ = 0, besideY_ = 0;
    int keepClear_[4] = {0, 0, 0, 0};
    std::string typed_;
    uint64_t typedAtMs_ = 0;
    int result_ = 0;
    uint64_t serial_;
    const DialogBody* body_ = nullptr;
};

// Runs the template modally; returns the value passed to End, or
// kModalFailed when no dialog can be shown (no display).
int RunModal(const DialogTemplate& dialogTemplate, DialogProc proc, Window* owner);
// A modeless dialog, drawn while it is visible; destroyed with DestroyModeless.
Dialog* CreateModeless(const DialogTemplate& dialogTemplate, DialogProc proc, Window* owner);
void DestroyModeless(Dialog* dialog);
bool DialogAlive(const Dialog* dialog);
// The same dialog still: alive and not another one made at its address.
bool DialogAlive(const Dialog* dialog, uint64_t serial);
// Owned dialogs go with their owner window.
void DestroyDialogsOwnedBy(const Window* owner);

// Open dialogs, bottom first (modeless ones, then the modal stack).
std::vector<Dialog*> OpenDialogs();
Dialog* TopModal();

// Tests: RunModal hands each dialog to the driver in place of a message loop;
// the driver acts as a user would and must end the dialog.
using ModalDriver = std::function<void(Dialog& dialog)>;
void SetModalDriver(ModalDriver driver);

// Recording: each control's command on its way to the dialog's procedure.
using DialogCommandObserver = void (*)(const Dialog& dialog, int id, int notification);
void SetDialogCommandObserver(DialogCommandObserver observer);

// Runs an action at the start of the next PeekMessage, outside any drawing
// (the renderer defers what a click does this way).
void DeferUiAction(std::function<void()> action);
void RunDeferredUiActions();

}  // namespace platform
