// Input routing: which events the UI takes (menu keys, a dialog's keys,
// clicks on the interface) before the window procedure sees them.
#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

// For other keys this gives false and leaves `out` as it was, so read `out` only after true.
bool NavKeyOf(const SDL_KeyboardEvent& key, NavKey& out) {
    switch (key.keysym.sym) {
        case SDLK_UP:
            out = NavKey::Up;
            return true;
        case SDLK_DOWN:
            out = NavKey::Down;
            return true;
        case SDLK_LEFT:
            out = NavKey::Left;
            return true;
        case SDLK_RIGHT:
            out = NavKey::Right;
            return true;
        case SDLK_HOME:
            out = NavKey::Home;
            return true;
        case SDLK_END:
            out = NavKey::End;
            return true;
        case SDLK_TAB:
            out = (key.keysym.mod & KMOD_SHIFT) ? NavKey::ShiftTab : NavKey::Tab;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = NavKey::Enter;
            return true;
        case SDLK_ESCAPE:
            out = NavKey::Escape;
            return true;
        case SDLK_SPACE:
            out = NavKey::Space;
            return true;
        case SDLK_PAGEUP:
            out = NavKey::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            out = NavKey::PageDown;
            return true;
        case SDLK_BACKSPACE:
            out = NavKey::Backspace;
            return true;
        default:
            return false;
    }
}

// The character a key stands for in type-ahead and text fields, or 0 for none. Shift is not looked
// at, so letters come out lower case and Shift+1 is '1'.
char TypedLetter(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9))
        return static_cast<char>(sym);
    // What a number needs besides digits, for text fields.
    if (sym == SDLK_PERIOD || sym == SDLK_KP_PERIOD) return '.';
    if (sym == SDLK_MINUS || sym == SDLK_KP_MINUS) return '-';
    // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 has a line of its own. Keypad 5
    // gives '1' + 4 = '5'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<char>('1' + (sym - SDLK_KP_1));
    if (sym == SDLK_KP_0) return '0';
    return 0;
}

namespace {

// F10 and Alt+letter open the menu bar; while a menu is open it takes the
// keyboard (arrows, Enter, mnemonics), except Alt+F4.
bool MenuKey(const SDL_KeyboardEvent& key) {
    // Only notes the request in UiState; DrawMenuBar acts on it and clears it when the bar is next
    // drawn. True means the key is used up.
    UiState& s = S();
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool letter = (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9);
    const bool menuOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    if (sym == SDLK_F10 && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
        if (menuOpen)
            s.closeMenus = true;
        else
            s.barKey = kFirstMenu;
        return true;
    }
    // Taken even when no menu has that mnemonic; ApplyMenuRequests then just drops it.
    if (alt && letter) {
        s.barKey = static_cast<int>(sym);
        return true;
    }
    if (!menuOpen || (alt && sym == SDLK_F4)) return false;
    if (letter)
        s.itemKey = static_cast<int>(sym);
    else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
        s.enterKey = true;
    else if (sym == SDLK_LEFT || sym == SDLK_RIGHT)
        s.sideKey = sym == SDLK_LEFT ? -1 : 1;
    // Other keys are used up too while a menu is open, so the window does not act on them. Up and
    // Down are left to ImGui, which FilterEvent fed first.
    return true;
}

// True keeps the event from the window procedure. Dialog windows get the first say and their
// events end there; the rest go to ImGui before the modal dialog or the menu bar is asked, so
// ImGui can know of events that are then withheld.
bool FilterEvent(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    UiState& s = S();
    s.eventSinceBuild = true;
    // Left and Right between the menus are the layer's own (ImGui's would close them).
    const bool sideKey = (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                         (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) &&
                         MenuOpen();
    // A dialog's window has its own input; keys its dialog leaves go on to the owner.
    switch (RouteDialogWindowEvent(e)) {
        case DialogEventRoute::Swallow:
            return true;
        case DialogEventRoute::PassOn:
            return false;
        case DialogEventRoute::NotDialog:
            break;
    }
    if (s.backends && !sideKey) ImGui_ImplSDL2_ProcessEvent(&e);
    Dialog* modal = TopModal();
    switch (e.type) {
        case SDL_KEYDOWN: {
            if (!modal && s.context && e.key.keysym.sym == SDLK_ESCAPE) {
                // Escape backs out in steps: the first closes the menus and leaves the bar
                // focused, the second drops that focus, and the next goes on to the window. A
                // close asked for but not yet drawn still counts as an open menu.
                if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) || s.closeMenus) {
                    s.closeMenus = true;
                    s.menuBarFocused = true;
                    return true;
                }
                if (s.menuBarFocused) {
                    s.menuBarFocused = false;
                    return true;
                }
            }
            if (!modal && s.context && MenuKey(e.key)) return true;
            s.menuBarFocused = false;
            // The owner's keys while a modal dialog runs are the dialog's.
            Dialog* target = modal;
            if (!target) return false;
            bool altF4 = e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT);
            NavKey key;
            if (altF4) {
                // As the close box of the dialog.
                DeferUiAction([target, serial = target->Serial()] {
                    // The action runs later, when the dialog may be gone and its address reused,
                    // so pointer and serial are both checked first.
                    if (DialogAlive(target, serial)) target->Command(kIdCancel);
                });
            } else if (NavKeyOf(e.key, key)) {
                DeferUiAction([target, serial = target->Serial(), key] {
                    if (DialogAlive(target, serial)) target->Key(key);
                });
            } else if (char letter = TypedLetter(e.key)) {
                DeferUiAction([target, serial = target->Serial(), letter] {
                    // The time is read when the action runs, not at the key press.
                    if (DialogAlive(target, serial)) target->TypeAhead(letter, SDL_GetTicks64());
                });
            }
            // Under a modal dialog a key press stops here even if it maps to nothing, as F5 does.
            // Releases take the default case and pass on.
            return true;
        }
        // Clears leftHeld whichever window the event names, although only a press on the main
        // window sets it. The release passes on even under a modal dialog.
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) s.leftHeld = false;
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && s.backends &&
                e.button.windowID == SDL_GetWindowID(s.sdlWindow)) {
                s.leftHeld = true;
                // A click on the window takes the keyboard back from a dialog beside it.
                if (!modal && SDL_GetKeyboardFocus() != s.sdlWindow)
                    SDL_SetWindowInputFocus(s.sdlWindow);
            }
            s.menuBarFocused = false;
            // `backends` is tested first, so GetIO is not reached without it.
            return modal != nullptr || (s.backends && ImGui::GetIO().WantCaptureMouse);
        case SDL_MOUSEMOTION:
            // Motion coordinates are relative to the event's own window, so those of other windows
            // would be wrong here. Unlike a press, a move over the interface still reaches the
            // window procedure.
            if (s.backends && e.motion.windowID == SDL_GetWindowID(s.sdlWindow)) {
                s.pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                s.pointerKnown = true;
            }
            return modal != nullptr;
        case SDL_MOUSEWHEEL:
            return modal != nullptr;
        case SDL_WINDOWEVENT:
            // The stored position is stale until the next move sets it again.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) s.pointerKnown = false;
            return false;
        default:
            return false;
    }
}

// Clears away what hangs on the window before the layer lets go of it; Detach runs only if this is
// the attached window.
void WindowDestroyed(Window* window) {
    DestroyDialogsOwnedBy(window);
    CloseDialogWindows(window);
    if (S().window == window) Detach();
}

}  // namespace

// Repeat calls return at once. The pending work hook is what later runs the actions FilterEvent
// defers.
void Install() {
    UiState& s = S();
    if (s.installed) return;
    s.installed = true;
    SetSdlEventFilter(FilterEvent);
    SetPendingWorkHook(RunDeferredUiActions);
    SetWindowDestroyHook(WindowDestroyed);
    SetCommandHook(Refresh);
}

}  // namespace platform::ui
