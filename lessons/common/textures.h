// How lessons turn their image files into GL textures (images/ decodes the
// files): one or several filters of one picture, the three-filter set that
// several lessons switch between, and one texture into a given name.
#pragma once
#include <GL/gl.h>

#include <span>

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
// One texture from a bitmap file, into a name already made:
enum class TextureUpload { Plain, Mipmaps };

// Loads path into the texture name with the given filters. Returns 0 when
// the file is missing (the loader has said so) or its bitmap cannot be
// read (with "Failed GetObject..." under the caption), else 1.
int LoadBitmapTexture(const char* path, GLuint texture, GLint magFilter, GLint minFilter,
                      TextureUpload upload = TextureUpload::Plain,
                      const char* caption = "LoadGLTextures_12\n");

// Deletes the names that were made and sets them to 0.
void DeleteLessonTextures(GLuint* names, int count);

}  // namespace lessons
