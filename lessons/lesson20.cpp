// Lesson 20: masking. A black-and-white mask is multiplied into the frame
// (keeping the scene where it is white, blacking it out where it is black),
// then the picture, black outside its figure, is added on top: transparency
// without an alpha channel. M turns the mask off to show the bare sum.
#include "lessons/lesson20.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"

namespace lesson20 {

State state;

namespace {

constexpr const char* kFiles[kTextureCount] = {"Data/logo.bmp", "Data/mask1.bmp", "Data/image1.bmp",
                                               "Data/mask2.bmp", "Data/image2.bmp"};

// The quad every layer uses, with the texture rectangle from (s0, t0) to (s1, t1).
void Quad(float s0, float t0, float s1, float t1) {
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex3f(-1.1f, -1.1f, 0.0f);
    glTexCoord2f(s1, t0);
    glVertex3f(1.1f, -1.1f, 0.0f);
    glTexCoord2f(s1, t1);
    glVertex3f(1.1f, 1.1f, 0.0f);
    glTexCoord2f(s0, t1);
    glVertex3f(-1.1f, 1.1f, 0.0f);
    glEnd();
}

// The mask (when masking) multiplied in, then the picture added, over the same quad.
void MaskedLayer(Texture mask, Texture image, float s0, float t0, float s1, float t1) {
    if (state.masking) {
        glBindTexture(GL_TEXTURE_2D, state.textures[mask]);
        Quad(s0, t0, s1, t1);
    }
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, state.textures[image]);
    Quad(s0, t0, s1, t1);
}

void Roll() {
    state.roll += 0.002f;
    if (state.roll > 1.0f) state.roll -= 1.0f;
}

namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {vk::Key('M'), [] { state.masking = !state.masking; }},
    {vk::Space, [] { state.spinningScene = !state.spinningScene; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int Init() {
    lessons::ClaimLessonId("20");
    lessons::FindDataDirectory();
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    for (int i = 0; i < kTextureCount; ++i) {
        const lessons::TextureLoad load =
            lessons::LoadLessonTextures(kFiles[i], linear, &state.textures[i]);
        if (load == lessons::TextureLoad::Loaded) continue;
        // This lesson names a missing picture twice: by its file, then as a texture it lacks.
        if (load == lessons::TextureLoad::Missing)
            platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)",
                                  "LoadGLTextures_12\n", platform::MessageIcon::None);
        lessons::DeleteLessonTextures(state.textures, i);
        return 0;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -2.0f);
    const float roll = state.roll;
    glBindTexture(GL_TEXTURE_2D, state.textures[Logo]);
    Quad(0.0f, -roll, 3.0f, 3.0f - roll);  // tiled 3 x 3, scrolling upwards

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    if (state.masking) glBlendFunc(GL_DST_COLOR, GL_ZERO);
    if (state.spinningScene) {
        glTranslatef(0.0f, 0.0f, -1.0f);
        glRotatef(roll * 360.0f, 0.0f, 0.0f, 1.0f);
        MaskedLayer(Mask2, Image2, 0.0f, 0.0f, 1.0f, 1.0f);
    } else {
        MaskedLayer(Mask1, Image1, roll, 0.0f, roll + 4.0f, 4.0f);  // tiled 4 x 4, sideways
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (lessons::AnimationPlaying()) Roll();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int) {
    Roll();
}

void Kill() {
    lessons::DeleteLessonTextures(state.textures, kTextureCount);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"masking", &state.masking, Flag, 0, 1, "the masks cut out the images (M)"},
    {"spinningScene", &state.spinningScene, Flag, 0, 1,
     "the second scene: one image turning (Space)"},
    {"roll", &state.roll, Number, 0, 1, "how far the textures have scrolled"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson20
