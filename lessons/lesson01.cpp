// Lesson 01: an empty scene. The smallest lesson there is: it sets up the
// standard scene state and clears the screen every frame, showing the shape
// that every later lesson builds on.
#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson01 {

int Init() {
    lessons::ClaimLessonId("01");
    // The standard scene state every later lesson starts from (they call
    // lessons::StandardSceneState for it): smooth shading, a black clear
    // colour, the depth buffer cleared to its far end and tested
    // less-or-equal, and the nicest perspective correction.
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    return 1;
}

}  // namespace lesson01
