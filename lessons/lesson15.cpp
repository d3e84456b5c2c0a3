// Lesson 15: a texture-mapped symbol. One solid glyph of a symbol font
// tumbles in front of the viewer; generated texture coordinates lay a
// colourful picture over its faces and walls.
#include "lessons/lesson15.h"

#include <GL/gl.h>

#include <cmath>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/media/fonts.h"

namespace lesson15 {

// Builds outline lists for a range of characters but draws just one, with the picture mapped by
// generated coordinates. Init loads the texture first, and a failed load ends it with 0 before the
// lists are built. Draw relies on the binding, lights and generation modes that Init leaves set,
// places the glyph from the counter r and then advances r. Kill releases the lists and the
// texture.
State state;

namespace {

constexpr int kListCount = 256, kGlyphCount = 255;
constexpr unsigned char kSymbol = 'N';

void BuildFont() {
    state.fontBase = glGenLists(kListCount);
    platform::FontRequest font{"Wingdings", -12, platform::kFontWeightBold, true};
    platform::BuildOutlineFontLists(font, 0, kGlyphCount, state.fontBase, 0.1f, 0.2f, nullptr);
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("15");
    lessons::FindDataDirectory();
    glGenTextures(1, &state.texture);
    if (!lessons::LoadBitmapTexture("Data/Lights.bmp", state.texture, GL_LINEAR,
                                    GL_LINEAR_MIPMAP_NEAREST, lessons::TextureUpload::Mipmaps))
        return 0;
    // Object-linear coordinates come from the glyph's own vertices, before the modelview
    // transform, so the picture turns with the glyph instead of sliding over it.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);

    BuildFont();

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(1.1f * std::cos(state.r / 16.0f), 0.8f * std::sin(state.r / 20.0f), -3.0f);
    glRotatef(state.r, 1.0f, 0.0f, 0.0f);
    glRotatef(state.r * 1.2f, 0.0f, 1.0f, 0.0f);
    glRotatef(state.r * 1.4f, 0.0f, 0.0f, 1.0f);
    // Issued last, so it acts on the glyph first: it moves the glyph's origin off the centre of
    // the turns above.
    glTranslatef(-0.35f, -0.35f, 0.1f);
    glPushAttrib(GL_LIST_BIT);
    glListBase(state.fontBase);
    // The byte is an offset from the list base: 'N' is 78, so list fontBase + 78 runs.
    glCallLists(1, GL_UNSIGNED_BYTE, &kSymbol);
    glPopAttrib();
    state.r += 0.1f;
    return 1;
}

void Kill() {
    // Without the test, a base of 0 would delete lists 1 to 255, whoever owns them.
    if (state.fontBase) glDeleteLists(state.fontBase, kListCount);
    state.fontBase = 0;
    if (state.texture) glDeleteTextures(1, &state.texture);
    state.texture = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"r", &state.r, Number, 0, 360, "the text's turn and position counter"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson15
