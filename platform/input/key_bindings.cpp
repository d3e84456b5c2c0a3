/*
 * Looks a key, or the keys now down, up in a binding table from the top, giving the first matching
 * row's command.
 */
#include "platform/input/key_bindings.h"

namespace platform {

namespace {

// mod::Any is dropped from the held bits, so only a row can ask for it.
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

}  // namespace platform
