// Lesson 13: bitmap text. A font face is turned into one display list per
// character, each drawing the glyph's bitmap at the raster position; the text
// line drifts about and changes colour every frame.
#include "lessons/lesson13.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "lessons/common/format_text.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/media/fonts.h"

namespace lesson13 {

State state;

namespace {

constexpr int kFirstChar = 32, kCharCount = 96;

void BuildFont() {
    state.fontBase = glGenLists(kCharCount);
    platform::FontRequest font{"Courier New", -24, platform::kFontWeightBold, false};
    platform::BuildBitmapFontLists(font, kFirstChar, kCharCount, state.fontBase);
}

template <class... Args>
void Print(const char* format, Args... args) {
    const std::string text = lessons::FormatText(format, args...);
    if (text.empty()) return;
    glPushAttrib(GL_LIST_BIT);
    glListBase(state.fontBase - kFirstChar);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("13");
    lessons::StandardSceneState();
    BuildFont();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glColor3f(std::cos(state.c1), std::sin(state.c2), 1.0f - 0.5f * std::cos(state.c1 + state.c2));
    glRasterPos2f(0.05f * std::cos(state.c1) - 0.45f, 0.32f * std::sin(state.c2));
    Print("Active OpenGL Text With Tavo - %7.2f", state.c1);
    state.c1 += 0.051f;
    state.c2 += 0.005f;
    return 1;
}

void Kill() {
    if (state.fontBase) glDeleteLists(state.fontBase, kCharCount);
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

}  // namespace lesson13
