// What every lesson does the same way: claiming its ID, the standard scene
// state, the key convention and the play/stop rule.
#pragma once
#include <span>

namespace lessons {

// Copies the lesson's own two-character ID into the host's current ID.
void ClaimLessonId(const char* id);

// Smooth shading, clear colour (0, 0, 0, 0.5), clear depth 1, depth test
// with less-or-equal, nicest perspective correction. Returns 1.
int StandardSceneState();

// One key of a lesson's key table: the virtual key and what it does.
struct KeyAction {
    int key;
    void (*action)();
};

// The key convention: acts on the first key of the table whose flag is
// set (one key per call), then clears all key flags and returns 1; returns
// 0 and clears nothing when none of its keys is down.
int HandleKeys(std::span<const KeyAction> table);

// The same convention for a table of actions on one value shared by
// several lessons (see the spinning cube of the textured lessons).
template <class T>
struct KeyActionOn {
    int key;
    void (*action)(T& target);
};
bool KeyIsDown(int key);
void ClearAllKeys();
template <class T>
int HandleKeys(std::span<const KeyActionOn<T>> table, T& target) {
    for (const KeyActionOn<T>& entry : table) {
        if (!KeyIsDown(entry.key)) continue;
        entry.action(target);
        ClearAllKeys();
        return 1;
    }
    return 0;
}

// Per-frame animation advances only while the host plays.
bool AnimationPlaying();

}  // namespace lessons
