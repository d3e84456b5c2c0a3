// Lesson 03: colour. The triangle's corners get red, green and blue and
// smooth shading blends them across the face; the square takes one flat
// colour set before it is drawn.
#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson03 {

namespace {
float squareColour[3] = {0.5f, 0.5f, 1.0f};
}  // namespace

int Init() {
    lessons::ClaimLessonId("03");
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(-1.5f, 0.0f, -6.0f);
    glBegin(GL_TRIANGLES);  // a colour before each corner: smooth shading blends them
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glEnd();
    glTranslatef(3.0f, 0.0f, 0.0f);
    glColor3fv(squareColour);  // one colour for the whole square
    glBegin(GL_QUADS);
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
    {"squareColour[0]", &squareColour[0], Number, 0, 1, "the square's red"},
    {"squareColour[1]", &squareColour[1], Number, 0, 1, "the square's green"},
    {"squareColour[2]", &squareColour[2], Number, 0, 1, "the square's blue"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson03
