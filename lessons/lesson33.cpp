// Lesson 33: textures from TGA files of both kinds the reader knows, one
// stored plainly and one run-length encoded. Twenty squares of each wheel
// around the screen, one set turning about x, the other about y.
#include "lessons/lesson33.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"

namespace lesson33 {

State state;

namespace {

constexpr const char* kFiles[2] = {"Data/Uncompressed.tga", "Data/Compressed.tga"};

// Level 0 with 3 components; the source format follows the file's depth,
// so a 32-bit file is read pixel by pixel as it was stored.
void Upload(images::TgaImage& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    image.texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, GLsizei(image.width), GLsizei(image.height), 0,
                 image.bpp == 32 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.imageData.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    image.imageData.reset();
}

void DeleteTextures() {
    for (images::TgaImage& image : state.images) {
        GLuint name = image.texture;
        if (name) glDeleteTextures(1, &name);
        image.texture = 0;
    }
}

struct Corner {
    float s, t, x, y;
};
void Square(GLuint texture, const Corner (&corners)[4]) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (const Corner& c : corners) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, 0);
    }
    glEnd();
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("33");
    lessons::FindDataDirectory();
    DeleteTextures();  // a full-screen toggle runs init again without kill
    for (int i = 0; i < 2; ++i)
        if (!images::LoadTga(state.images[i], kFiles[i])) {
            DeleteTextures();
            return 0;
        }
    for (images::TgaImage& image : state.images) Upload(image);
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    return 1;
}

int Draw() {
    static constexpr Corner kFirst[4] = {
        {0, 1, -1, 1}, {1, 1, 1, 1}, {1, 0, 1, -1}, {0, 0, -1, -1}};
    static constexpr Corner kSecond[4] = {
        {0, 0, -1, 1}, {1, 0, 1, 1}, {1, 1, 1, -1}, {0, 1, -1, -1}};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -10);
    state.spinAngle += 0.05f;
    for (int i = 0; i < 20; ++i) {
        glPushMatrix();
        glRotatef(float(i) * 18 + state.spinAngle, 1, 0, 0);
        glTranslatef(-2, 2, 0);
        Square(state.images[0].texture, kFirst);
        glPopMatrix();

        glPushMatrix();
        glTranslatef(2, 0, 0);
        glRotatef(float(i) * 36 + state.spinAngle, 0, 1, 0);
        glTranslatef(1, 0, 0);
        Square(state.images[1].texture, kSecond);
        glPopMatrix();
    }
    return 1;
}

void Kill() {
    DeleteTextures();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"spinAngle", &state.spinAngle, Number, 0, 360, "the images' turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson33
