#include "lessons/common/textures.h"

#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "images/textures.h"
#include "platform/ui/message_box.h"

namespace lessons {

TextureLoad LoadLessonTextures(const char* path, std::span<const TextureFilter> filters,
                               GLuint* names, const char* caption, PixelOptions options) {
    images::TextureBitmap bitmap = images::LoadMyBitmap(path);
    if (!bitmap) return TextureLoad::Missing;
    return MakeLessonTextures(bitmap.get(), filters, names, caption, options);
}

TextureLoad MakeLessonTextures(const platform::Image* bitmap,
                               std::span<const TextureFilter> filters, GLuint* names,
                               const char* caption, PixelOptions options) {
    images::BitmapInfo info;
    if (!images::QueryBitmap(bitmap, info)) {
        platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)", caption,
                              platform::MessageIcon::None);
        return TextureLoad::Failed;
    }
    std::vector<uint8_t> inverted;
    if (options.inverted) {
        const auto* bytes = static_cast<const uint8_t*>(info.bits);
        inverted.assign(bytes, bytes + size_t(info.widthBytes) * size_t(info.height));
        for (uint8_t& b : inverted) b = uint8_t(255 - b);
        info.bits = inverted.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenTextures(GLsizei(filters.size()), names);
    for (size_t i = 0; i < filters.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters[i].magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters[i].minFilter);
        if (filters[i].mipmaps)
            gluBuild2DMipmaps(GL_TEXTURE_2D, options.internalFormat, info.width, info.height,
                              GL_BGR, GL_UNSIGNED_BYTE, info.bits);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, options.internalFormat, info.width, info.height, 0,
                         GL_BGR, GL_UNSIGNED_BYTE, info.bits);
    }
    return TextureLoad::Loaded;
}

int LoadFilterSet(const char* path, GLuint textures[3]) {
    return LoadLessonTextures(path, kFilterSet, textures) == TextureLoad::Loaded ? 1 : 0;
}

void BindFilterTexture(unsigned& filterIndex, const GLuint textures[3]) {
    filterIndex %= 3;
    glBindTexture(GL_TEXTURE_2D, textures[filterIndex]);
}

void DeleteLessonTextures(GLuint* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (names[i]) glDeleteTextures(1, &names[i]);
        names[i] = 0;
    }
}

namespace {

struct CubeVertex {
    float s, t, x, y, z;
};
struct CubeFace {
    float nx, ny, nz;
    CubeVertex corners[4];
};
constexpr CubeFace kCube[] = {
    {0, 0, 1, {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}}},  // front
    {0,
     0,
     -1,
     {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}}},       // back
    {0, 1, 0, {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}}},  // top
    {0,
     -1,
     0,
     {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}}},       // bottom
    {1, 0, 0, {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},  // right
    {-1,
     0,
     0,
     {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}}},  // left
};

}  // namespace

void DrawTexturedCube(bool withNormals) {
    constexpr CubeSide kAll[] = {CubeSide::Front,  CubeSide::Back,  CubeSide::Top,
                                 CubeSide::Bottom, CubeSide::Right, CubeSide::Left};
    DrawTexturedCubeSides(kAll, withNormals ? 1.0f : 0.0f);
}

void DrawTexturedCubeSides(std::span<const CubeSide> sides, float normalLength) {
    glBegin(GL_QUADS);
    for (CubeSide side : sides) {
        const CubeFace& face = kCube[static_cast<int>(side)];
        if (normalLength != 0.0f)
            glNormal3f(face.nx * normalLength, face.ny * normalLength, face.nz * normalLength);
        for (const CubeVertex& v : face.corners) {
            glTexCoord2f(v.s, v.t);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
}

}  // namespace lessons

namespace lessons {

void SetUpCubeLight(float grey) {
    const GLfloat ambient[] = {grey, grey, grey, 1.0f};
    const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[] = {0.0f, 0.0f, 2.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glEnable(GL_LIGHT1);
}

void SetCapability(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

}  // namespace lessons
