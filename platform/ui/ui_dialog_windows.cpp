// Each dialog in a top-level window of its own, transient for its owner (so
// a window manager keeps it above the owner): its own GL context and ImGui
// context, drawn with the interface's look. A new dialog takes the keyboard
// (with or without a window manager); closing it gives the keyboard back.
#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/text_view.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"
#include "platform/window/window_hints.h"
#include "platform/window/window_internal.h"

namespace platform::ui {

namespace {

constexpr int kTextKeys = 10, kTextKeySlot = 500;

struct DialogWindow {
    Dialog* dialog = nullptr;
    uint64_t serial = 0;
    const Window* owner = nullptr;
    Uint32 ownerId = 0;  // the owner's SDL window, looked up again: it may be gone
    SDL_Window* sdl = nullptr;
    SDL_GLContext gl = nullptr;
    ImGuiContext* imgui = nullptr;
    Atlas atlas;
    std::string title;
    // A panel that gave up the keyboard when it opened gives it back after a click.
    bool panel = false;
    ImVec2 pointer{-FLT_MAX, -FLT_MAX};
    bool leftHeld = false, leftPressed = false;
    float wheel = 0;
    uint64_t lastTicks = 0;
    // A dialog with a body of its own types into it: keys held or pressed
    // since the last pass (by scancode), and the text typed.
    bool keyHeld[512] = {}, keyPressed[512] = {};
    std::string typed;
    // The keys a text box takes (ImGui's own), held and pressed since the last frame.
    bool textKeyHeld[kTextKeys] = {}, textKeyPressed[kTextKeys] = {};
    bool ctrl = false, shift = false;
};

// A key a text box takes: the caret's and the page's, Ctrl+A and Ctrl+C.
// Home and End go to the text's start and end, as Ctrl+Home and Ctrl+End.
bool TextKeyOf(const SDL_KeyboardEvent& key, int& index, bool& ctrl) {
    const bool withCtrl = (key.keysym.mod & KMOD_CTRL) != 0;
    ctrl = withCtrl;
    switch (key.keysym.sym) {
        case SDLK_UP:
            index = 0;
            return true;
        case SDLK_DOWN:
            index = 1;
            return true;
        case SDLK_LEFT:
            index = 2;
            return true;
        case SDLK_RIGHT:
            index = 3;
            return true;
        case SDLK_PAGEUP:
            index = 4;
            return true;
        case SDLK_PAGEDOWN:
            index = 5;
            return true;
        case SDLK_HOME:
            index = 6;
            ctrl = true;
            return true;
        case SDLK_END:
            index = 7;
            ctrl = true;
            return true;
        case SDLK_a:
            index = 8;
            return withCtrl;
        case SDLK_c:
            index = 9;
            return withCtrl;
        default:
            return false;
    }
}

// A dialog whose keys go to its text box: one is shown, and no list has the keyboard.
bool TextBoxTakesKeys(const Dialog& d) {
    bool box = false;
    for (const Dialog::Control& c : d.Controls())
        if (c.def->kind == ControlKind::EditBox && c.shown) box = true;
    if (!box) return false;
    for (const Dialog::Control& c : d.Controls())
        if (c.def->id == d.FocusedControl() && c.def->kind == ControlKind::ListBox) return false;
    return true;
}

std::vector<std::unique_ptr<DialogWindow>>& Windows() {
    static std::vector<std::unique_ptr<DialogWindow>> windows;
    return windows;
}

DialogWindow* FindByDialog(const Dialog* d) {
    for (auto& w : Windows())
        if (w->dialog == d && DialogAlive(d, w->serial)) return w.get();
    return nullptr;
}

DialogWindow* FindBySdlId(Uint32 id) {
    for (auto& w : Windows())
        if (SDL_GetWindowID(w->sdl) == id) return w.get();
    return nullptr;
}

SDL_Window* OwnerSdl(const Dialog& d) {
    if (d.Owner())
        if (auto* sdl = static_cast<SDL_Window*>(NativeWindow(*d.Owner()))) return sdl;
    return static_cast<SDL_Window*>(NativeMainWindow());
}

void Focus(SDL_Window* window) {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) return;
    SDL_RaiseWindow(window);
    // Without a window manager nobody else hands the keyboard over.
    SDL_SetWindowInputFocus(window);
}

// Makes the window's contexts current; gives back what was current when it ends.
class InWindow {
  public:
    explicit InWindow(DialogWindow& w)
        : window_(SDL_GL_GetCurrentWindow()),
          gl_(SDL_GL_GetCurrentContext()),
          imgui_(ImGui::GetCurrentContext()) {
        SDL_GL_MakeCurrent(w.sdl, w.gl);
        if (w.imgui) ImGui::SetCurrentContext(w.imgui);
        S().atlas = &w.atlas;
    }
    ~InWindow() {
        SDL_GL_MakeCurrent(window_, gl_);
        ImGui::SetCurrentContext(imgui_);
        S().atlas = &S().mainAtlas;
    }
    InWindow(const InWindow&) = delete;
    InWindow& operator=(const InWindow&) = delete;

  private:
    SDL_Window* window_;
    SDL_GLContext gl_;
    ImGuiContext* imgui_;
};

Rect ScreenOf(SDL_Window* window) {
    SDL_Rect bounds{0, 0, 1024, 768};
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) SDL_GetDisplayBounds(display, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

// The client area's place on the screen, and the window manager's frame
// around it (the owner's, as the dialog's will be much the same).
Rect Place(const Dialog& d, SDL_Window* owner, int width, int height, int& frameLeft,
           int& frameTop) {
    Rect screen = ScreenOf(owner);
    Rect ownerRect = screen;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (owner) {
        SDL_GetWindowPosition(owner, &ownerRect.x, &ownerRect.y);
        SDL_GetWindowSize(owner, &ownerRect.width, &ownerRect.height);
        // A window manager's frame: the dialog's own will be much the same.
        if (SDL_GetWindowBordersSize(owner, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
    }
    frameLeft = left;
    frameTop = top;
    int bx = 0, by = 0;
    const int* clear = d.KeptClear();
    const Rect keepClear{ownerRect.x + clear[0], ownerRect.y + clear[1], clear[2], clear[3]};
    return ui_internal::PlaceDialogWindow(ownerRect, screen, width, height, d.Beside(bx, by),
                                          {left, top, left + right, top + bottom}, keepClear);
}

void Close(DialogWindow& w) {
    const bool hadKeyboard = SDL_GetKeyboardFocus() == w.sdl;
    auto& views = S().textViews;
    for (auto it = views.begin(); it != views.end();)
        it = it->first.first == w.serial ? views.erase(it) : std::next(it);
    {
        InWindow in(w);
        ImGui_ImplOpenGL2_Shutdown();
        ImGui::DestroyContext(w.imgui);
        w.imgui = nullptr;
    }
    SDL_GL_DeleteContext(w.gl);
    SDL_Window* owner = w.ownerId ? SDL_GetWindowFromID(w.ownerId) : nullptr;
    SDL_DestroyWindow(w.sdl);
    if (hadKeyboard || !w.panel) Focus(owner);
}

std::unique_ptr<DialogWindow> Open(Dialog& d) {
    const DialogTemplate& t = d.Template();
    SDL_Window* owner = OwnerSdl(d);
    int frameLeft = 0, frameTop = 0;
    // The template's units grow with the interface's scale.
    const float scale = UiScale();
    const Rect at = Place(d, owner, static_cast<int>(std::lround(t.width * scale)),
                          static_cast<int>(std::lround(t.height * scale)), frameLeft, frameTop);
    // A panel without a caption gets no frame from the window manager either.
    const bool captionless = t.keyless && !d.Modal();
    if (captionless) frameLeft = frameTop = 0;
    auto w = std::make_unique<DialogWindow>();
    w->dialog = &d;
    w->serial = d.Serial();
    w->owner = d.Owner();
    w->ownerId = owner ? SDL_GetWindowID(owner) : 0;
    w->title = d.Caption();
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    w->sdl = SDL_CreateWindow(WindowTitleText(w->title).c_str(), at.x - frameLeft, at.y - frameTop,
                              at.width, at.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR |
                                  (captionless ? SDL_WINDOW_BORDERLESS : 0));
    if (!w->sdl) return nullptr;
    // A modeless dialog made without an owner does not stay above the
    // program's window: a click there brings the window to the front.
    if (owner && (d.Modal() || d.Owner())) SDL_SetWindowModalFor(w->sdl, owner);
    // A fixed size: a window manager offers no maximise box.
    SDL_SetWindowMinimumSize(w->sdl, at.width, at.height);
    SDL_SetWindowMaximumSize(w->sdl, at.width, at.height);
    if (!captionless) detail::MarkFixedDialog(w->sdl, d.Modal());
    SetWindowIcon(w->sdl);
    SDL_Window* currentWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    w->gl = SDL_GL_CreateContext(w->sdl);
    SDL_GL_MakeCurrent(currentWindow, current);
    if (!w->gl) {
        SDL_DestroyWindow(w->sdl);
        return nullptr;
    }
    EnsureContext();
    {
        w->imgui = ImGui::CreateContext();
        InWindow in(*w);
        SDL_GL_SetSwapInterval(0);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        // A copy goes to the desktop's clipboard, without the centring.
        io.SetClipboardTextFn = [](void*, const char* text) {
            SDL_SetClipboardText(ui_internal::TextViewCopy(text).c_str());
        };
        io.GetClipboardTextFn = nullptr;
        BuildFontAtlas(true);
        ApplyStyle();
        ImGui_ImplOpenGL2_Init();
    }
    const bool takeFocus = d.WantsFocus() || d.Modal();
    w->panel = !takeFocus;
    SDL_Window* hadKeyboard = SDL_GetKeyboardFocus();
    SDL_ShowWindow(w->sdl);
    // Where it was asked to be (a window manager may place a new window by its
    // own rule); the manager puts the frame there, so the client is inside it.
    SDL_SetWindowPosition(w->sdl, at.x - frameLeft, at.y - frameTop);
    // Without a window manager showing a window gives it the keyboard: a panel hands it back.
    Focus(takeFocus ? w->sdl : hadKeyboard ? hadKeyboard : owner);
    return w;
}

void Draw(DialogWindow& w, bool interactive, const std::function<void(int, int)>* read = nullptr) {
    Dialog& d = *w.dialog;
    if (d.Caption() != w.title) {
        w.title = d.Caption();
        SDL_SetWindowTitle(w.sdl, WindowTitleText(w.title).c_str());
    }
    if (d.WantsFocus()) Focus(w.sdl);
    InWindow in(w);
    ImGuiIO& io = ImGui::GetIO();
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(w.sdl, &width, &height);
    SDL_GL_GetDrawableSize(w.sdl, &drawableWidth, &drawableHeight);
    if (width <= 0 || height <= 0) return;
    const float scale = UiScale();
    io.DisplaySize = ImVec2(width / scale, height / scale);
    io.DisplayFramebufferScale =
        ImVec2(drawableWidth / io.DisplaySize.x, drawableHeight / io.DisplaySize.y);
    const uint64_t now = SDL_GetTicks64();
    io.DeltaTime = w.lastTicks && now > w.lastTicks ? (now - w.lastTicks) / 1000.0f : 1.0f / 60;
    w.lastTicks = now;
    io.MousePos =
        w.pointer.x > -FLT_MAX / 2 ? ImVec2(w.pointer.x / scale, w.pointer.y / scale) : w.pointer;
    // A press and release between two frames is still a click.
    io.MouseDown[0] = w.leftHeld || w.leftPressed;
    w.leftPressed = false;
    io.MouseWheel = w.wheel;
    w.wheel = 0;
    if (d.Body()) {
        static constexpr std::pair<int, SDL_Scancode> kKeys[] = {
            {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE}, {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
            {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},      {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
            {ImGuiKey_Home, SDL_SCANCODE_HOME},           {ImGuiKey_End, SDL_SCANCODE_END},
            {ImGuiKey_Enter, SDL_SCANCODE_RETURN},        {ImGuiKey_A, SDL_SCANCODE_A},
        };
        for (const auto& [key, code] : kKeys) io.KeyMap[key] = code;
        for (int i = 0; i < 512; ++i) {
            io.KeysDown[i] = w.keyHeld[i] || w.keyPressed[i];
            w.keyPressed[i] = false;
        }
        io.KeyCtrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        io.KeyShift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        if (!w.typed.empty()) io.AddInputCharactersUTF8(w.typed.c_str());
        w.typed.clear();
    } else {
        // A text box's keys, in slots of their own at the end of the table.
        static constexpr ImGuiKey_ kTextKeyNames[kTextKeys] = {
            ImGuiKey_UpArrow, ImGuiKey_DownArrow, ImGuiKey_LeftArrow, ImGuiKey_RightArrow,
            ImGuiKey_PageUp,  ImGuiKey_PageDown,  ImGuiKey_Home,      ImGuiKey_End,
            ImGuiKey_A,       ImGuiKey_C};
        bool anyHeld = false;
        for (int k = 0; k < kTextKeys; ++k) {
            io.KeyMap[kTextKeyNames[k]] = kTextKeySlot + k;
            io.KeysDown[kTextKeySlot + k] = w.textKeyHeld[k] || w.textKeyPressed[k];
            anyHeld |= w.textKeyHeld[k];
            w.textKeyPressed[k] = false;
        }
        io.KeyCtrl = w.ctrl;
        io.KeyShift = w.shift;
        if (!anyHeld) w.ctrl = w.shift = false;
    }
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    DrawDialog(d, interactive);
    ImGui::Render();
    glViewport(0, 0, drawableWidth, drawableHeight);
    const ImVec4 face = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    glClearColor(face.x, face.y, face.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    if (read) (*read)(drawableWidth, drawableHeight);
    SDL_GL_SwapWindow(w.sdl);
}

}  // namespace

void DrawDialogWindows() {
    CloseDialogWindows(nullptr);
    if (CurrentBackend() != Backend::Sdl) return;
    const std::vector<Dialog*> open = OpenDialogs();
    if (open.empty()) return;
    Dialog* modal = TopModal();
    for (Dialog* d : open) {
        DialogWindow* w = FindByDialog(d);
        if (!w) {
            auto made = Open(*d);
            if (!made) continue;
            Windows().push_back(std::move(made));
            w = Windows().back().get();
        }
        Draw(*w, modal == nullptr || d == modal);
    }
}

void CloseDialogWindows(const Window* owner) {
    auto& windows = Windows();
    const std::vector<Dialog*> open = OpenDialogs();
    for (size_t i = windows.size(); i-- > 0;) {
        DialogWindow& w = *windows[i];
        const bool shown = DialogAlive(w.dialog, w.serial) &&
                           std::find(open.begin(), open.end(), w.dialog) != open.end();
        if (owner ? w.owner != owner : shown) continue;
        Close(w);
        windows.erase(windows.begin() + static_cast<long>(i));
    }
}

void ReturnFocusToOwner(const Dialog& d) {
    Focus(OwnerSdl(d));
}

DialogEventRoute RouteDialogWindowEvent(const SDL_Event& e) {
    Uint32 id = 0;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            id = e.key.windowID;
            break;
        case SDL_MOUSEMOTION:
            id = e.motion.windowID;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            id = e.button.windowID;
            break;
        case SDL_MOUSEWHEEL:
            id = e.wheel.windowID;
            break;
        case SDL_WINDOWEVENT:
            id = e.window.windowID;
            break;
        case SDL_TEXTINPUT:
            id = e.text.windowID;
            break;
        default:
            return DialogEventRoute::NotDialog;
    }
    DialogWindow* w = FindBySdlId(id);
    if (!w) return DialogEventRoute::NotDialog;
    if (!DialogAlive(w->dialog, w->serial)) return DialogEventRoute::Swallow;
    Dialog* d = w->dialog;
    Dialog* modal = TopModal();
    const bool active = modal == nullptr || modal == d;
    switch (e.type) {
        case SDL_KEYDOWN: {
            if (!active) return DialogEventRoute::Swallow;
            const bool altF4 = e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT);
            NavKey key;
            if (altF4) {
                DeferUiAction([d, serial = d->Serial()] {
                    if (DialogAlive(d, serial)) d->Command(kIdCancel);
                });
                return DialogEventRoute::Swallow;
            }
            if (d->Body()) {
                const int code = e.key.keysym.scancode;
                if (code >= 0 && code < 512) w->keyHeld[code] = w->keyPressed[code] = true;
                if (NavKeyOf(e.key, key))
                    DeferUiAction([d, serial = d->Serial(), key] {
                        if (DialogAlive(d, serial)) d->Key(key);
                    });
                return DialogEventRoute::Swallow;
            }
            // A panel never wanted the keyboard: every key is the picture's.
            if (w->panel && !d->Modal()) return DialogEventRoute::PassOn;
            int textKey = 0;
            bool ctrl = false;
            if (TextKeyOf(e.key, textKey, ctrl) && TextBoxTakesKeys(*d)) {
                w->textKeyHeld[textKey] = w->textKeyPressed[textKey] = true;
                w->ctrl = ctrl;
                w->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                return DialogEventRoute::Swallow;
            }
            if (NavKeyOf(e.key, key)) {
                DeferUiAction([d, serial = d->Serial(), key] {
                    if (DialogAlive(d, serial)) d->Key(key);
                });
                return DialogEventRoute::Swallow;
            }
            // Letters go into a text field, or choose in the lists of a dialog
            // that keeps the keyboard; a modeless one leaves the rest to the picture.
            const char letter = TypedLetter(e.key);
            const bool keepsKeys = d->Modal() || d->Template().keepsEveryKey;
            if (letter && (keepsKeys || d->TextFieldFocused() ||
                           (d->Template().modelessNavigation && d->ListFocused()))) {
                DeferUiAction([d, serial = d->Serial(), letter] {
                    if (DialogAlive(d, serial)) d->TypeAhead(letter, SDL_GetTicks64());
                });
                return DialogEventRoute::Swallow;
            }
            return keepsKeys ? DialogEventRoute::Swallow : DialogEventRoute::PassOn;
        }
        case SDL_KEYUP: {
            if (d->Body()) {
                const int code = e.key.keysym.scancode;
                if (code >= 0 && code < 512) w->keyHeld[code] = false;
                return DialogEventRoute::Swallow;
            }
            int textKey = 0;
            bool ctrl = false;
            if (TextKeyOf(e.key, textKey, ctrl)) w->textKeyHeld[textKey] = false;
            return d->Modal() ? DialogEventRoute::Swallow : DialogEventRoute::PassOn;
        }
        case SDL_TEXTINPUT:
            if (d->Body() && active) w->typed += e.text.text;
            return DialogEventRoute::Swallow;
        case SDL_MOUSEMOTION:
            w->pointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return DialogEventRoute::Swallow;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                w->pointer = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                w->leftHeld = w->leftPressed = true;
            }
            // Click to focus, as a desktop does; a panel leaves the keyboard where it is.
            if (!w->panel && active) Focus(w->sdl);
            return DialogEventRoute::Swallow;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) w->leftHeld = false;
            if (w->panel && !modal)
                DeferUiAction([d, serial = d->Serial()] {
                    if (DialogAlive(d, serial)) ReturnFocusToOwner(*d);
                });
            return DialogEventRoute::Swallow;
        case SDL_MOUSEWHEEL:
            w->wheel += static_cast<float>(e.wheel.y);
            return DialogEventRoute::Swallow;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && active)
                // As the close box of the dialog.
                DeferUiAction([d, serial = d->Serial()] {
                    if (DialogAlive(d, serial)) d->Command(kIdCancel);
                });
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                w->pointer = ImVec2(-FLT_MAX, -FLT_MAX);
            return DialogEventRoute::Swallow;
        default:
            return DialogEventRoute::Swallow;
    }
}

bool DialogFrame(const Dialog* dialog, Rect& frame) {
    DialogWindow* w = FindByDialog(dialog);
    if (!w) return false;
    SDL_GetWindowPosition(w->sdl, &frame.x, &frame.y);
    SDL_GetWindowSize(w->sdl, &frame.width, &frame.height);
    return true;
}

uint32_t DialogWindowId(const Dialog* dialog) {
    DialogWindow* w = FindByDialog(dialog);
    return w ? SDL_GetWindowID(w->sdl) : 0;
}

}  // namespace platform::ui

namespace platform::ui_internal {

bool ReadDialogWindow(const Dialog* dialog,
                      const std::function<void(int width, int height)>& read) {
    ui::DialogWindow* w = ui::FindByDialog(dialog);
    if (!w) return false;
    Dialog* modal = TopModal();
    ui::Draw(*w, modal == nullptr || modal == dialog, &read);
    return true;
}

ui::Rect PlaceDialogWindow(const ui::Rect& owner, const ui::Rect& screen, int width, int height,
                           bool beside, const ui::Rect& frame, const ui::Rect& keepClear) {
    // frame: the window manager's border, left and top, total width and height.
    const int outerWidth = std::min(width + frame.width, screen.width);
    const int outerHeight = std::min(height + frame.height, screen.height);
    ui::Rect ownerOuter{owner.x - frame.x, owner.y - frame.y, owner.width + frame.width,
                        owner.height + frame.height};
    auto clamp = [&](int x, int y) {
        x = std::max(screen.x, std::min(x, screen.x + screen.width - outerWidth));
        y = std::max(screen.y, std::min(y, screen.y + screen.height - outerHeight));
        return std::pair{x, y};
    };
    auto covered = [&](std::pair<int, int> at, const ui::Rect& r) {
        const int w = std::min(at.first + outerWidth, r.x + r.width) - std::max(at.first, r.x);
        const int h = std::min(at.second + outerHeight, r.y + r.height) - std::max(at.second, r.y);
        return w > 0 && h > 0 ? static_cast<long>(w) * h : 0L;
    };
    // What a place hides: of what must stay clear first, then of the owner.
    auto overlap = [&](std::pair<int, int> at) {
        return std::pair{covered(at, keepClear), covered(at, ownerOuter)};
    };
    std::pair<int, int> at = clamp(ownerOuter.x + (ownerOuter.width - outerWidth) / 2,
                                   ownerOuter.y + (ownerOuter.height - outerHeight) / 2);
    if (beside) {
        // Right of the owner, else left, below, above: where the screen has room,
        // otherwise wherever it covers least of the owner.
        constexpr int kGap = 8;
        const std::pair<int, int> candidates[] = {
            clamp(ownerOuter.x + ownerOuter.width + kGap, ownerOuter.y),
            clamp(ownerOuter.x - kGap - outerWidth, ownerOuter.y),
            clamp(ownerOuter.x + ownerOuter.width - outerWidth,
                  ownerOuter.y + ownerOuter.height + kGap),
            clamp(ownerOuter.x + ownerOuter.width - outerWidth, ownerOuter.y - kGap - outerHeight)};
        at = candidates[0];
        for (const auto& candidate : candidates)
            if (overlap(candidate) < overlap(at)) at = candidate;
    }
    return {at.first + frame.x, at.second + frame.y, outerWidth - frame.width,
            outerHeight - frame.height};
}

}  // namespace platform::ui_internal
