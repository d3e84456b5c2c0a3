// The lessons' own texture loading: a bitmap file from Data/ uploaded as
// 3-component BGR, with the messages every lesson gives when it fails.
#pragma once
#include <GL/gl.h>

namespace lessons {

enum class TextureUpload { Plain, Mipmaps };

// Loads path into the texture name with the given filters. Returns 0 when
// the file is missing (the loader has said so) or its bitmap cannot be
// read (with "Failed GetObject..." under the caption), else 1.
int LoadBitmapTexture(const char* path, GLuint texture, GLint magFilter, GLint minFilter,
                      TextureUpload upload = TextureUpload::Plain,
                      const char* caption = "LoadGLTextures_12\n");

}  // namespace lessons
