// The lesson kit is the only lesson code that speaks to the host.
#include "lessons/common/lesson_kit.h"

#include <GL/gl.h>

#include <cstring>

#include "host/host.h"
#include "host/shared_state.h"

namespace lessons {

void ClaimLessonId(const char* id) {
    // Zeroing the whole array and copying one byte less than it holds keeps the ID terminated,
    // however long id is.
    std::memset(host::currentLessonId, 0, sizeof host::currentLessonId);
    std::strncpy(host::currentLessonId, id, sizeof host::currentLessonId - 1);
}

void FindDataDirectory() {
    host::FindDataDirectory();
}

void SetPerspective(float fovY, float zNear, float zFar) {
    host::projectionFovY = fovY;
    host::projectionNear = zNear;
    host::projectionFar = zFar;
}

void GetPerspective(float& fovY, float& zNear, float& zFar) {
    fovY = host::projectionFovY;
    zNear = host::projectionNear;
    zFar = host::projectionFar;
}

void SetOrthoProjection(bool on) {
    host::orthoProjection = on ? 1 : 0;
}

void ApplyProjection() {
    host::ResizeView(host::viewWidth, host::viewHeight);
}

int ViewWidth() {
    return host::viewWidth;
}
int ViewHeight() {
    return host::viewHeight;
}

void SetWindowTitle(const char* title) {
    if (host::mainWindow) host::mainWindow->SetTitle(title);
}

platform::Window* MainWindow() {
    return host::mainWindow;
}

void MouseInView(int& x, int& y) {
    int originX = 0, originY = 0;
    // Without a window the origin stays (0, 0), so the result is the host's mouse position less
    // the view's top.
    if (host::mainWindow) host::mainWindow->ClientToScreen(originX, originY);
    // The view starts below the menu bar and toolbar.
    x = host::mouseX - originX;
    // With the client area at (100, 50) and a view top of 60, a mouse at (300, 200) comes out as
    // (200, 90).
    y = host::mouseY - originY - host::ViewTop();
}

bool LeftButtonDown() {
    return host::leftButtonDown != 0;
}
bool RightButtonDown() {
    return host::rightButtonDown != 0;
}

bool AnimationPlaying() {
    return host::animationRunning != 0;
}

void ClearPlayingFlag() {
    if (host::animationRunning) host::SetAnimationFlag(false);
}

void ProcessHostCommands() {
    host::ProcessFrameCommands();
}

bool KeyIsDown(int key) {
    // The range test comes first, so a code outside 0..255 counts as up instead of indexing past
    // the key table.
    return key >= 0 && key <= 255 && host::keyState[key];
}

void ClearKey(int key) {
    if (key >= 0 && key <= 255) host::keyState[key] = 0;
}

void ClearAllKeys() {
    host::ClearKeyState();
}

int HandleKeys(std::span<const KeyAction> table) {
    for (const KeyAction& entry : table) {
        // Table order is priority: with two keys down the earlier entry acts, and the other's flag
        // is cleared unused.
        if (!KeyIsDown(entry.key)) continue;
        entry.action();
        // Cleared after the action, which can therefore still ask about other keys that are down.
        ClearAllKeys();
        return 1;
    }
    return 0;
}

}  // namespace lessons
