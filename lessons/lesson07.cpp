// Lesson 07: lighting and texture filters. A wooden crate lit by one light,
// drawn with one of three filters (nearest, linear, mipmapped) chosen with F;
// L switches the lighting, the arrows spin the crate and Page Up/Down move it.
#include "lessons/lesson07.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson07 {

State state;

namespace {

void Advance() {
    lessons::AdvanceSpin(state);
}

void ApplyLighting() {
    lessons::SetCapability(GL_LIGHTING, state.lighting);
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
    {vk::Space, [] { lessons::ResetSpin(state); }},
};
constexpr auto kHandledKeys = lessons::JoinKeyCodes(
    lessons::KeyCodes(kKeys), lessons::kSpinKeyCodes, lessons::KeyCodes(kLastKeys));

}  // namespace

int Init() {
    lessons::ClaimLessonId("07");
    lessons::FindDataDirectory();
    if (!lessons::LoadFilterSet("Data/Crate.bmp", state.textures)) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    lessons::SetUpCubeLight();
    // Coming back to the lesson, the light is as its flag says.
    ApplyLighting();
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
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson07
