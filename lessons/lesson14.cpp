// Lesson 14: outline text. Each character of a font becomes a solid, lit
// display list with a front, a back and side walls; the glyph advances are
// summed to keep the spinning line centred on its axis.
#include "lessons/lesson14.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "lessons/common/format_text.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/media/fonts.h"

namespace lesson14 {

State state;

namespace {

constexpr int kListCount = 256, kGlyphCount = 255;

void BuildFont() {
    state.fontBase = glGenLists(kListCount);
    platform::FontRequest font{"Comic Sans MS", -12, platform::kFontWeightBold, false};
    platform::BuildOutlineFontLists(font, 0, kGlyphCount, state.fontBase, 0.0f, 0.2f, state.glyphs);
}

}  // namespace

float TextWidth(const char* text) {
    float width = 0.0f;
    for (const char* p = text; *p; ++p)
        width += state.glyphs[static_cast<unsigned char>(*p)].cellIncX;
    return width;
}

template <class... Args>
void Print(const char* format, Args... args) {
    const std::string text = lessons::FormatText(format, args...);
    if (text.empty()) return;
    glTranslatef(-TextWidth(text.c_str()) / 2.0f, 0.0f, 0.0f);
    glPushAttrib(GL_LIST_BIT);
    glListBase(state.fontBase);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

int Init() {
    lessons::ClaimLessonId("14");
    lessons::StandardSceneState();
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    BuildFont();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glRotatef(state.r, 1.0f, 0.0f, 0.0f);
    glRotatef(state.r * 1.5f, 0.0f, 1.0f, 0.0f);
    glRotatef(state.r * 1.4f, 0.0f, 0.0f, 1.0f);
    glColor3f(std::cos(state.r / 20.0f), std::sin(state.r / 25.0f),
              1.0f - 0.5f * std::cos(state.r / 17.0f));
    Print("Tavo - %3.2f", state.r / 50.0f);
    state.r += 0.5f;
    return 1;
}

void Kill() {
    if (state.fontBase) glDeleteLists(state.fontBase, kListCount);
    state.fontBase = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"r", &state.r, Number, 0, 360, "the text's turn and colour counter"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson14
