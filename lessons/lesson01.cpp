// Lesson 01: an empty scene. The smallest lesson there is: it sets up the
// standard scene state and clears the screen every frame, showing the shape
// that every later lesson builds on.
#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson01 {

int Init() {
    lessons::ClaimLessonId("01");
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    return 1;
}

}  // namespace lesson01
