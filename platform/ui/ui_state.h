// The UI layer's state and the helpers its files share, inside platform/.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_bar_cache.h"

namespace platform::ui {

using ActiveTextureFn = void (*)(GLenum);
using BindBufferFn = void (*)(GLenum, GLuint);
using UseProgramFn = void (*)(GLuint);

struct GlEntryPoints {
    ActiveTextureFn activeTexture = nullptr;
    ActiveTextureFn clientActiveTexture = nullptr;
    BindBufferFn bindBuffer = nullptr;
    UseProgramFn useProgram = nullptr;
    int textureUnits = 1;
    bool rasterizerDiscard = false;  // GL 3: the host's unseen timer draws turn it on
};

// The pictures in an ImGui context's font atlas, each with its rectangle there.
struct Atlas {
    std::vector<const Picture*> pictures;
    std::vector<int> rects;
};

struct UiState {
    bool installed = false;
    float scale = 0;  // the interface's, once known (UiScale)
    ImGuiContext* context = nullptr;
    bool backends = false;
    Window* window = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext gl = nullptr;
    GlEntryPoints entry;
    void (*builder)() = nullptr;
    void (*backdropPainter)() = nullptr;
    // The program's pictures in the order offered; in the atlas they come
    // before the stock toolbar images, each with its rectangle there.
    std::vector<const Picture*> pictures;
    Atlas mainAtlas;
    Atlas* atlas = &mainAtlas;  // the current ImGui context's (a dialog window has its own)
    bool atlasStale = false;
    const Picture* appIcon = nullptr;
    int modalDepth = 0;
    GLuint backdrop = 0;
    int backdropWidth = 0, backdropHeight = 0;
    bool interactive = true;  // false while a modal dialog runs (for menus and bars)
    // The bars' flat faces of this frame, cleared before the draw lists are drawn.
    std::vector<BarFace> fills;
    BarCache barCache;
    // A pass that only put the kept bars back, and when ImGui last ran: with
    // no event since, nothing it draws can have moved.
    bool barsHeldStill = false, eventSinceBuild = true;
    uint64_t lastBuildMs = 0;
    // Esc closes an open menu first, then the menu bar's focus, as on a desktop.
    bool closeMenus = false;
    bool menuBarFocused = false;
    // Keys for the menus, acted on in the next menu bar pass: a menu of the
    // bar to open (F10: the first; Alt+letter: by its mnemonic), a mnemonic
    // typed in an open menu, and Enter on the item the arrows reached.
    int barKey = 0;  // kFirstMenu or a lower-case letter
    int itemKey = 0;
    bool enterKey = false;
    int sideKey = 0;  // Left -1, Right +1: the menu beside, or into and out of a submenu
    bool switchMenu = false;
    int openEntry = -1;  // entry of the template whose menu opens next pass
    CommandUi commandUi;
    int hoveredCommand = 0;
    // The scroll linked lists share.
    std::map<uint64_t, float> sharedScroll;                // by dialog serial
    std::map<std::pair<uint64_t, int>, float> listScroll;  // each list's, as last set
    // Each text box's text as laid out, with what it was laid out from.
    struct TextView {
        std::string source, shown;
        int columns = 0;
        bool centred = false;
    };
    std::map<std::pair<uint64_t, int>, TextView> textViews;  // by dialog serial and control
    ImVec2 pointer;                                          // from the window's motion events
    bool pointerKnown = false;
    bool leftHeld = false;     // from its button events
    bool contextHelp = false;  // choosing a command asks for its help
    // A toolbar's grip being dragged: where in the bar it was taken, and
    // whether the pointer has moved since.
    ImVec2 toolbarGrab;
    bool toolbarDragged = false;
    // A drag of the size grip: the window's corner less the pointer when it began.
    int gripOffsetX = 0, gripOffsetY = 0;
};

UiState& S();

constexpr int kFirstMenu = 1;
// Not below ImGui's smallest window height (32), so the height drawn is this one.
constexpr float kToolbarHeight = 32;

// The ImGui context, its font and pictures, and the window and context it draws on.
void EnsureContext();
bool EnsureAttached(Window* window);
void Detach();
float FontHeight();        // in the layout's units
BarHeights LaidOutBars();  // MeasureBars in the layout's units
// The current ImGui context's, into S().atlas; a dialog window's also has
// a fixed-pitch face for its text boxes.
void BuildFontAtlas(bool withFixedPitch = false);
ImFont* FixedPitchFont();  // the current context's, or nullptr
void ApplyStyle();
void SetWindowIcon(SDL_Window* window);
void RegisterPicture(const Picture* picture);
void RefreshAtlas();
const ImFontAtlasCustomRect* PictureRect(const Picture* picture);
void DrawPicture(const Picture* picture, ImVec2 size);

// A menu item or toolbar button chosen: its command posted to the owner, or
// in context help its help asked for.
void ChooseCommand(Window* owner, int command);

// A bar's flat face (see FillBarFace), and a clear one for ImGui to draw over it.
void FillBarFace(ImGuiCol colour);
void PushClearFace();

// The picture a modal dialog sits on, and the dialogs themselves.
void CaptureBackdrop();
void DrawBackdrop();
void DrawDialog(Dialog& d, bool interactive);  // into the current dialog window's frame

// Each open dialog in a window of its own, transient for its owner: made,
// drawn and closed as the dialogs come and go. Outside a pass.
void DrawDialogWindows();
void CloseDialogWindows(const Window* owner);  // nullptr: those of dialogs gone
// An event on a dialog's window: Swallow, or PassOn (a key the owner
// takes), or NotDialog for the rest.
enum class DialogEventRoute { NotDialog, Swallow, PassOn };
DialogEventRoute RouteDialogWindowEvent(const SDL_Event& e);
void ReturnFocusToOwner(const Dialog& d);
bool NavKeyOf(const SDL_KeyboardEvent& key, NavKey& out);
char TypedLetter(const SDL_KeyboardEvent& key);  // a letter or digit, else 0

}  // namespace platform::ui
