#include "platform/key_bindings.h"

namespace platform {

namespace {

// The Alt bit is the one window procedures test for system keys.
constexpr int64_t kAltBit = int64_t(1) << 29;
constexpr int64_t kCtrlBit = int64_t(1) << 32;
constexpr int64_t kShiftBit = int64_t(1) << 33;

}  // namespace

uint8_t MessageModifiers(const Message& message) {
    uint8_t m = mod::None;
    if (message.lParam & kShiftBit) m |= mod::Shift;
    if (message.lParam & kCtrlBit) m |= mod::Ctrl;
    if (message.lParam & kAltBit) m |= mod::Alt;
    return m;
}

int64_t KeyMessageParam(uint8_t modifiers) {
    int64_t p = 0;
    if (modifiers & mod::Shift) p |= kShiftBit;
    if (modifiers & mod::Ctrl) p |= kCtrlBit;
    if (modifiers & mod::Alt) p |= kAltBit;
    return p;
}

int FindKeyBinding(std::span<const KeyBinding> table, int virtualKey, uint8_t modifiers) {
    for (const KeyBinding& row : table)
        if (row.virtualKey == virtualKey && row.modifiers == modifiers) return row.command;
    return 0;
}

}  // namespace platform
