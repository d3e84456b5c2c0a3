// Key-binding tables: a virtual key with its modifiers bound to a command,
// as an accelerator table declares them. A row matches only when the held
// modifiers are exactly its own (Ctrl+Up is not Up), unless it accepts any;
// the first matching row wins, so a table may bind a key twice.
#pragma once
#include <cstdint>
#include <span>

#include "platform/input/keys.h"

namespace platform {

struct KeyBinding {
    int key;             // virtual-key code (input/keys.h)
    unsigned modifiers;  // mod:: bits
    int command;
};

// The command bound to this key with these modifiers, or 0.
int BoundCommand(std::span<const KeyBinding> table, int key, unsigned modifiers);
// The command of the first row whose key is down, with these modifiers, or 0.
int FirstBoundCommand(std::span<const KeyBinding> table, bool (*isDown)(int key),
                      unsigned modifiers);

}  // namespace platform
