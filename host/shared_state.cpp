/*
 * Holds the values that the host and the lessons share, and turns key messages into held-key
 * state. NoteKeyDown and NoteKeyUp collect the messages of one pass and EndKeyPass closes it, so a
 * key pressed and released within the pass still reads as down until then. The pending flags that
 * make this work stay private here.
 */
#include "host/shared_state.h"

#include <cstring>

namespace host {

// Two characters and the closing zero; a longer ID would overrun the array.
char currentLessonId[3] = "01";
uint8_t keyState[256] = {};
int32_t ctrlHeld = 0;
int32_t mouseX = 0, mouseY = 0;
uint8_t leftButtonDown = 0, rightButtonDown = 0;
int32_t animationRunning = 1;
int32_t viewWidth = 800, viewHeight = 600;
float projectionFovY = 45.0f, projectionNear = 0.01f, projectionFar = 100.0f;
uint8_t orthoProjection = 0;
int32_t hostMode = 0;

uint8_t windowActive = 1;
uint8_t fullScreenMode = 0;
std::string startDirectory;
std::string lessonTitle;
platform::Window* mainWindow = nullptr;
platform::GlContext* renderingContext = nullptr;

namespace {

constexpr int kControlKey = 17;
uint8_t downSincePass[256] = {};
uint8_t releaseAfterPass[256] = {};
bool ctrlDownSincePass = false;
bool ctrlReleaseAfterPass = false;

}  // namespace

void NoteKeyDown(int key) {
    if (key == kControlKey) {
        ctrlHeld = 1;
        ctrlDownSincePass = true;
        ctrlReleaseAfterPass = false;
    } else if (key >= 0 && key < 256) {
        // A release since Ctrl went down cancels it for the keys pressed
        // after it, even inside one pass.
        if (ctrlReleaseAfterPass) {
            ctrlHeld = 0;
            ctrlReleaseAfterPass = false;
        }
        keyState[key] = 1;
        downSincePass[key] = 1;
        // Pressing again cancels a waiting release: down, up, down in one pass leaves the key held
        // after EndKeyPass.
        releaseAfterPass[key] = 0;
    }
}

// A key that went down in this pass only has its release noted; one held from an earlier pass is
// lifted at once. The release of any key also ends Ctrl, at the same moment.
void NoteKeyUp(int key) {
    const bool inRange = key >= 0 && key < 256;
    const bool unseen = key == kControlKey ? ctrlDownSincePass : inRange && downSincePass[key];
    if (unseen) {
        if (inRange) releaseAfterPass[key] = 1;
        ctrlReleaseAfterPass = true;
        return;
    }
    if (inRange) keyState[key] = 0;
    ctrlHeld = 0;
}

void EndKeyPass() {
    for (int key = 0; key < 256; ++key)
        if (releaseAfterPass[key]) keyState[key] = 0;
    if (ctrlReleaseAfterPass) ctrlHeld = 0;
    std::memset(downSincePass, 0, sizeof downSincePass);
    std::memset(releaseAfterPass, 0, sizeof releaseAfterPass);
    ctrlDownSincePass = ctrlReleaseAfterPass = false;
}

void ClearKeyState() {
    std::memset(keyState, 0, sizeof keyState);
}

void ResetHostStateForTests() {
    std::strcpy(currentLessonId, "01");
    ClearKeyState();
    ctrlHeld = 0;
    // With keyState already zero this just drops the pending flags, so no release is carried into
    // the next test.
    EndKeyPass();
    mouseX = mouseY = 0;
    leftButtonDown = rightButtonDown = 0;
    animationRunning = 1;
    viewWidth = 800;
    viewHeight = 600;
    projectionFovY = 45.0f;
    projectionNear = 0.01f;
    projectionFar = 100.0f;
    orthoProjection = 0;
    hostMode = 0;
    windowActive = 1;
    fullScreenMode = 0;
    startDirectory.clear();
    lessonTitle.clear();
}

}  // namespace host
