// Lesson 41: volumetric fog from fog coordinates. Every vertex of a
// textured corridor carries its own fog amount (1 at the far end, 0 at the
// open end) and linear fog runs from 0 to 1 over that coordinate, so the
// fog thickens along the corridor however far the viewer stands.
#include "lessons/lesson41.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "lessons/common/extension_probe.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/media/image.h"
#include "platform/window/window.h"

namespace lesson41 {

State state;

namespace {

struct Corner {
    float fog, s, t, x, y, z;
};
// z = -15 is the far end, z = 15 the open end.
constexpr Corner kCorridor[5][4] = {
    {{1, 0, 0, -2.5f, -2.5f, -15},
     {1, 1, 0, 2.5f, -2.5f, -15},
     {1, 1, 1, 2.5f, 2.5f, -15},
     {1, 0, 1, -2.5f, 2.5f, -15}},  // back wall
    {{1, 0, 0, -2.5f, -2.5f, -15},
     {1, 1, 0, 2.5f, -2.5f, -15},
     {0, 1, 1, 2.5f, -2.5f, 15},
     {0, 0, 1, -2.5f, -2.5f, 15}},  // floor
    {{1, 0, 0, -2.5f, 2.5f, -15},
     {1, 1, 0, 2.5f, 2.5f, -15},
     {0, 1, 1, 2.5f, 2.5f, 15},
     {0, 0, 1, -2.5f, 2.5f, 15}},  // roof
    {{0, 0, 0, 2.5f, -2.5f, 15},
     {0, 0, 1, 2.5f, 2.5f, 15},
     {1, 1, 1, 2.5f, 2.5f, -15},
     {1, 1, 0, 2.5f, -2.5f, -15}},  // right wall
    {{0, 0, 0, -2.5f, -2.5f, 15},
     {0, 0, 1, -2.5f, 2.5f, 15},
     {1, 1, 1, -2.5f, 2.5f, -15},
     {1, 1, 0, -2.5f, -2.5f, -15}},  // left wall
};

constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Up, [] { state.cameraZ += 0.2f; }},
    {platform::vk::Down, [] { state.cameraZ -= 0.2f; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int TextureSide(int size, int maxSize) {
    if (size > maxSize) return maxSize;
    // log2 of a side below one has no nearest power of two worth having.
    if (size <= 1) return 1;
    return 1 << int(std::floor(std::log2(double(size)) + 0.5));
}

bool InitFogExtension() {
    if (!lessons::IsExtensionSupported("GL_EXT_fog_coord")) return false;
    state.fogCoord =
        reinterpret_cast<FogCoordFunction>(platform::GetGlProcAddress("glFogCoordfEXT"));
    return state.fogCoord != nullptr;
}

bool LoadPictureTexture(const std::string& path, GLuint& name) {
    // Addresses are passed on unchanged; the image layer reads only files.
    platform::Image picture;
    if (!platform::LoadImageFile(path, picture)) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize < 1) maxSize = 64;  // the least any driver must take
    const int width = TextureSide(picture.Width(), maxSize);
    const int height = TextureSide(picture.Height(), maxSize);
    // The decoded rows are bottom-up already, as GL wants them: BGR to RGBA, opaque.
    const int w0 = picture.Width(), h0 = picture.Height();
    std::vector<unsigned char> rgba(size_t(w0) * h0 * 4);
    for (int row = 0; row < h0; ++row) {
        const unsigned char* src = picture.Pixels() + size_t(row) * picture.Pitch();
        unsigned char* dst = rgba.data() + size_t(row) * w0 * 4;
        for (int x = 0; x < w0; ++x) {
            dst[4 * x + 0] = src[3 * x + 2];
            dst[4 * x + 1] = src[3 * x + 1];
            dst[4 * x + 2] = src[3 * x + 0];
            dst[4 * x + 3] = 255;
        }
    }
    std::vector<unsigned char> scaled(size_t(width) * height * 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (gluScaleImage(GL_RGBA, w0, h0, GL_UNSIGNED_BYTE, rgba.data(), width, height,
                      GL_UNSIGNED_BYTE, scaled.data()) != 0)
        return false;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scaled.data());
    return true;
}

int Init() {
    lessons::ClaimLessonId("41");
    lessons::FindDataDirectory();
    // A full-screen toggle runs init again without kill: keep one texture.
    if (state.wallTexture) glDeleteTextures(1, &state.wallTexture);
    state.wallTexture = 0;
    if (!InitFogExtension() || !LoadPictureTexture("data/wall_41.bmp", state.wallTexture)) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    const GLfloat fogColour[] = {0.6f, 0.3f, 0.0f, 1.0f};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FOG_COORDINATE_EXT);
    state.cameraZ = kNearestCameraZ;
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (state.cameraZ > kFarthestCameraZ)
        state.cameraZ = kFarthestCameraZ;
    else if (state.cameraZ < kNearestCameraZ)
        state.cameraZ = kNearestCameraZ;
    glTranslatef(0, 0, state.cameraZ);
    for (const auto& quad : kCorridor) {
        glBegin(GL_QUADS);
        for (const Corner& c : quad) {
            state.fogCoord(c.fog);
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Kill() {
    if (state.wallTexture) glDeleteTextures(1, &state.wallTexture);
    state.wallTexture = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"cameraZ", &state.cameraZ, Number, -40, 0, "the camera's distance in the fog (Up, Down)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson41
