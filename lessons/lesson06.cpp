// Lesson 06: texture mapping. A picture is loaded from a file, made into a
// texture and pasted on every face of a cube that spins about three axes;
// each corner of a face gets the matching corner of the picture.
#include "lessons/lesson06.h"

#include <GL/gl.h>

#include "images/textures.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/ui/message_box.h"

namespace lesson06 {

State state;

int Init() {
    lessons::ClaimLessonId("06");
    lessons::FindDataDirectory();
    // A missing picture leaves the cube untextured (the loader has said so);
    // a broken bitmap stops the lesson.
    const images::TextureBitmap picture = images::LoadMyBitmap("Data/Tavo.bmp");
    if (picture) {
        images::BitmapInfo info;
        if (!images::QueryBitmap(picture.get(), info)) {
            platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)",
                                  "LoadGLTextures_12\n", platform::MessageIcon::None);
            return 0;
        }
        // The picture becomes a texture: a name, linear filtering when it is
        // drawn smaller or larger than it is, and its rows (blue, green, red,
        // each row padded to 4 bytes) as level 0.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenTextures(1, &state.texture);
        glBindTexture(GL_TEXTURE_2D, state.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, info.width, info.height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                     info.bits);
    }
    glEnable(GL_TEXTURE_2D);
    return lessons::StandardSceneState();
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(state.zAngle, 0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    // Each corner of a face takes the matching corner of the picture
    // (texture coordinates from 0 to 1), given before its vertex.
    glBegin(GL_QUADS);
    // front
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    // back
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    // top
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, -1.0f);
    // bottom
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    // right
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, -1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    // left
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, -1.0f);
    glEnd();
    // This lesson turns on every frame, playing or not.
    state.xAngle += 0.3f;
    state.yAngle += 0.2f;
    state.zAngle += 0.4f;
    return 1;
}

void Kill() {
    lessons::DeleteLessonTextures(&state.texture, 1);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xAngle", &state.xAngle, Number, 0, 360, "the cube's turn about x, degrees"},
    {"yAngle", &state.yAngle, Number, 0, 360, "the cube's turn about y, degrees"},
    {"zAngle", &state.zAngle, Number, 0, 360, "the cube's turn about z, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson06
