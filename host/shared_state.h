// State the host shares with the lessons: input, play/stop, projection
// settings and the current lesson's ID. Owned by the host, lives for the run.
#pragma once
#include <cstdint>
#include <string>

namespace platform {
class Window;
struct GlContext;
}  // namespace platform

namespace host {

extern char currentLessonId[3];
extern uint8_t keyState[256];
extern int32_t ctrlHeld;
extern int32_t mouseX, mouseY;  // screen coordinates
extern uint8_t leftButtonDown, rightButtonDown;
extern int32_t animationRunning;
extern int32_t viewWidth, viewHeight;
extern float projectionFovY, projectionNear, projectionFar;
extern uint8_t orthoProjection;
extern int32_t hostMode;

// Host-only state.
extern uint8_t windowActive;
extern uint8_t fullScreenMode;
extern std::string startDirectory;
extern std::string lessonTitle;
extern platform::Window* mainWindow;
extern platform::GlContext* renderingContext;

void ClearKeyState();
// Key messages into keyState and ctrlHeld. A key that went down since the
// last pass stays down for that pass even if it is already up again, so a
// quick tap between two passes is not lost; EndKeyPass applies such releases.
void NoteKeyDown(int key);
void NoteKeyUp(int key);
void EndKeyPass();
// Every value above back to its start value (tests).
void ResetHostStateForTests();

}  // namespace host
