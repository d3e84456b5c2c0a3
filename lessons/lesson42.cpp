// Lesson 42: a maze that builds itself, shown in four viewports. Each tick
// a random walker carves one step into a small image; every frame that
// image is uploaded again as a texture and drawn flat, on a sphere, on a
// spinning square and on a cylinder, each quarter of the window with its
// own viewport, projection and tint.
#include "lessons/lesson42.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/window/clock.h"

namespace lesson42 {

State state;

namespace {

int RandomCell() {
    return 2 * lessons::RandomBelow(state.random, kMazeCells);
}

bool CellOpen(int x, int y) {
    return x >= 0 && x < kMazeSide && y >= 0 && y < kMazeSide && !PixelIsWhite(x, y);
}

void MarkPixel(int x, int y) {
    uint8_t* p = &state.mazePixels[3 * (size_t(x) + size_t(kMazeSide) * y)];
    p[0] = p[1] = p[2] = 255;
}

bool Stuck() {
    const int x = state.builderX, y = state.builderY;
    return !CellOpen(x + 2, y) && !CellOpen(x - 2, y) && !CellOpen(x, y + 2) && !CellOpen(x, y - 2);
}

struct Step {
    int dx, dy;
};
constexpr Step kSteps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

void SetQuarter(int i, int x, int y, int w, int h) {
    glColor3ub(state.tintRed[i], state.tintGreen[i], state.tintBlue[i]);
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (i == 0)
        gluOrtho2D(0, w, h, 0);
    else
        gluPerspective(45.0, 1.0, 0.1, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_DEPTH_BUFFER_BIT);
}

void DrawFlat(int w, int h) {
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0);
    glVertex2i(w, 0);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(0, 1);
    glVertex2i(0, h);
    glTexCoord2f(1, 1);
    glVertex2i(w, h);
    glEnd();
}

void DrawSphere() {
    glTranslatef(0, 0, -14);
    glRotatef(state.spinX, 1, 0, 0);
    glRotatef(state.spinY, 0, 1, 0);
    glRotatef(state.spinZ, 0, 0, 1);
    glEnable(GL_LIGHTING);
    gluSphere(state.quadric, 4, 32, 32);
    glDisable(GL_LIGHTING);
}

void DrawTiltedSquare() {
    glTranslatef(0, 0, -2);
    glRotatef(-45, 1, 0, 0);
    glRotatef(state.spinZ / 1.5f, 0, 0, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
}

void DrawCylinder() {
    glTranslatef(0, 0, -7);
    glRotatef(-state.spinX / 2, 1, 0, 0);
    glRotatef(-state.spinY / 2, 0, 1, 0);
    glRotatef(-state.spinZ / 2, 0, 0, 1);
    glEnable(GL_LIGHTING);
    glTranslatef(0, 0, -2);
    gluCylinder(state.quadric, 1.5, 1.5, 4, 32, 16);
    glDisable(GL_LIGHTING);
}

}  // namespace

bool PixelIsWhite(int x, int y) {
    return state.mazePixels[3 * (size_t(x) + size_t(kMazeSide) * y)] != 0;
}

void ResetMaze() {
    state.mazePixels.assign(size_t(kMazeSide) * kMazeSide * 3, 0);
    // The program's clock, not the wall clock: a recorded session replays the same game.
    if (state.seedFromClock) std::srand(unsigned(platform::TickCountMs() / 1000));
    for (int i = 0; i < 4; ++i) {
        state.tintRed[i] = uint8_t(128 + lessons::RandomBelow(state.random, 128));
        state.tintGreen[i] = uint8_t(128 + lessons::RandomBelow(state.random, 128));
        state.tintBlue[i] = uint8_t(128 + lessons::RandomBelow(state.random, 128));
    }
    state.builderX = RandomCell();
    state.builderY = RandomCell();
    state.mazeDone = 0;
    state.pausedMs = 0;
}

bool MazeComplete() {
    for (int y = 0; y < kMazeSide; y += 2)
        for (int x = 0; x < kMazeSide; x += 2)
            if (!PixelIsWhite(x, y)) return false;
    return true;
}

void BuildStep() {
    if (Stuck()) {
        // Carving goes on from a cell of the maze already built (there is one
        // whenever the walker is boxed in).
        do {
            state.builderX = RandomCell();
            state.builderY = RandomCell();
        } while (!PixelIsWhite(state.builderX, state.builderY));
    }
    const Step& step = kSteps[lessons::RandomBelow(state.random, 4)];
    const int nx = state.builderX + 2 * step.dx, ny = state.builderY + 2 * step.dy;
    if (CellOpen(nx, ny)) {
        MarkPixel(state.builderX + step.dx, state.builderY + step.dy);
        state.builderX = nx;
        state.builderY = ny;
    }
    MarkPixel(state.builderX, state.builderY);
}

int Init() {
    lessons::ClaimLessonId("42");
    ResetMaze();
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kMazeSide, kMazeSide, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 state.mazePixels.data());
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_TEXTURE_2D);
    // A full-screen toggle runs init again without kill: never keep two quadrics.
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    gluQuadricTexture(state.quadric, GL_TRUE);
    glEnable(GL_LIGHT0);
    return 1;
}

int Draw() {
    // The quarters split the view the host set (read before the first is set).
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    const int w = lessons::ViewWidth() / 2, h = lessons::ViewHeight() / 2;
    const int x0 = view[0], y0 = view[1];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kMazeSide, kMazeSide, GL_RGB, GL_UNSIGNED_BYTE,
                    state.mazePixels.data());
    glClear(GL_COLOR_BUFFER_BIT);
    SetQuarter(0, x0, y0 + h, w, h);
    DrawFlat(w, h);
    SetQuarter(1, x0 + w, y0 + h, w, h);
    DrawSphere();
    SetQuarter(2, x0 + w, y0, w, h);
    DrawTiltedSquare();
    SetQuarter(3, x0, y0, w, h);
    DrawCylinder();
    glFlush();
    // The next frame (and the host's pass) find the whole view again.
    glViewport(view[0], view[1], view[2], view[3]);
    return 1;
}

std::span<const int> HandledKeys() {
    static constexpr int kKeys[] = {platform::vk::Space};
    return kKeys;
}

// Space alone is cleared, and the result is whether it was down.
int Keys() {
    const bool down = lessons::KeyIsDown(platform::vk::Space);
    if (down) ResetMaze();
    lessons::ClearKey(platform::vk::Space);
    return down ? 1 : 0;
}

void Tick(int milliseconds) {
    state.spinX += 0.02f * float(milliseconds);
    state.spinY += 0.03f * float(milliseconds);
    state.spinZ += 0.015f * float(milliseconds);
    if (!state.mazeDone) state.mazeDone = MazeComplete() ? 1 : 0;
    if (state.mazeDone) {
        // The finished maze is shown for a while by the timer, not by
        // stopping the program.
        state.pausedMs += milliseconds;
        if (state.pausedMs < kPauseMs) return;
        ResetMaze();
    }
    BuildStep();
}

void Kill() {
    std::vector<uint8_t>().swap(state.mazePixels);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = nullptr;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"spinX", &state.spinX, Number, 0, 360, "the shapes' turn about x, degrees"},
    {"spinY", &state.spinY, Number, 0, 360, "the shapes' turn about y, degrees"},
    {"spinZ", &state.spinZ, Number, 0, 360, "the shapes' turn about z, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson42
