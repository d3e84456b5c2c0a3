// Lesson 07: lighting and texture filters. A wooden crate lit by one light,
// drawn with one of three filters (nearest, linear, mipmapped) chosen with F;
// L switches the lighting, the arrows spin the crate and Page Up/Down move it.
#include "lessons/lesson07.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "images/textures.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"

namespace lesson07 {

State state;

namespace {

void Advance() {
    lessons::AdvanceSpin(state);
}

void ApplyLighting() {
    lessons::SetCapability(GL_LIGHTING, state.lighting);
}

using platform::vk::Key;
namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {Key('L'),
     [] {
         state.lighting = !state.lighting;
         ApplyLighting();
     }},
    {Key('F'), [] { state.filter += 1; }},
};

// After the movement keys.
constexpr lessons::KeyAction kLastKeys[] = {
    {vk::Space, [] { lessons::ResetSpin(state); }},
};
constexpr auto kHandledKeys = lessons::JoinKeyCodes(
    lessons::KeyCodes(kKeys), lessons::kSpinKeyCodes, lessons::KeyCodes(kLastKeys));

}  // namespace

int Init() {
    lessons::ClaimLessonId("07");
    lessons::FindDataDirectory();
    const images::TextureBitmap picture = images::LoadMyBitmap("Data/Crate.bmp");
    if (!picture) return 0;  // the loader has said which file
    images::BitmapInfo info;
    if (!images::QueryBitmap(picture.get(), info)) {
        platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)", "LoadGLTextures_12\n",
                              platform::MessageIcon::None);
        return 0;
    }
    // Three textures of the one picture, told apart by their filters (F
    // picks one). Rows are blue, green, red, each padded to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenTextures(3, state.textures);
    // 0, nearest: each pixel takes the one texel nearest to it; blocky up close.
    glBindTexture(GL_TEXTURE_2D, state.textures[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, info.width, info.height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 info.bits);
    // 1, linear: the four nearest texels blended; smooth up close.
    glBindTexture(GL_TEXTURE_2D, state.textures[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, info.width, info.height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 info.bits);
    // 2, mipmapped: GLU builds the chain of halved copies, and a face far
    // away reads the copy nearest its size, so it does not shimmer.
    glBindTexture(GL_TEXTURE_2D, state.textures[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, info.width, info.height, GL_BGR, GL_UNSIGNED_BYTE,
                      info.bits);
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    // Light 1: grey ambient light that reaches every face, and white diffuse
    // light from a point in front of the viewer, at (0, 0, 2). The light is
    // on; lighting as a whole follows L.
    const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {0.0f, 0.0f, 2.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
    // Coming back to the lesson, the light is as its flag says.
    ApplyLighting();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    lessons::PlaceSpinning(state);
    state.filter %= 3;  // F counts on; three filters come round again
    glBindTexture(GL_TEXTURE_2D, state.textures[state.filter]);
    // A normal before each face tells the light which way the face looks.
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);  // front, facing out
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, -1.0f);  // back, facing out
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);  // top, facing out
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, -1.0f);
    glNormal3f(0.0f, -1.0f, 0.0f);  // bottom, facing out
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glNormal3f(1.0f, 0.0f, 0.0f);  // right, facing out
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glNormal3f(-1.0f, 0.0f, 0.0f);  // left, facing out
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glEnd();
    if (lessons::AnimationPlaying()) Advance();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    // The lesson's own keys come before the cube's movement keys, Space last.
    return lessons::HandleKeys(kKeys) || lessons::HandleSpinKeys(state) ||
           lessons::HandleKeys(kLastKeys);
}

void Tick(int) {
    Advance();
}

void Kill() {
    lessons::DeleteLessonTextures(state.textures, 3);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Left, Right)"},
    {"z", &state.z, Number, -20, -2, "distance into the screen (Page Up, Page Down)"},
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", lessons::kFilterNames},
    {"lighting", &state.lighting, Flag, 0, 1, "the light on or off (L)", {}, ApplyLighting},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson07
