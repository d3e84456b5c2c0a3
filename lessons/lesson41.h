// Lesson 41's state and picture loading, for tests.
#pragma once
#include <GL/gl.h>

#include <string>

#include "platform/gl_trace/traced_entry.h"

namespace lesson41 {

using FogCoordFunction = void (*)(GLfloat);
// Recorded as GL 1.4's glFogCoordf for the frame inspector.
using FogCoordEntry = gltrace::Entry<FogCoordFunction, gltrace::kId_glFogCoordf>;

struct State {
    GLuint wallTexture = 0;
    float cameraZ = -19.0f;
    FogCoordEntry fogCoord;
};
extern State state;

constexpr float kNearestCameraZ = -19.0f, kFarthestCameraZ = 14.0f;

// A picture side as a texture side: the nearest power of two, or the
// largest size the driver takes when the side is beyond it. At least 1.
int TextureSide(int size, int maxSize);
// False when the driver does not offer the fog-coordinate extension.
bool InitFogExtension();
// Loads a picture file into a new texture resized to TextureSide of each
// side; false (with a message naming the file) when it cannot be read.
bool LoadPictureTexture(const std::string& path, GLuint& name);

}  // namespace lesson41
