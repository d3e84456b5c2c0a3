// Lesson 07: lighting and texture filters. A wooden crate lit by one light,
// drawn with one of three filters (nearest, linear, mipmapped) chosen with F;
// L switches the lighting, the arrows spin the crate and Page Up/Down move it.
#include <GL/gl.h>

#include "host/host.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/keys.h"

namespace lesson07 {

struct State {
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.1f;
    float z = -5;
    unsigned filter = 0;
    bool lighting = false;
    GLuint textures[3] = {};
};
State state;

namespace {

void Advance() {
    state.xAngle += state.xSpeed;
    state.yAngle += state.ySpeed;
}

void ApplyLighting() {
    if (state.lighting)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

using platform::vk::Key;
namespace vk = platform::vk;
const lessons::KeyAction kKeys[] = {
    {Key('L'),
     [] {
         state.lighting = !state.lighting;
         ApplyLighting();
     }},
    {Key('F'), [] { state.filter += 1; }},
    {vk::Prior, [] { state.z -= 0.02f; }},
    {vk::Next, [] { state.z += 0.02f; }},
    {vk::Up, [] { state.xSpeed -= 0.01f; }},
    {vk::Down, [] { state.xSpeed += 0.01f; }},
    {vk::Right, [] { state.ySpeed += 0.01f; }},
    {vk::Left, [] { state.ySpeed -= 0.01f; }},
    {Key('X'), [] { state.xSpeed = state.ySpeed = 0; }},
    {vk::Space,
     [] {
         state.xSpeed = state.ySpeed = state.xAngle = state.yAngle = 0;
         state.z = -5;
     }},
};

}  // namespace

int Init() {
    lessons::ClaimLessonId("07");
    host::FindDataDirectory();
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
    glTranslatef(0.0f, 0.0f, state.z);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    lessons::BindFilterTexture(state.filter, state.textures);
    lessons::DrawTexturedCube(true);
    if (lessons::AnimationPlaying()) Advance();
    return 1;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int) {
    Advance();
}

void Kill() {
    lessons::DeleteLessonTextures(state.textures, 3);
}

}  // namespace lesson07
