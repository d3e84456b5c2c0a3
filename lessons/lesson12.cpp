// Lesson 12: display lists. A box without its lid and the lid alone are
// compiled once into two lists; fifteen calls of each build a pyramid of
// boxes, every row in its own colour pair.
#include "lessons/lesson12.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson12 {

State state;

namespace {

// The textured cube's bottom, front, back, right and left make the box,
// its top is the lid.
using lessons::CubeSide;
constexpr CubeSide kBox[] = {CubeSide::Bottom, CubeSide::Front, CubeSide::Back, CubeSide::Right,
                             CubeSide::Left};
constexpr CubeSide kTop[] = {CubeSide::Top};

void BuildLists() {
    state.boxList = glGenLists(2);
    glNewList(state.boxList, GL_COMPILE);
    lessons::DrawTexturedCubeSides(kBox);
    glEndList();
    state.topList = state.boxList + 1;
    glNewList(state.topList, GL_COMPILE);
    lessons::DrawTexturedCubeSides(kTop);
    glEndList();
}

constexpr GLfloat kBoxColours[5][3] = {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}};
constexpr GLfloat kTopColours[5][3] = {
    {0.5f, 0, 0}, {0.5f, 0.25f, 0}, {0.5f, 0.5f, 0}, {0, 0.5f, 0}, {0, 0.5f, 0.5f}};

namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {vk::Up, [] { state.xAngle += 0.2f; }},
    {vk::Down, [] { state.xAngle -= 0.2f; }},
    {vk::Right, [] { state.yAngle += 0.2f; }},
    {vk::Left, [] { state.yAngle -= 0.2f; }},
    {vk::Space, [] { state.xAngle = state.yAngle = 0; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int Init() {
    lessons::ClaimLessonId("12");
    lessons::FindDataDirectory();
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    // A missing picture leaves the boxes untextured; a broken bitmap stops the lesson.
    // Names of an earlier context (before a full-screen toggle) are gone with it.
    state.texture = 0;
    if (lessons::LoadLessonTextures("Data/Cube.bmp", linear, &state.texture) ==
        lessons::TextureLoad::Failed)
        return 0;
    BuildLists();
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    for (int row = 1; row <= 5; ++row)
        for (int column = 0; column < row; ++column) {
            glLoadIdentity();
            glTranslatef(1.4f + 2.8f * float(column) - 1.4f * float(row),
                         float(6 - row) * 2.4f - 7.0f, -20.0f);
            glRotatef(45.0f - 2.0f * float(row) + state.xAngle, 1.0f, 0.0f, 0.0f);
            glRotatef(45.0f + state.yAngle, 0.0f, 1.0f, 0.0f);
            glColor3fv(kBoxColours[row - 1]);
            glCallList(state.boxList);
            glColor3fv(kTopColours[row - 1]);
            glCallList(state.topList);
        }
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Kill() {
    if (state.boxList) glDeleteLists(state.boxList, 2);
    state.boxList = state.topList = 0;
    lessons::DeleteLessonTextures(&state.texture, 1);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xAngle", &state.xAngle, Number, -360, 360, "the boxes' tilt, degrees (Up, Down)"},
    {"yAngle", &state.yAngle, Number, -360, 360, "the boxes' turn, degrees (Left, Right)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson12
