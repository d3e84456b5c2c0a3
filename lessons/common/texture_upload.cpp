/*
 * Loads one bitmap file and uploads it into a texture name the caller supplies. The picture is
 * checked before any GL call is made, so a failed load leaves the texture and the binding as they
 * were. A successful one leaves the texture bound.
 */
#include "lessons/common/texture_upload.h"

#include <GL/glu.h>

#include "images/textures.h"
#include "platform/ui/message_box.h"

namespace lessons {

int LoadBitmapTexture(const char* path, GLuint texture, GLint magFilter, GLint minFilter,
                      TextureUpload upload, const char* caption) {
    images::TextureBitmap bitmap = images::LoadMyBitmap(path);
    if (!bitmap) return 0;
    images::BitmapInfo info;
    if (!images::QueryBitmap(bitmap.get(), info) || !info.bits || info.width <= 0 ||
        info.height <= 0) {
        platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)", caption,
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
        return 0;
    }
    // GL now takes rows as padded to a multiple of 4 bytes: 3 BGR pixels are 9 bytes and occupy
    // 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    if (upload == TextureUpload::Mipmaps)
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, info.width, info.height, GL_BGR, GL_UNSIGNED_BYTE,
                          info.bits);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, 3, info.width, info.height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                     info.bits);
    return 1;
}

}  // namespace lessons
