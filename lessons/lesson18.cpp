// Lesson 18: quadrics. GLU makes a cylinder, a disk, a sphere, a cone and a
// partial disk with normals and texture coordinates; Space steps through them
// and the cube, all under the light and filters of lesson 07.
#include "lessons/lesson18.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson18 {

State state;

namespace {

constexpr unsigned kShapeCount = 6;
constexpr unsigned kPartialDisk = 5;

// The sweep opens one degree per step to a full circle, then closes from its
// start edge, and starts over.
void StepPartialDisk() {
    if (state.shape % kShapeCount != kPartialDisk) return;
    state.p1 += state.s1;
    state.p2 += state.s2;
    if (state.p1 >= 360) {
        state.p1 = state.p2 = state.s1 = 0;
        state.s2 = 1;
    } else if (state.p2 >= 360) {
        state.s1 = 1;
        state.s2 = 0;
    }
}

void Advance() {
    StepPartialDisk();
    lessons::AdvanceSpin(state);
}

void ApplyLighting() {
    lessons::SetCapability(GL_LIGHTING, state.lighting);
}

void DrawShape() {
    GLUquadric* q = state.quadric;
    switch (state.shape) {
        case 0:
            lessons::DrawTexturedCube(false);
            break;
        case 1:
            glTranslatef(0.0f, 0.0f, -1.5f);
            gluCylinder(q, 1.0, 1.0, 3.0, 32, 32);
            break;
        case 2:
            gluDisk(q, 0.5, 1.5, 32, 32);
            break;
        case 3:
            gluSphere(q, 1.3, 32, 32);
            break;
        case 4:
            glTranslatef(0.0f, 0.0f, -1.5f);
            gluCylinder(q, 1.0, 0.0, 3.0, 32, 32);
            break;
        case 5:
            gluPartialDisk(q, 0.5, 1.5, 32, 32, state.p1, state.p2 - state.p1);
            break;
    }
}

using platform::vk::Key;
namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {Key('L'),
     [] {
         state.lighting = !state.lighting;
         ApplyLighting();
     }},
    {Key('F'), [] { state.filter += 1; }},
};

// After the movement keys.
constexpr lessons::KeyAction kLastKeys[] = {
    {vk::Space, [] { state.shape += 1; }},
};
constexpr auto kHandledKeys = lessons::JoinKeyCodes(
    lessons::KeyCodes(kKeys), lessons::kSpinKeyCodes, lessons::KeyCodes(kLastKeys));

}  // namespace

int Init() {
    lessons::ClaimLessonId("18");
    lessons::FindDataDirectory();
    if (!lessons::LoadFilterSet("Data/Wall.bmp", state.textures)) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    lessons::SetUpCubeLight();
    ApplyLighting();
    // A full-screen toggle runs init again without kill: keep the one quadric.
    if (!state.quadric) state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    gluQuadricTexture(state.quadric, GL_TRUE);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    lessons::PlaceSpinning(state);
    lessons::BindFilterTexture(state.filter, state.textures);
    state.shape %= kShapeCount;
    DrawShape();
    if (lessons::AnimationPlaying()) Advance();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    // The lesson's own keys come before the cube's movement keys, Space last.
    return lessons::HandleKeys(kKeys) || lessons::HandleSpinKeys(state) ||
           lessons::HandleKeys(kLastKeys);
}

void Tick(int) {
    Advance();
}

void Kill() {
    lessons::DeleteLessonTextures(state.textures, 3);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = nullptr;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr const char* kShapeNames[] = {"cube",   "cylinder", "disk",
                                       "sphere", "cone",     "partial disk"};
constexpr lessons::LessonValue kValues[] = {
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Left, Right)"},
    {"z", &state.z, Number, -20, -2, "distance into the screen (Page Up, Page Down)"},
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", lessons::kFilterNames},
    {"lighting", &state.lighting, Flag, 0, 1, "the light on or off (L)", {}, ApplyLighting},
    {"shape", &state.shape, Choice, 0, 5, "the quadric drawn (Space)", kShapeNames},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson18
