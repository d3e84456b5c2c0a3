// Context help: the help pointer, and menu items and toolbar buttons that
// ask for their command's help instead of running it.
#include <SDL.h>
#include <imgui.h>

#include "platform/ui/ui.h"
#include "platform/ui/ui_state.h"
#include "platform/window/window.h"

namespace platform::ui {

namespace {

// An arrow with a question mark beside it: X black, . white, the rest clear.
constexpr const char* kHelpPointer[] = {
    "X                               ", "XX                              ",
    "X.X                             ", "X..X                            ",
    "X...X        XXXXX              ", "X....X      XX...XX             ",
    "X.....X     X..XX..X            ", "X......X    X.XX X..X           ",
    "X.......X   XXX  X..X           ", "X........X      X..X            ",
    "X.....XXXXX    X..X             ", "X..X..X       X..X              ",
    "X.X X..X      X..X              ", "XX  X..X      XXXX              ",
    "X    X..X                       ", "     X..X     XXXX              ",
    "      X..X    X..X              ", "      X..X    XXXX              ",
    "       XX                       ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
};

// Made on first use and kept from then on. If SDL can't make it, the pointer stays null and the
// next call tries again.
SDL_Cursor* HelpPointer() {
    static SDL_Cursor* pointer = nullptr;
    if (pointer) return pointer;
    Uint8 data[32 * 4] = {}, mask[32 * 4] = {};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const char c = kHelpPointer[y][x];
            // One bit for each pixel, leftmost highest, four bytes a row: x 10, y 2 falls in byte
            // 2 * 4 + 1 = 9 with bit 0x80 >> 2 = 0x20.
            const int at = y * 4 + x / 8;
            const Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
            // SDL reads data and mask together: both set is black, mask alone is white, neither is
            // clear.
            if (c == 'X') data[at] |= bit;
            if (c == 'X' || c == '.') mask[at] |= bit;
        }
    // The hot spot is the top left corner, the arrow's tip.
    pointer = SDL_CreateCursor(data, mask, 32, 32, 0, 0);
    return pointer;
}

}  // namespace

void EnterContextHelp() {
    UiState& s = S();
    s.contextHelp = true;
    // The flags below live in the ImGui context, so it must exist first.
    EnsureContext();
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Without a help pointer the mode still holds; only the cursor stays as it was.
    if (SDL_Cursor* pointer = HelpPointer()) SDL_SetCursor(pointer);
}

void LeaveContextHelp() {
    UiState& s = S();
    // Outside the mode the cursor is left alone.
    if (!s.contextHelp) return;
    s.contextHelp = false;
    if (s.context) ImGui::GetIO().ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    SDL_SetCursor(SDL_GetDefaultCursor());
}

bool InContextHelp() {
    return S().contextHelp;
}

// Asks SDL for the actual cursor, so it is false if something else has replaced the pointer. The
// null check keeps a missing cursor from matching a help pointer that could not be made.
bool HelpPointerShown() {
    return S().contextHelp && SDL_GetCursor() && SDL_GetCursor() == HelpPointer();
}

// The command is posted to the owner in both modes; in context help the extra value marks it as a
// request for help.
void ChooseCommand(Window* owner, int command) {
    if (!S().contextHelp) {
        PostMessage(owner, MessageKind::Command, static_cast<uint64_t>(command));
        return;
    }
    // One choice ends the mode, so the next command is posted as an ordinary one.
    LeaveContextHelp();
    PostMessage(owner, MessageKind::Command, static_cast<uint64_t>(command), kContextHelpRequest);
}

}  // namespace platform::ui
