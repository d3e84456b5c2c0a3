/*
 * Looks up commands in a binding table, the first matching row winning, and turns SDL's modifier
 * state into mod:: bits of the kind the lookups compare.
 */
#include "platform/key_bindings.h"

#include <SDL.h>

namespace platform {

namespace {

// mod::Any is dropped from the held bits, so only a row can use it.
bool Matches(const KeyBinding& row, unsigned modifiers) {
    return (row.modifiers & mod::Any) || row.modifiers == (modifiers & ~mod::Any);
}

}  // namespace

int BoundCommand(std::span<const KeyBinding> table, int key, unsigned modifiers) {
    for (const KeyBinding& row : table)
        if (row.key == key && Matches(row, modifiers)) return row.command;
    return 0;
}

int FirstBoundCommand(std::span<const KeyBinding> table, bool (*isDown)(int key),
                      unsigned modifiers) {
    for (const KeyBinding& row : table)
        if (isDown(row.key) && Matches(row, modifiers)) return row.command;
    return 0;
}

unsigned ModifiersHeld() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return mod::None;
    SDL_Keymod held = SDL_GetModState();
    unsigned bits = mod::None;
    // Each KMOD mask covers the left and the right key, so either sets the bit.
    if (held & KMOD_CTRL) bits |= mod::Ctrl;
    if (held & KMOD_SHIFT) bits |= mod::Shift;
    if (held & KMOD_ALT) bits |= mod::Alt;
    return bits;
}

}  // namespace platform
