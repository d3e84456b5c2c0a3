// Lesson 08: blending. The lit cube of lesson 07 with a glass texture; B adds
// each face onto what lies behind it (source alpha, one) with the depth test
// off, so every face of the cube shows through the others.
#include "lessons/lesson08.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson08 {

State state;

namespace {

void Advance() {
    lessons::AdvanceSpin(state);
}

void ApplyLighting() {
    lessons::SetCapability(GL_LIGHTING, state.lighting);
}

// Blending and the depth test go together: one is on when the other is off.
void ApplyBlending() {
    lessons::SetCapability(GL_BLEND, state.blending);
    lessons::SetCapability(GL_DEPTH_TEST, !state.blending);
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
    {Key('B'),
     [] {
         state.blending = !state.blending;
         ApplyBlending();
     }},
};

// After the movement keys.
constexpr lessons::KeyAction kLastKeys[] = {
    {vk::Space, [] { lessons::ResetSpin(state); }},
};
constexpr auto kHandledKeys = lessons::JoinKeyCodes(
    lessons::KeyCodes(kKeys), lessons::kSpinKeyCodes, lessons::KeyCodes(kLastKeys));

}  // namespace

int Init() {
    lessons::ClaimLessonId("08");
    lessons::FindDataDirectory();
    if (!lessons::LoadFilterSet("Data/glass.bmp", state.textures)) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    lessons::SetUpCubeLight();
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Coming back to the lesson, light and blending are as the flags say.
    ApplyLighting();
    ApplyBlending();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    lessons::PlaceSpinning(state);
    lessons::BindFilterTexture(state.filter, state.textures);
    lessons::DrawTexturedCube(true);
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
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Left, Right)"},
    {"z", &state.z, Number, -20, -2, "distance into the screen (Page Up, Page Down)"},
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", lessons::kFilterNames},
    {"lighting", &state.lighting, Flag, 0, 1, "the light on or off (L)", {}, ApplyLighting},
    {"blending",
     &state.blending,
     Flag,
     0,
     1,
     "see-through glass, no depth test (B)",
     {},
     ApplyBlending},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson08
