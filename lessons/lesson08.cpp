// Lesson 08: blending. The lit cube of lesson 07 with a glass texture; B adds
// each face onto what lies behind it (source alpha, one) with the depth test
// off, so every face of the cube shows through the others.
#include <GL/gl.h>

#include "host/host.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/keys.h"

namespace lesson08 {

struct State {
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.1f;
    float z = -5;
    unsigned filter = 0;
    bool lighting = false;
    bool blending = false;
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

// Blending and the depth test go together: one is on when the other is off.
void ApplyBlending() {
    if (state.blending) {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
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
    {Key('B'),
     [] {
         state.blending = !state.blending;
         ApplyBlending();
     }},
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
    lessons::ClaimLessonId("08");
    host::FindDataDirectory();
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

}  // namespace lesson08
