// Lesson 16: fog. The lit crate of lesson 07 in grey fog that thickens with
// distance; G switches between exponential, exponential-squared and linear
// fog, and Page Up/Down move the crate into the fog and out of it.
#include "lessons/lesson16.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson16 {

State state;

namespace {

constexpr GLint kFogModes[3] = {GL_EXP, GL_EXP2, GL_LINEAR};

void Advance() {
    lessons::AdvanceSpin(state);
}

void ApplyLighting() {
    lessons::SetCapability(GL_LIGHTING, state.lighting);
}

void ApplyFogMode() {
    glFogi(GL_FOG_MODE, kFogModes[state.fogMode % 3]);
}

using platform::vk::Key;
namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {Key('L'),
     [] {
         state.lighting = !state.lighting;
         ApplyLighting();
     }},
    {Key('G'),
     [] {
         state.fogMode = (state.fogMode + 1) % 3;
         ApplyFogMode();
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
    lessons::ClaimLessonId("16");
    lessons::FindDataDirectory();
    if (!lessons::LoadFilterSet("Data/Crate.bmp", state.textures)) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);  // the fog's own colour
    lessons::SetUpCubeLight();
    ApplyLighting();

    const GLfloat fogColour[] = {0.5f, 0.5f, 0.5f, 1.0f};
    ApplyFogMode();
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.35f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 1.0f);
    glFogf(GL_FOG_END, 5.0f);
    glEnable(GL_FOG);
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
    glDisable(GL_FOG);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr const char* kFogModeNames[] = {"exp", "exp2", "linear"};
constexpr lessons::LessonValue kValues[] = {
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Left, Right)"},
    {"z", &state.z, Number, -20, -2, "distance into the screen (Page Up, Page Down)"},
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", lessons::kFilterNames},
    {"lighting", &state.lighting, Flag, 0, 1, "the light on or off (L)", {}, ApplyLighting},
    {"fogMode", &state.fogMode, Choice, 0, 2, "how fog thickens with distance (G)", kFogModeNames,
     ApplyFogMode},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson16
