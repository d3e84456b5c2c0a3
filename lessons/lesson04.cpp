// Lesson 04: rotation. Each shape is placed from a fresh identity matrix and
// turned about its own axis: the triangle about Y, the square about X. The
// angles grow every drawn frame while the host plays.
#include "lessons/lesson04.h"

#include <GL/gl.h>

#include "lessons/common/first_shapes.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson04 {

State state;

int Init() {
    lessons::ClaimLessonId("04");
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(-1.5f, 0.0f, -6.0f);
    glRotatef(state.triangleAngle, 0.0f, 1.0f, 0.0f);
    lessons::DrawTriangle(true);
    glLoadIdentity();
    glTranslatef(1.5f, 0.0f, -6.0f);
    glRotatef(state.squareAngle, 1.0f, 0.0f, 0.0f);
    glColor3f(0.5f, 0.5f, 1.0f);
    lessons::DrawSquare();
    if (lessons::AnimationPlaying()) {
        state.triangleAngle += 0.2f;
        state.squareAngle -= 0.15f;
    }
    return 1;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"triangleAngle", &state.triangleAngle, Number, 0, 360, "the triangle's turn about y, degrees"},
    {"squareAngle", &state.squareAngle, Number, -360, 0, "the square's turn about x, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson04
