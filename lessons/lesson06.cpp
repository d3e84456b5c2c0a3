// Lesson 06: texture mapping. A picture is loaded from a file, made into a
// texture and pasted on every face of a cube that spins about three axes;
// each corner of a face gets the matching corner of the picture.
#include "lessons/lesson06.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"

namespace lesson06 {

State state;

int Init() {
    lessons::ClaimLessonId("06");
    lessons::FindDataDirectory();
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    // A missing picture leaves the cube untextured; a broken bitmap stops the lesson.
    if (lessons::LoadLessonTextures("Data/Tavo.bmp", linear, &state.texture) ==
        lessons::TextureLoad::Failed)
        return 0;
    glEnable(GL_TEXTURE_2D);
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(state.zAngle, 0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    lessons::DrawTexturedCube(false);
    // This lesson turns on every frame, playing or not.
    state.xAngle += 0.3f;
    state.yAngle += 0.2f;
    state.zAngle += 0.4f;
    return 1;
}

void Kill() {
    lessons::DeleteLessonTextures(&state.texture, 1);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xAngle", &state.xAngle, Number, 0, 360, "the cube's turn about x, degrees"},
    {"yAngle", &state.yAngle, Number, 0, 360, "the cube's turn about y, degrees"},
    {"zAngle", &state.zAngle, Number, 0, 360, "the cube's turn about z, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson06
