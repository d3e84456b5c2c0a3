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

// Per-frame animation advances only while the host plays.
bool AnimationPlaying();

}  // namespace lessons
