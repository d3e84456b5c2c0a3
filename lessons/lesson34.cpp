// Lesson 34: a landscape from a raw height map. A 1024 x 1024 grid of byte
// heights is drawn every frame as coloured cells (brighter blue is higher);
// Up and Down change the vertical scale. Shows how little a height field
// needs: one array, a wrapped lookup and a loop of cells.
#include "lessons/lesson34.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "lessons/common/height_map.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson34 {

State state;

namespace {

constexpr int kStep = 16;

void Corner(int x, int y) {
    lessons::HeightColour(state.heightData.data(), x, y);
    glVertex3i(x, lessons::HeightAt(state.heightData.data(), x, y), y);
}

void Flatter() {
    state.heightScale -= 0.001f;
}
void Steeper() {
    state.heightScale += 0.001f;
}

constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Up, Flatter},
    {platform::vk::Down, Steeper},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int Init() {
    lessons::ClaimLessonId("34");
    lessons::FindDataDirectory();
    float fovY, zNear, zFar;
    lessons::GetPerspective(fovY, zNear, zFar);
    lessons::SetPerspective(fovY, 0.1f, 500.0f);
    lessons::StandardSceneState();
    state.heightData.resize(lessons::kHeightMapBytes, 0);
    lessons::LoadRawHeightMap("Data/Terrain.raw", lessons::kHeightMapBytes,
                              state.heightData.data());
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glPushMatrix();
    gluLookAt(212, 60, 194, 186, 55, 171, 0, 1, 0);
    glScalef(state.heightScale, state.heightScale * 1.5f, state.heightScale);
    // Each cell as two triangles, not a quad: the software rasteriser draws a
    // batch of quads differently depending on where the immediate-mode buffer
    // wraps inside it, which moved each frame and made the hill outlines of a
    // still picture shimmer. Triangles come out the same in every frame.
    glBegin(GL_TRIANGLES);
    for (int x = 0; x < lessons::kHeightMapSide; x += kStep) {
        for (int y = 0; y < lessons::kHeightMapSide; y += kStep) {
            Corner(x, y);
            Corner(x, y + kStep);
            Corner(x + kStep, y + kStep);
            Corner(x, y);
            Corner(x + kStep, y + kStep);
            Corner(x + kStep, y);
        }
    }
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"heightScale", &state.heightScale, Number, 0, 0.5, "how tall the hills stand (Up, Down)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson34
