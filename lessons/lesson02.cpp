// Lesson 02: a triangle and a square. Shows how vertices are placed in front
// of the camera with translations and drawn as flat shapes in the current
// colour (white in a fresh rendering context).
#include <GL/gl.h>

#include "lessons/common/first_shapes.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson02 {

int Init() {
    lessons::ClaimLessonId("02");
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(-1.5f, 0.0f, -6.0f);
    lessons::DrawTriangle(false);
    glTranslatef(3.0f, 0.0f, 0.0f);  // relative: the square stands at x = 1.5
    lessons::DrawSquare();
    return 1;
}

}  // namespace lesson02
