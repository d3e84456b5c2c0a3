// How lessons turn their image files into textures, the three-filter set
// that several lessons switch between, and the textured cube they share.
#pragma once
#include <GL/gl.h>

#include <array>
#include <span>

#include "lessons/common/lesson_kit.h"
#include "platform/input/keys.h"
#include "platform/media/image.h"

namespace lessons {

struct TextureFilter {
    GLint minFilter, magFilter;
    bool mipmaps;  // build the whole chain with GLU instead of level 0 alone
};
constexpr TextureFilter kNearestFilter{GL_NEAREST, GL_NEAREST, false};
constexpr TextureFilter kLinearFilter{GL_LINEAR, GL_LINEAR, false};
constexpr TextureFilter kMipmapFilter{GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, true};
// Filter index 0, 1, 2.
constexpr TextureFilter kFilterSet[3] = {kNearestFilter, kLinearFilter, kMipmapFilter};
inline constexpr const char* kFilterNames[3] = {"nearest", "linear", "mipmapped"};

enum class TextureLoad {
    Loaded,
    Missing,  // the loader has told the user which file
    Failed,   // the bitmap could not be described; the user was told
};

// How the picture goes up: its internal format, and whether every byte is
// inverted (255 - value) first, as a height map's negative is made.
struct PixelOptions {
    GLint internalFormat = 3;
    bool inverted = false;
};

// Loads path once and makes one texture per filter into names (same count).
TextureLoad LoadLessonTextures(const char* path, std::span<const TextureFilter> filters,
                               GLuint* names, const char* caption = "LoadGLTextures_12\n",
                               PixelOptions options = {});
// The same for a picture already decoded.
TextureLoad MakeLessonTextures(const platform::Image* bitmap,
                               std::span<const TextureFilter> filters, GLuint* names,
                               const char* caption = "LoadGLTextures_12\n",
                               PixelOptions options = {});
// The filter set; 1 when the three textures were made.
int LoadFilterSet(const char* path, GLuint textures[3]);
// Reduces the filter index modulo 3, stores it back and binds that texture.
void BindFilterTexture(unsigned& filterIndex, const GLuint textures[3]);
// Deletes the names that were made and sets them to 0.
void DeleteLessonTextures(GLuint* names, int count);

// The cube of half-size 1 as six textured quadrilaterals, with or without
// a normal per face.
void DrawTexturedCube(bool withNormals);
// Some of its faces, in the order given, as one batch; each face normal is
// scaled to normalLength (0 gives none).
enum class CubeSide { Front, Back, Top, Bottom, Right, Left };
void DrawTexturedCubeSides(std::span<const CubeSide> sides, float normalLength = 1.0f);

}  // namespace lessons

namespace lessons {

// A GL capability on or off as a lesson's flag says.
void SetCapability(GLenum capability, bool on);

// The spinning cube of the lit textured lessons, for any lesson state with
// xAngle, yAngle, xSpeed, ySpeed and z: placement, one step of turning, the
// movement keys (Page Up/Down, arrows, X) and the Space reset.
template <class S>
void PlaceSpinning(const S& s) {
    glTranslatef(0.0f, 0.0f, s.z);
    glRotatef(s.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(s.yAngle, 0.0f, 1.0f, 0.0f);
}
template <class S>
void AdvanceSpin(S& s) {
    s.xAngle += s.xSpeed;
    s.yAngle += s.ySpeed;
}
template <class S>
void ResetSpin(S& s) {
    s.xSpeed = s.ySpeed = s.xAngle = s.yAngle = 0;
    s.z = -5;
}
inline constexpr std::array<int, 7> kSpinKeyCodes = {platform::vk::Prior,
                                                     platform::vk::Next,
                                                     platform::vk::Up,
                                                     platform::vk::Down,
                                                     platform::vk::Right,
                                                     platform::vk::Left,
                                                     'X'};
template <class S>
int HandleSpinKeys(S& s) {
    static constexpr KeyActionOn<S> kSpinKeys[] = {
        {kSpinKeyCodes[0], [](S& c) { c.z -= 0.02f; }},
        {kSpinKeyCodes[1], [](S& c) { c.z += 0.02f; }},
        {kSpinKeyCodes[2], [](S& c) { c.xSpeed -= 0.01f; }},
        {kSpinKeyCodes[3], [](S& c) { c.xSpeed += 0.01f; }},
        {kSpinKeyCodes[4], [](S& c) { c.ySpeed += 0.01f; }},
        {kSpinKeyCodes[5], [](S& c) { c.ySpeed -= 0.01f; }},
        {kSpinKeyCodes[6], [](S& c) { c.xSpeed = c.ySpeed = 0; }},
    };
    return HandleKeys(std::span<const KeyActionOn<S>>(kSpinKeys), s);
}

// Light 1 of the lit textured lessons: grey ambient (this much of each
// channel), white diffuse, in front of the viewer at (0, 0, 2). Enables the
// light, not lighting itself.
void SetUpCubeLight(float ambient = 0.5f);

}  // namespace lessons
