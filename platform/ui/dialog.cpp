/*
 * Builds dialogs from templates, tracks them in one registry and turns clicks, keys and typing
 * into calls of each dialog's procedure. User actions such as Click, UserSelect and Key change the
 * control first and then go through Notify, so the procedure reads the new state; setters such as
 * SetText and ListSelect change it silently. The registry also counts running procedures, because
 * a procedure may destroy its own dialog: destroyed dialogs are parked and freed once the count is
 * zero. RunDeferredUiActions does that freeing and runs the queued actions, so it has to be called
 * regularly.
 */
#include "platform/ui/dialog.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>

#include "platform/ui/ui.h"
#include "platform/ui/ui_internal.h"
#include "platform/window/window.h"

namespace platform {

namespace {

// The first three lists hold plain pointers. A modeless dialog belongs to `owned`, a modal one to
// its RunModal call. A dialog must leave the pointer lists before it is freed, or DialogAlive
// would say yes for freed memory.
struct DialogRegistry {
    std::vector<Dialog*> alive;
    std::vector<Dialog*> modeless;
    std::vector<Dialog*> modalStack;
    std::vector<std::unique_ptr<Dialog>> owned;      // modeless dialogs
    std::vector<std::unique_ptr<Dialog>> graveyard;  // destroyed, freed when nothing runs
    std::deque<std::function<void()>> deferred;
    ModalDriver driver;
    DialogCommandObserver commandObserver = nullptr;
    // Dialog procedures now on the stack, nested ones included. While it is above zero, destroyed
    // dialogs stay in the graveyard.
    int procDepth = 0;
};

// A static inside a function is built on the first call, so the registry can be used even while
// other globals are still being initialised.
DialogRegistry& R() {
    static DialogRegistry registry;
    return registry;
}

// A pointer that is not in the list changes nothing, so callers need not check first.
void Forget(std::vector<Dialog*>& list, const Dialog* d) {
    list.erase(std::remove(list.begin(), list.end(), d), list.end());
}

// Windows list boxes sort without regard to case.
bool SortsBefore(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        // Folds ASCII letters only. The bytes are compared unsigned, so those above 127 sort after
        // ASCII whether or not char is signed.
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return ca < cb;
    }
    // One is a prefix of the other: "Ab" and "abc" agree for two characters, and 2 < 3 puts "Ab"
    // first. Equal strings give false both ways.
    return a.size() < b.size();
}

bool IsList(ControlKind kind) {
    return kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
}

}  // namespace

// Keeps pointers to the template and its control table, so both must outlive the dialog. controls_
// does not grow after this, which keeps the pointers that Find returns valid as long as the dialog
// lives.
Dialog::Dialog(const DialogTemplate& dialogTemplate, DialogProc proc, Window* owner, bool modal)
    : template_(&dialogTemplate),
      proc_(proc),
      owner_(owner),
      modal_(modal),
      caption_(dialogTemplate.caption ? dialogTemplate.caption : "") {
    static uint64_t nextSerial = 1;
    serial_ = nextSerial++;
    for (int i = 0; i < dialogTemplate.controlCount; ++i) {
        const ControlTemplate& def = dialogTemplate.controls[i];
        if (def.image) ui::UsePicture(def.image);
        Control c;
        c.def = &def;
        c.text = def.text ? def.text : "";
        c.enabled = !(def.flags & cs::Disabled);
        c.shown = !(def.flags & cs::Hidden);
        controls_.push_back(std::move(c));
    }
    // The first control able to take the focus gets it. With none, focus_ stays -1, so it must be
    // checked before it is used as an index.
    for (size_t i = 0; i < controls_.size(); ++i)
        if (Focusable(controls_[i])) {
            focus_ = static_cast<int>(i);
            break;
        }
}

Dialog::Control* Dialog::Find(int id) {
    // -1 finds nothing, even if controls carry it as their ID. For other IDs the first match in
    // template order wins.
    if (id == -1) return nullptr;
    for (Control& c : controls_)
        if (c.def->id == id) return &c;
    return nullptr;
}

const Dialog::Control* Dialog::Find(int id) const {
    return const_cast<Dialog*>(this)->Find(id);
}

void Dialog::SetText(int id, const std::string& text) {
    if (Control* c = Find(id)) {
        c->text = text;
        // The next character typed then replaces this text instead of extending it; see TypeText.
        c->edited = false;
    }
}
std::string Dialog::Text(int id) const {
    const Control* c = Find(id);
    return c ? c->text : std::string();
}
void Dialog::Enable(int id, bool enabled) {
    if (Control* c = Find(id)) c->enabled = enabled;
}
bool Dialog::IsEnabled(int id) const {
    const Control* c = Find(id);
    return c && c->enabled;
}
bool Dialog::IsShown(int id) const {
    const Control* c = Find(id);
    return c && c->shown;
}
void Dialog::Check(int id, bool checked) {
    if (Control* c = Find(id)) c->checked = checked;
}
bool Dialog::IsChecked(int id) const {
    const Control* c = Find(id);
    return c && c->checked;
}

void Dialog::ListReset(int id) {
    if (Control* c = Find(id)) {
        c->entries.clear();
        c->data.clear();
        // The old position would point into entries that are gone.
        c->selection = -1;
    }
}

// entries and data are parallel arrays: both get their insert at the same position, so ListText
// and ListData agree on what a position means.
int Dialog::ListAdd(int id, const std::string& text, int data) {
    Control* c = Find(id);
    if (!c || !IsList(c->def->kind)) return -1;
    size_t at = c->entries.size();
    if (c->def->flags & cs::Sorted) {
        // Stops at the first entry the new text sorts before, so equal texts keep the order they
        // were added in. With "Apple" and "cat" in the list, "Bob" passes "Apple", stops at "cat"
        // and lands at 1.
        at = 0;
        while (at < c->entries.size() && !SortsBefore(text, c->entries[at])) ++at;
    }
    c->entries.insert(c->entries.begin() + static_cast<long>(at), text);
    c->data.insert(c->data.begin() + static_cast<long>(at), data);
    // Keeps the same entry selected: if "cat" was selected at 1 and "Bob" is inserted at 1, the
    // selection becomes 2. With no selection, -1 is below any position and stays.
    if (c->selection >= static_cast<int>(at)) ++c->selection;
    return static_cast<int>(at);
}

int Dialog::ListCount(int id) const {
    const Control* c = Find(id);
    return c ? static_cast<int>(c->entries.size()) : 0;
}

std::string Dialog::ListText(int id, int position) const {
    const Control* c = Find(id);
    if (!c || position < 0 || position >= static_cast<int>(c->entries.size())) return std::string();
    return c->entries[static_cast<size_t>(position)];
}

int Dialog::ListData(int id, int position) const {
    const Control* c = Find(id);
    if (!c || position < 0 || position >= static_cast<int>(c->data.size())) return -1;
    return c->data[static_cast<size_t>(position)];
}

int Dialog::ListSelection(int id) const {
    const Control* c = Find(id);
    return c ? c->selection : -1;
}

// An out-of-range position clears the selection. Each call also asks for a scroll, which
// ScrollToSelection reports once.
void Dialog::MoveSelection(Control& list, int position) {
    int count = static_cast<int>(list.entries.size());
    list.selection = position >= 0 && position < count ? position : -1;
    list.scrollPending = true;
}

void Dialog::ListSelect(int id, int position) {
    if (Control* c = Find(id); c && IsList(c->def->kind)) MoveSelection(*c, position);
}

// Reading the request clears it, so the caller must act on a true answer; the next call returns
// false until the selection is moved again.
bool Dialog::ScrollToSelection(int listId) {
    Control* c = Find(listId);
    if (!c || !c->scrollPending) return false;
    c->scrollPending = false;
    return true;
}

void Dialog::Notify(int id, int notification) {
    // A modal dialog that has ended takes no more commands, even if the message being handled
    // still produces some.
    if (ended_ && modal_) return;
    if (R().commandObserver) R().commandObserver(*this, id, notification);
    // The procedure may destroy this dialog or start a modal loop that reaches
    // RunDeferredUiActions. The raised count keeps the object in memory until the procedure has
    // returned.
    ++R().procDepth;
    proc_(*this, DialogEvent::Command, id, notification);
    --R().procDepth;
}

// Skips the checks Click makes, so the procedure hears of it even when the control is disabled,
// hidden or not in the template.
void Dialog::Command(int id, int notification) {
    Notify(id, notification);
}

void Dialog::Click(int id) {
    Control* c = Find(id);
    if (!c || !c->enabled || !c->shown) return;
    if (c->def->kind == ControlKind::RadioButton) {
        // Auto radio buttons: the group is every radio button of the dialog.
        for (Control& other : controls_)
            if (other.def->kind == ControlKind::RadioButton) other.checked = &other == c;
    } else if (c->def->kind == ControlKind::CheckBox) {
        // Toggled before Notify, so the procedure sees the new state through IsChecked.
        c->checked = !c->checked;
    } else if (c->def->kind != ControlKind::PushButton) {
        return;
    }
    FocusControl(id);
    Notify(id, kClicked);
}

// Positions outside the list are ignored here, whereas ListSelect treats them as "no selection".
// Choosing the entry that is already selected still notifies.
void Dialog::UserSelect(int listId, int position) {
    Control* c = Find(listId);
    if (!c || !IsList(c->def->kind) || !c->enabled) return;
    if (position < 0 || position >= static_cast<int>(c->entries.size())) return;
    FocusControl(listId);
    // Set directly rather than through MoveSelection, so a click does not ask the list to scroll.
    c->selection = position;
    if ((c->def->flags & cs::Notify) || c->def->kind == ControlKind::ComboBox)
        Notify(listId, kSelChange);
}

void Dialog::DoubleClickEntry(int listId, int position) {
    Control* c = Find(listId);
    if (!c || c->def->kind != ControlKind::ListBox || !c->enabled) return;
    if (position < 0 || position >= static_cast<int>(c->entries.size())) return;
    if (c->selection != position) UserSelect(listId, position);
    // The selection change just reported may have made the procedure destroy this dialog, so the
    // second notification needs it to be still registered.
    if (DialogAlive(this) && (c->def->flags & cs::Notify)) Notify(listId, kDoubleClick);
}

bool Dialog::Focusable(const Control& c) const {
    if (!c.shown || !c.enabled) return false;
    switch (c.def->kind) {
        case ControlKind::ListBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
        case ControlKind::Slider:
        case ControlKind::CheckBox:
        case ControlKind::ComboBox:
        case ControlKind::TextField:
            return true;
        default:
            return false;
    }
}

// A hidden, disabled, static or unknown control leaves the focus where it was.
void Dialog::FocusControl(int id) {
    for (size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].def->id == id && Focusable(controls_[i])) focus_ = static_cast<int>(i);
}

int Dialog::FocusedControl() const {
    if (focus_ < 0 || focus_ >= static_cast<int>(controls_.size())) return 0;
    return controls_[static_cast<size_t>(focus_)].def->id;
}

// Tries handlers in a fixed order: the body, then a focused slider, Backspace and a focused list.
// What follows those is for modal dialogs and for modeless ones with modelessNavigation.
void Dialog::Key(NavKey key) {
    if (body_ && body_->key && body_->key(*this, key)) return;
    Control* focused = focus_ >= 0 ? &controls_[static_cast<size_t>(focus_)] : nullptr;
    if (focused && !Focusable(*focused)) focused = nullptr;
    const bool paging = key == NavKey::PageUp || key == NavKey::PageDown;
    bool arrow = key == NavKey::Up || key == NavKey::Down || key == NavKey::Left ||
                 key == NavKey::Right || key == NavKey::Home || key == NavKey::End;
    if ((arrow || paging) && focused && focused->def->kind == ControlKind::Slider) {
        // A step of 0, the default, counts as 1. UserSetValue holds the result to the range: from
        // 0.5 in 0..1 with step 0.25, Up gives 0.75, while Page Up asks for 3 and gets 1.
        const double step = focused->step > 0 ? focused->step : 1;
        double v = focused->value;
        if (key == NavKey::Home)
            v = focused->minimum;
        else if (key == NavKey::End)
            v = focused->maximum;
        else if (key == NavKey::PageUp || key == NavKey::PageDown)
            v += (key == NavKey::PageUp ? 10 : -10) * step;
        else
            v += (key == NavKey::Up || key == NavKey::Right ? 1 : -1) * step;
        UserSetValue(focused->def->id, v);
        return;
    }
    if (key == NavKey::Backspace) {
        TypeText('\b');
        return;
    }
    if ((arrow || paging) && focused && IsList(focused->def->kind)) {
        int count = static_cast<int>(focused->entries.size());
        if (count == 0) return;
        // With nothing selected, the arrow and page keys pick the first entry instead of moving
        // from -1.
        int at = focused->selection;
        const int page = ui_internal::ListPageRows(focused->def->height);
        if (key == NavKey::Up || key == NavKey::Left)
            at = at < 0 ? 0 : std::max(0, at - 1);
        else if (key == NavKey::Down || key == NavKey::Right)
            at = at < 0 ? 0 : std::min(count - 1, at + 1);
        else if (key == NavKey::PageUp)
            at = at < 0 ? 0 : std::max(0, at - page);
        else if (key == NavKey::PageDown)
            at = at < 0 ? 0 : std::min(count - 1, at + page);
        else if (key == NavKey::Home)
            at = 0;
        else
            at = count - 1;
        // At either end of the list the key changes nothing, so the procedure is not called.
        if (at == focused->selection) return;
        MoveSelection(*focused, at);
        if (focused->def->flags & cs::Notify) Notify(focused->def->id, kSelChange);
        return;
    }
    // Modeless dialogs know the arrow keys of their lists only, unless they ask for more.
    if (!modal_ && !template_->modelessNavigation) return;
    if (arrow && focused && focused->def->kind == ControlKind::RadioButton) {
        // Hidden and disabled buttons are left out, so the arrows pass over them. Adding n before
        // the remainder makes the ring close: with three buttons, Up from 0 gives (0 + 3 - 1) % 3
        // = 2.
        std::vector<Control*> radios;
        for (Control& c : controls_)
            if (c.def->kind == ControlKind::RadioButton && Focusable(c)) radios.push_back(&c);
        auto it = std::find(radios.begin(), radios.end(), focused);
        if (it == radios.end() || radios.size() < 2) return;
        long i = it - radios.begin();
        long n = static_cast<long>(radios.size());
        i = (key == NavKey::Up || key == NavKey::Left) ? (i + n - 1) % n : (i + 1) % n;
        Click(radios[static_cast<size_t>(i)]->def->id);
        return;
    }
    switch (key) {
        case NavKey::Tab:
        case NavKey::ShiftTab: {
            int n = static_cast<int>(controls_.size());
            for (int step = 1; step <= n; ++step) {
                // The remainder of a negative number is negative in C++, hence the added n:
                // Shift+Tab from 0 among 4 controls gives (-1 % 4 + 4) % 4 = 3. The last step
                // comes back to the starting control.
                int i = key == NavKey::Tab ? (focus_ + step) % n : ((focus_ - step) % n + n) % n;
                if (Focusable(controls_[static_cast<size_t>(i)])) {
                    focus_ = i;
                    break;
                }
            }
            return;
        }
        case NavKey::Space:
            if (focused && !IsList(focused->def->kind)) Click(focused->def->id);
            return;
        case NavKey::Enter: {
            if (focused && focused->def->kind == ControlKind::TextField) {
                Notify(focused->def->id, kValueChange);
                return;
            }
            if (focused && focused->def->kind == ControlKind::PushButton) {
                Click(focused->def->id);
                return;
            }
            // With no text field or push button focused, Enter goes to the first default button.
            // If that one is disabled or hidden, the key is used up without effect.
            for (Control& c : controls_)
                if (c.def->kind == ControlKind::PushButton && (c.def->flags & cs::Default)) {
                    if (c.enabled && c.shown) Click(c.def->id);
                    return;
                }
            return;
        }
        case NavKey::Escape:
            // Sent without looking for a control, so Esc works in a template that has no cancel
            // button.
            Notify(kIdCancel, kClicked);
            return;
        default:
            return;
    }
}

// A focused text field gets the character first. Otherwise letters typed within a second of each
// other build up a prefix in typed_, which is matched without regard to case.
void Dialog::TypeAhead(char letter, uint64_t nowMs) {
    if (TypeText(letter)) return;
    Control* list = focus_ >= 0 ? &controls_[static_cast<size_t>(focus_)] : nullptr;
    if (!list || !Focusable(*list) || list->def->kind != ControlKind::ListBox) return;
    if (!modal_ && !template_->modelessNavigation) return;
    const int count = static_cast<int>(list->entries.size());
    if (count == 0) return;
    const char typed = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (nowMs - typedAtMs_ > 1000) typed_.clear();
    typedAtMs_ = nowMs;
    // The same letter again steps through the entries it starts.
    const bool again = typed_.size() == 1 && typed_[0] == typed;
    if (!again) typed_ += typed;
    auto starts = [&](const std::string& entry) {
        if (entry.size() < typed_.size()) return false;
        for (size_t i = 0; i < typed_.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(entry[i])) != typed_[i]) return false;
        return true;
    };
    // One letter starts searching after the selection, so repeating it moves on; a longer prefix
    // starts at the selection, so an entry that still fits is kept. Typing "s" may select "Sand",
    // and "o" soon after makes "so" and goes on to "Soil".
    const int from = std::max(0, list->selection + (typed_.size() == 1 ? 1 : 0));
    for (int k = 0; k < count; ++k) {
        const int i = (from + k) % count;
        if (!starts(list->entries[static_cast<size_t>(i)])) continue;
        if (i == list->selection) return;
        MoveSelection(*list, i);
        if (list->def->flags & cs::Notify) Notify(list->def->id, kSelChange);
        return;
    }
}

bool Dialog::TextFieldFocused() const {
    return focus_ >= 0 &&
           controls_[static_cast<size_t>(focus_)].def->kind == ControlKind::TextField;
}

bool Dialog::ListFocused() const {
    return focus_ >= 0 && IsList(controls_[static_cast<size_t>(focus_)].def->kind);
}

bool Dialog::Edited(int id) const {
    const Control* c = Find(id);
    return c && c->edited;
}

// The first key typed after SetText drops the shown text: with "120" shown, '5' leaves "5" and
// Backspace leaves nothing. At 40 characters further ones are dropped, but true is still returned
// because the field took the key.
bool Dialog::TypeText(char character) {
    if (!TextFieldFocused()) return false;
    Control& field = controls_[static_cast<size_t>(focus_)];
    if (!field.edited) field.text.clear();  // typing replaces what the program showed
    field.edited = true;
    if (character == '\b') {
        if (!field.text.empty()) field.text.pop_back();
    } else if (field.text.size() < 40) {
        field.text += character;
    }
    return true;
}

// Call this before SetValue: a control starts with the range 0..1, so a value of 50 set first
// would be held to 1.
void Dialog::SetRange(int id, double minimum, double maximum, double step) {
    if (Control* c = Find(id)) {
        c->minimum = minimum;
        // std::clamp needs minimum <= maximum, so a reversed range shrinks to the single value
        // `minimum`.
        c->maximum = std::max(minimum, maximum);
        c->step = step;
        c->value = std::clamp(c->value, c->minimum, c->maximum);
    }
}

void Dialog::SetValue(int id, double value) {
    if (Control* c = Find(id)) c->value = std::clamp(value, c->minimum, c->maximum);
}

double Dialog::Value(int id) const {
    const Control* c = Find(id);
    return c ? c->value : 0;
}

void Dialog::UserSetValue(int id, double value) {
    Control* c = Find(id);
    if (!c || c->def->kind != ControlKind::Slider || !c->enabled) return;
    FocusControl(id);
    const double held = std::clamp(value, c->minimum, c->maximum);
    // Dragging on past the end of the range, or staying on the same value, does not call the
    // procedure again.
    if (held == c->value) return;
    c->value = held;
    Notify(id, kValueChange);
}

void Dialog::Init() {
    ++R().procDepth;
    proc_(*this, DialogEvent::Init, 0, 0);
    --R().procDepth;
}

// Marks the dialog as ended and nothing more. RunModal notices when control returns to its loop; a
// modeless dialog stays registered until DestroyModeless.
void Dialog::End(int result) {
    ended_ = true;
    result_ = result;
}

// Returns after the dialog has ended, so calls can nest: a procedure may open another modal
// dialog, which goes on top of modalStack.
int RunModal(const DialogTemplate& dialogTemplate, DialogProc proc, Window* owner) {
    DialogRegistry& r = R();
    bool driven = static_cast<bool>(r.driver);
    if (!driven && !ui_internal::CanRunModal(owner)) return kModalFailed;
    auto dialog = std::make_unique<Dialog>(dialogTemplate, proc, owner, true);
    Dialog* d = dialog.get();
    // Registered before Init, so that the procedure can already rely on DialogAlive and TopModal.
    r.alive.push_back(d);
    r.modalStack.push_back(d);
    if (!driven) ui_internal::BeginModal();
    d->Init();
    if (driven) {
        ModalDriver driver = r.driver;  // the driver may open further dialogs
        if (!d->Ended()) driver(*d);
        // A driver that returns without ending the dialog counts as a cancel, so the message loop
        // below is not entered.
        if (!d->Ended()) d->End(kIdCancel);
    }
    while (!d->Ended()) {
        Message m;
        if (PeekMessage(m)) {
            if (m.kind == MessageKind::Quit) {
                // The quit message was taken from the queue by this inner loop. Without posting it
                // again, the loop outside would carry on running.
                PostQuitMessage(static_cast<int>(m.wParam));  // for the outer loop
                d->End(kIdCancel);
                break;
            }
            DispatchMessage(m);
            continue;
        }
        ui_internal::ModalIdle();
    }
    Forget(r.modalStack, d);
    Forget(r.alive, d);
    if (!driven) ui_internal::EndModal();
    int result = d->Result();
    // A procedure further up the stack may still refer to this dialog, so while one runs it is
    // parked; otherwise it is freed on return.
    if (r.procDepth > 0) r.graveyard.push_back(std::move(dialog));
    return result;
}

Dialog* CreateModeless(const DialogTemplate& dialogTemplate, DialogProc proc, Window* owner) {
    DialogRegistry& r = R();
    if (!r.driver && !ui_internal::CanShowModeless()) return nullptr;
    r.owned.push_back(std::make_unique<Dialog>(dialogTemplate, proc, owner, false));
    Dialog* d = r.owned.back().get();
    // Starts hidden, so the caller can fill and place it before calling SetVisible(true).
    d->SetVisible(false);
    r.alive.push_back(d);
    r.modeless.push_back(d);
    d->Init();
    return d;
}

// Only compares the pointer, so null, a modal dialog or one destroyed earlier is ignored.
// DialogAlive says no at once, although the memory is kept for a while.
void DestroyModeless(Dialog* dialog) {
    DialogRegistry& r = R();
    auto it =
        std::find_if(r.owned.begin(), r.owned.end(),
                     [dialog](const std::unique_ptr<Dialog>& p) { return p.get() == dialog; });
    if (it == r.owned.end()) return;
    Forget(r.alive, dialog);
    Forget(r.modeless, dialog);
    // Its own procedure may be running: free it later.
    r.graveyard.push_back(std::move(*it));
    r.owned.erase(it);
}

void DestroyDialogsOwnedBy(const Window* owner) {
    // Collected first because DestroyModeless removes entries from the very list being walked.
    std::vector<Dialog*> doomed;
    for (Dialog* d : R().modeless)
        if (d->Owner() == owner) doomed.push_back(d);
    for (Dialog* d : doomed) DestroyModeless(d);
}

// Looks the address up without following it, so a pointer to a freed dialog may be passed in.
bool DialogAlive(const Dialog* dialog) {
    const auto& alive = R().alive;
    return dialog && std::find(alive.begin(), alive.end(), dialog) != alive.end();
}

bool DialogAlive(const Dialog* dialog, uint64_t serial) {
    // The order matters: Serial may be read only after the address is known to belong to a live
    // dialog.
    return DialogAlive(dialog) && dialog->Serial() == serial;
}

std::vector<Dialog*> OpenDialogs() {
    std::vector<Dialog*> open;
    for (Dialog* d : R().modeless)
        if (d->Visible()) open.push_back(d);
    for (Dialog* d : R().modalStack) open.push_back(d);
    return open;
}

Dialog* TopModal() {
    return R().modalStack.empty() ? nullptr : R().modalStack.back();
}

void SetModalDriver(ModalDriver driver) {
    R().driver = std::move(driver);
}

void SetDialogCommandObserver(DialogCommandObserver observer) {
    R().commandObserver = observer;
}

void DeferUiAction(std::function<void()> action) {
    R().deferred.push_back(std::move(action));
}

void RunDeferredUiActions() {
    DialogRegistry& r = R();
    // Skipped when this is reached from a loop inside a running procedure; the parked dialogs then
    // wait for a later call.
    if (r.procDepth == 0) r.graveyard.clear();
    // One at a time: an action may run a modal loop that comes back here.
    while (!r.deferred.empty()) {
        // Taken off the queue before it runs, so a nested call cannot run it twice. Actions queued
        // meanwhile are run by this same loop.
        std::function<void()> action = std::move(r.deferred.front());
        r.deferred.pop_front();
        action();
    }
}

}  // namespace platform
