// Lesson 17: a texture font. The 16 x 16 character cells of one picture
// become display lists of textured squares, printed with their own 2D
// projection over two spinning squares; a text casts a blue shadow.
#include "lessons/lesson17.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "lessons/common/font_sheet.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"

namespace lesson17 {

// Draws two crossed, textured squares in 3D and lays moving text over them. Init loads both
// pictures and then builds the character lists from the first; Draw turns the squares with c1,
// calls Print for each text and advances both counters at the end. Print sets up a flat projection
// and puts the caller's matrices back, so 3D and 2D drawing can alternate within a frame.
State state;

namespace {

void BuildFont() {
    state.fontBase = lessons::BuildFontSheetLists(state.textures[0], 10, lessons::FontRows::YUp);
}

void Square() {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glEnd();
}

}  // namespace

// Places text in a fixed 640 by 480 space with y going up, whatever the window's size, in the
// current colour; a null text draws nothing.
void Print(int x, int y, const char* text, int set) {
    if (!text) return;
    if (set > 1) set = 1;
    glBindTexture(GL_TEXTURE_2D, state.textures[0]);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);
    // Each set has 128 lists and starts at character 32: 'A' (65) in set 1 gives fontBase - 32 +
    // 128 + 65, which is list fontBase + 161.
    glListBase(state.fontBase - 32 + 128 * static_cast<unsigned>(set));
    glCallLists(static_cast<GLsizei>(std::char_traits<char>::length(text)), GL_BYTE, text);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Modelview comes last because Draw goes on to issue transforms and expects that matrix mode.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

int Init() {
    lessons::ClaimLessonId("17");
    lessons::FindDataDirectory();
    glGenTextures(2, state.textures);
    if (!lessons::LoadBitmapTexture("Data/Font.bmp", state.textures[0], GL_LINEAR, GL_LINEAR))
        return 0;
    if (!lessons::LoadBitmapTexture("Data/Bumps.bmp", state.textures[1], GL_LINEAR, GL_LINEAR))
        return 0;
    BuildFont();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    // Blending adds to what is on screen, so black parts of a character cell leave the picture
    // behind visible.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, state.textures[1]);
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(state.c1 * 30.0f, 1.0f, 1.0f, 0.0f);
    glDisable(GL_BLEND);
    glColor3f(1.0f, 1.0f, 1.0f);
    Square();
    // Adds to the first rotation, about a diagonal both squares share, so the second square cuts
    // the first at right angles along it.
    glRotatef(90.0f, 1.0f, 1.0f, 0.0f);
    Square();
    glEnable(GL_BLEND);
    glLoadIdentity();

    float c1 = state.c1, c2 = state.c2;
    glColor3f(std::cos(c1), std::sin(c2), 1.0f - 0.5f * std::cos(c1 + c2));
    // x swings between 30 and 530, y between 35 and 435.
    Print(static_cast<int>(280 + 250 * std::cos(c1)), static_cast<int>(235 + 200 * std::sin(c2)),
          "Tavo", 0);
    glColor3f(std::sin(c2), 1.0f - 0.5f * std::cos(c1 + c2), std::cos(c1));
    Print(static_cast<int>(280 + 230 * std::cos(c2)), static_cast<int>(235 + 200 * std::sin(c1)),
          "OpenGL", 1);
    // The blue copy goes first and two units to the left, so the white one covers all but its
    // edge.
    glColor3f(0.0f, 0.0f, 1.0f);
    Print(static_cast<int>(240 + 200 * std::cos((c2 + c1) / 5)), 2, "Orsin Tavell", 0);
    glColor3f(1.0f, 1.0f, 1.0f);
    Print(static_cast<int>(242 + 200 * std::cos((c2 + c1) / 5)), 2, "Orsin Tavell", 0);
    state.c1 += 0.01f;
    state.c2 += 0.0081f;
    return 1;
}

void Kill() {
    glDeleteTextures(2, state.textures);
    state.textures[0] = state.textures[1] = 0;
    glDisable(GL_FOG);
    if (state.fontBase) glDeleteLists(state.fontBase, 256);
    state.fontBase = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"c1", &state.c1, Number, 0, 100, "colour and sideways position counter"},
    {"c2", &state.c2, Number, 0, 100, "colour and height counter"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson17
