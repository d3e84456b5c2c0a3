// Keeps every GL state a lesson set around a UI pass (and around putting
// the kept bars back), so the pass leaves the context as the lesson left it.
#pragma once
#include <GL/gl.h>

#ifndef GL_ARRAY_BUFFER
#define GL_ARRAY_BUFFER 0x8892
#define GL_ELEMENT_ARRAY_BUFFER 0x8893
#define GL_ARRAY_BUFFER_BINDING 0x8894
#define GL_ELEMENT_ARRAY_BUFFER_BINDING 0x8895
#endif
#ifndef GL_PIXEL_UNPACK_BUFFER
#define GL_PIXEL_UNPACK_BUFFER 0x88EC
#define GL_PIXEL_UNPACK_BUFFER_BINDING 0x88EF
#endif
#ifndef GL_CURRENT_PROGRAM
#define GL_CURRENT_PROGRAM 0x8B8D
#endif
#ifndef GL_TEXTURE0
#define GL_TEXTURE0 0x84C0
#define GL_ACTIVE_TEXTURE 0x84E0
#define GL_CLIENT_ACTIVE_TEXTURE 0x84E1
#define GL_MAX_TEXTURE_UNITS 0x84E2
#endif
#ifndef GL_TEXTURE_CUBE_MAP
#define GL_TEXTURE_CUBE_MAP 0x8513
#endif

namespace platform::ui {

// What push/pop attrib does not keep, or keeps only for one unit.
struct SavedGl {
    GLint matrixMode = GL_MODELVIEW, activeTexture = GL_TEXTURE0, clientActiveTexture = GL_TEXTURE0;
    GLfloat modelview[16], projection[16], texture0[16];
    GLint arrayBuffer = 0, elementBuffer = 0, unpackBuffer = 0, program = 0;
    bool rasterizerDiscard = false;
};

void BeginProtectedGl(SavedGl& saved);
void EndProtectedGl(const SavedGl& saved);

// The kept bars' rectangle touches far less than a pass: saving and setting
// only that costs a fraction of the whole protection above.
struct SavedForPicture {
    GLint matrixMode = GL_MODELVIEW, activeTexture = GL_TEXTURE0, texture2d = 0,
          envMode = GL_MODULATE, program = 0, drawBuffer = GL_BACK;
    GLfloat modelview[16], projection[16], texture0[16];
    bool rasterizerDiscard = false;
};

void BeginPictureGl(SavedForPicture& saved);
void EndPictureGl(const SavedForPicture& saved);

}  // namespace platform::ui
