// Key-binding tables: a virtual key with its modifiers bound to a command,
// as an accelerator table declares them. A row matches only when the held
// modifiers are exactly its own (Ctrl+Up is not Up), unless it accepts any;
// the first matching row wins, so a table may bind a key twice.
#pragma once
#include <cstdint>
#include <span>

#include "platform/window/window.h"

namespace platform {

namespace mod {
constexpr unsigned None = 0, Ctrl = 1u << 0, Shift = 1u << 1, Alt = 1u << 2;
constexpr unsigned Any = 1u << 7;  // whatever is held
}  // namespace mod

struct KeyBinding {
    int key;             // virtual-key code (platform/keys.h)
    unsigned modifiers;  // mod:: bits
    int command;
};

// The command bound to this key with these modifiers, or 0.
int BoundCommand(std::span<const KeyBinding> table, int key, unsigned modifiers);
// The command of the first row whose key is down, with these modifiers, or 0.
int FirstBoundCommand(std::span<const KeyBinding> table, bool (*isDown)(int key),
                      unsigned modifiers);
// The modifiers held now on the keyboard (mod:: bits; None without a display).
unsigned ModifiersHeld();

// Key messages carry the modifiers held when the key went down: a queued
// key keeps its own, whatever is held by the time it is read.
unsigned MessageModifiers(const Message& message);
// The lParam of a key message with these modifiers (tests post such messages).
int64_t KeyMessageParam(unsigned modifiers);

}  // namespace platform
