// Lesson 38: fifty butterflies flutter down the screen. Their three
// pictures are bitmaps compiled into the program rather than files, and
// are added onto the black scene, so their black surround disappears.
#include "lessons/lesson38.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>

#include "images/resource_bitmaps.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/window/clock.h"

namespace lesson38 {

State state;

namespace {

constexpr int kBitmapIds[3] = {105, 106, 107};

// A bitmap that cannot be loaded leaves its name without a picture.
void LoadTextures() {
    if (state.textures[0]) glDeleteTextures(3, state.textures);
    glGenTextures(3, state.textures);
    for (int i = 0; i < 3; ++i) {
        images::TextureBitmap bitmap = images::LoadBitmapResource(kBitmapIds[i]);
        if (!bitmap) continue;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, state.textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, bitmap->Width(), bitmap->Height(), GL_BGR,
                          GL_UNSIGNED_BYTE, bitmap->Pixels());
    }
}

int Rand() {
    return std::rand();
}

}  // namespace

void ResetButterfly(int i) {
    Butterfly& b = state.butterflies[i];
    b.image = Rand() % 3;
    b.x = float(Rand() % 34 - 17);
    b.y = 18;
    b.z = -(float(Rand() % 30000) / 1000.0f + 10);
    b.spinStep = float(Rand() % 10000) / 5000.0f - 1;
    b.flap = 0;
    b.flapStep = 0.05f + float(Rand() % 100) / 1000.0f;
    b.fallStep = 0.001f + float(Rand() % 1000) / 10000.0f;
}

int Init() {
    lessons::ClaimLessonId("38");
    LoadTextures();
    glClearColor(0, 0, 0, 0.5f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_SRC_ALPHA);
    glEnable(GL_BLEND);
    for (int i = 0; i < kButterflyCount; ++i) ResetButterfly(i);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < kButterflyCount; ++i) {
        Butterfly& b = state.butterflies[i];
        glLoadIdentity();
        glBindTexture(GL_TEXTURE_2D, state.textures[b.image]);
        glTranslatef(b.x, b.y, b.z);
        glRotatef(45, 1, 0, 0);
        glRotatef(b.spin, 0, 0, 1);
        // The two wing tips move in z as the butterfly flaps.
        glBegin(GL_TRIANGLES);
        glTexCoord2f(1, 1);
        glVertex3f(1, 1, 0);
        glTexCoord2f(0, 1);
        glVertex3f(-1, 1, b.flap);
        glTexCoord2f(0, 0);
        glVertex3f(-1, -1, 0);
        glTexCoord2f(1, 1);
        glVertex3f(1, 1, 0);
        glTexCoord2f(0, 0);
        glVertex3f(-1, -1, 0);
        glTexCoord2f(1, 0);
        glVertex3f(1, -1, b.flap);
        glEnd();
        b.y -= b.fallStep;
        b.spin += b.spinStep;
        b.flap += b.flapStep;
        if (b.y < -18) ResetButterfly(i);
        if (b.flap > 1 || b.flap < -1) b.flapStep = -b.flapStep;
    }
    // The lesson paces its shown frames to 15 ms apart. Only the idle pass
    // waits: a timer draw that waited too would find the next timer due and
    // never let a frame be shown.
    if (!state.timerDraw) {
        const uint64_t perMs = std::max<uint64_t>(1, platform::PerformanceFrequency() / 1000);
        const uint64_t elapsedMs = (platform::PerformanceCounter() - state.lastPacedDraw) / perMs;
        if (elapsedMs < 15) platform::SleepMs(uint32_t(15 - elapsedMs));
        state.lastPacedDraw = platform::PerformanceCounter();
    }
    state.timerDraw = false;
    glFlush();
    return 1;
}

void Tick(int) {
    state.timerDraw = true;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"butterflies[0].fallStep", &state.butterflies[0].fallStep, Number, 0, 0.2,
     "how fast the first butterfly falls"},
    {"butterflies[0].spinStep", &state.butterflies[0].spinStep, Number, -3, 3,
     "how fast the first butterfly turns"},
    {"butterflies[0].flapStep", &state.butterflies[0].flapStep, Number, 0, 0.2,
     "how fast the first butterfly flaps"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson38
