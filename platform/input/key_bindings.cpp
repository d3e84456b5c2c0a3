#include "platform/input/key_bindings.h"

#include <SDL.h>

namespace platform {

namespace {

// The Alt bit is the one window procedures test for system keys.
constexpr int64_t kAltBit = int64_t(1) << 29;
constexpr int64_t kCtrlBit = int64_t(1) << 32;
constexpr int64_t kShiftBit = int64_t(1) << 33;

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
    if (held & KMOD_CTRL) bits |= mod::Ctrl;
    if (held & KMOD_SHIFT) bits |= mod::Shift;
    if (held & KMOD_ALT) bits |= mod::Alt;
    return bits;
}

unsigned MessageModifiers(const Message& message) {
    unsigned m = mod::None;
    if (message.lParam & kShiftBit) m |= mod::Shift;
    if (message.lParam & kCtrlBit) m |= mod::Ctrl;
    if (message.lParam & kAltBit) m |= mod::Alt;
    return m;
}

int64_t KeyMessageParam(unsigned modifiers) {
    int64_t p = 0;
    if (modifiers & mod::Shift) p |= kShiftBit;
    if (modifiers & mod::Ctrl) p |= kCtrlBit;
    if (modifiers & mod::Alt) p |= kAltBit;
    return p;
}

}  // namespace platform
