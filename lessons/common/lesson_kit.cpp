#include "lessons/common/lesson_kit.h"

#include <GL/gl.h>

#include <cstring>

#include "host/shared_state.h"

namespace lessons {

void ClaimLessonId(const char* id) {
    std::memset(host::currentLessonId, 0, sizeof host::currentLessonId);
    std::strncpy(host::currentLessonId, id, sizeof host::currentLessonId - 1);
}

int StandardSceneState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return 1;
}

bool KeyIsDown(int key) { return key >= 0 && key <= 255 && host::keyState[key]; }

void ClearAllKeys() { host::ClearKeyState(); }

int HandleKeys(std::span<const KeyAction> table) {
    for (const KeyAction& entry : table) {
        if (!KeyIsDown(entry.key)) continue;
        entry.action();
        ClearAllKeys();
        return 1;
    }
    return 0;
}

bool AnimationPlaying() { return host::animationRunning != 0; }

}  // namespace lessons
