// Key bindings as a table: a virtual key with exactly these modifiers gives
// a command, as an accelerator table does. Key messages carry the modifiers
// that were held when the key went down.
#pragma once
#include <cstdint>
#include <span>

#include "platform/window.h"

namespace platform {

namespace mod {
constexpr uint8_t None = 0, Shift = 1, Ctrl = 2, Alt = 4;
}  // namespace mod

struct KeyBinding {
    int virtualKey;
    uint8_t modifiers;  // mod:: bits, matched exactly
    int command;
};

// The modifiers of a key-down or key-up message.
uint8_t MessageModifiers(const Message& message);
// The lParam a key message carries for these modifiers (tests post such messages).
int64_t KeyMessageParam(uint8_t modifiers);
// The command of the first row with this key and exactly these modifiers, else 0.
int FindKeyBinding(std::span<const KeyBinding> table, int virtualKey, uint8_t modifiers);

}  // namespace platform
