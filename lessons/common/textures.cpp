/*
 * Turns decoded pictures into GL textures, which needs a current GL context. LoadLessonTextures
 * decodes a file and passes it to MakeLessonTextures, which uploads the same pixels once per
 * filter; LoadFilterSet runs that path for the three standard filters, and BindFilterTexture picks
 * one of the results. LoadBitmapTexture instead fills a single name the caller already has.
 */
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
    // Checked before names is written, so after Failed the caller's array is unchanged.
    if (!images::QueryBitmap(bitmap, info)) {
        platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)", caption,
                              platform::MessageIcon::None);
        return TextureLoad::Failed;
    }
    // Declared outside the if because info.bits may point into it until the last upload.
    std::vector<uint8_t> inverted;
    if (options.inverted) {
        const auto* bytes = static_cast<const uint8_t*>(info.bits);
        // Works on a copy, since the bitmap is only lent to this function. The copy keeps the row
        // layout, padding included; a byte of 200 becomes 55.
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
        // A filter that reads mipmaps needs the whole chain: with level 0 alone the texture would
        // be incomplete and GL would not apply it.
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
    // Lets a caller simply increment the index: 3 wraps to 0. Storing it back keeps it valid for
    // indexing kFilterNames as well.
    filterIndex %= 3;
    glBindTexture(GL_TEXTURE_2D, textures[filterIndex]);
}

int LoadBitmapTexture(const char* path, GLuint texture, GLint magFilter, GLint minFilter,
                      TextureUpload upload, const char* caption) {
    images::TextureBitmap bitmap = images::LoadMyBitmap(path);
    if (!bitmap) return 0;
    images::BitmapInfo info;
    // Pixels and both dimensions are checked before the first GL call, so a refusal leaves the
    // named texture untouched.
    if (!images::QueryBitmap(bitmap.get(), info) || !info.bits || info.width <= 0 ||
        info.height <= 0) {
        platform::ShowMessage("Failed GetObject(hbm,sizeof(BITMAP),&BMP)", caption,
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
        return 0;
    }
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

void DeleteLessonTextures(GLuint* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (names[i]) glDeleteTextures(1, &names[i]);
        // Zeroing the entry makes a second call on the same array do nothing.
        names[i] = 0;
    }
}

}  // namespace lessons
