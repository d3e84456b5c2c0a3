// Lesson 05: solid shapes. A pyramid with a red apex and a cube with six
// flat-coloured faces, both spinning; the depth test keeps the near faces in
// front of the far ones.
#include "lessons/lesson05.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson05 {

State state;

namespace {

struct Vertex {
    float x, y, z;
};
struct Colour {
    float r, g, b;
};

constexpr Colour kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// Side faces of the pyramid: the two base corners after the apex, with their colours.
struct PyramidFace {
    Vertex second;
    Colour secondColour;
    Vertex third;
    Colour thirdColour;
};
constexpr PyramidFace kPyramid[] = {
    {{-1, -1, 1}, kGreen, {1, -1, 1}, kBlue},    // front
    {{1, -1, 1}, kBlue, {1, -1, -1}, kGreen},    // right
    {{1, -1, -1}, kGreen, {-1, -1, -1}, kBlue},  // back
    {{-1, -1, -1}, kBlue, {-1, -1, 1}, kGreen},  // left
};

struct CubeFace {
    Colour colour;
    Vertex corners[4];
};
constexpr CubeFace kCube[] = {
    {{0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},         // top
    {{1, 0.5f, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},  // bottom
    {{1, 0, 0}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},         // front
    {{1, 1, 0}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},     // back
    {{0, 0, 1}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},     // left
    {{1, 0, 1}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},         // right
};

void Colour3(const Colour& c) {
    glColor3f(c.r, c.g, c.b);
}
void Vertex3(const Vertex& v) {
    glVertex3f(v.x, v.y, v.z);
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("05");
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(-1.5f, 0.0f, -6.0f);
    glRotatef(state.pyramidAngle, 0.0f, 1.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    for (const PyramidFace& face : kPyramid) {
        Colour3(kRed);
        Vertex3({0, 1, 0});
        Colour3(face.secondColour);
        Vertex3(face.second);
        Colour3(face.thirdColour);
        Vertex3(face.third);
    }
    glEnd();

    glLoadIdentity();
    glTranslatef(1.5f, 0.0f, -7.0f);
    glRotatef(state.cubeAngle, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (const CubeFace& face : kCube) {
        Colour3(face.colour);
        for (const Vertex& v : face.corners) Vertex3(v);
    }
    glEnd();

    if (lessons::AnimationPlaying()) {
        state.pyramidAngle += 0.2f;
        state.cubeAngle -= 0.15f;
    }
    return 1;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"pyramidAngle", &state.pyramidAngle, Number, 0, 360, "the pyramid's turn, degrees"},
    {"cubeAngle", &state.cubeAngle, Number, -360, 0, "the cube's turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson05
