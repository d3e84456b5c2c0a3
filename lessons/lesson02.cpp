// Lesson 02: a triangle and a square. Shows how vertices are placed in front
// of the camera with translations and drawn as flat shapes in the current
// colour (white in a fresh rendering context).
#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson02 {

namespace {
float depth = -6.0f, spacing = 3.0f;  // where the shapes stand
}  // namespace

int Init() {
    lessons::ClaimLessonId("02");
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(-1.5f, 0.0f, depth);
    glBegin(GL_TRIANGLES);  // the top corner, then bottom left and bottom right
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glEnd();
    glTranslatef(spacing, 0.0f, 0.0f);  // relative: the square stands at x = 1.5
    glBegin(GL_QUADS);                  // clockwise from the top left
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glEnd();
    return 1;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"depth", &depth, Number, -20, -3, "how far into the screen the shapes stand"},
    {"spacing", &spacing, Number, 0, 6, "the step from the triangle to the square"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson02
