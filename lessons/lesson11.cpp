// Lesson 11: a waving flag. A 45 x 45 grid of points, each lifted on a sine
// wave, is drawn as textured quadrilaterals; every second frame the wave is
// moved on by one column, so the sheet ripples. Its back is filled, its
// front drawn as lines.
#include "lessons/lesson11.h"

#include <GL/gl.h>

#include <cmath>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"

namespace lesson11 {

State state;

namespace {

constexpr double kPi = 3.14159265358979;

void Corner(int x, int y) {
    constexpr float kCells = kGrid - 1;
    glTexCoord2f(float(x) / kCells, float(y) / kCells);
    glVertex3fv(state.points[x][y]);
}

// Each row's heights move one column towards x = 0, the first coming round to the end.
void MoveWave() {
    for (int y = 0; y < kGrid; ++y) {
        const float kept = state.points[0][y][2];
        for (int x = 0; x < kGrid - 1; ++x) state.points[x][y][2] = state.points[x + 1][y][2];
        state.points[kGrid - 1][y][2] = kept;
    }
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("11");
    lessons::FindDataDirectory();
    const lessons::TextureFilter mipmapped[] = {{GL_LINEAR, GL_LINEAR, true}};
    if (lessons::LoadLessonTextures("Data/Tim.bmp", mipmapped, &state.texture) !=
        lessons::TextureLoad::Loaded)
        return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    glPolygonMode(GL_BACK, GL_FILL);
    glPolygonMode(GL_FRONT, GL_LINE);
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y) {
            state.points[x][y][0] = float(x) / 5.0f - 4.5f;
            state.points[x][y][1] = float(y) / 5.0f - 4.5f;
            state.points[x][y][2] = float(std::sin(((x / 5.0) * 40.0 / 360.0) * 2.0 * kPi));
        }
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -12.0f);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(state.zAngle, 0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glBegin(GL_QUADS);
    for (int x = 0; x < kGrid - 1; ++x)
        for (int y = 0; y < kGrid - 1; ++y) {
            Corner(x, y);
            Corner(x, y + 1);
            Corner(x + 1, y + 1);
            Corner(x + 1, y);
        }
    glEnd();
    if (!lessons::AnimationPlaying()) return 1;
    if (state.wave == 2) {
        MoveWave();
        state.wave = 0;
    }
    state.wave += 1;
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
    {"xAngle", &state.xAngle, Number, 0, 360, "the flag's turn about x, degrees"},
    {"yAngle", &state.yAngle, Number, 0, 360, "the flag's turn about y, degrees"},
    {"zAngle", &state.zAngle, Number, 0, 360, "the flag's turn about z, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson11
