#include "host/shared_state.h"

#include <cstring>

namespace host {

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

void ClearKeyState() {
    std::memset(keyState, 0, sizeof keyState);
}

void ResetHostStateForTests() {
    std::strcpy(currentLessonId, "01");
    ClearKeyState();
    ctrlHeld = 0;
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
