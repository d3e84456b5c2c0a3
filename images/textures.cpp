/*
 * Loads pictures from files and turns them into mipmapped GL textures or plain pixel data. Most
 * paths run the same way: FileMatches tests the path, DecodeFile decodes it, a TextureBitmap holds
 * the pixels, and BuildMipmappedTexture uploads them. The texture functions need a current GL
 * context. Two global tables keep results for the lessons: imageTextures, refilled from its start
 * by each LoadGLTexturesImages call that finds files, and imageMaskPairs, to which
 * LoadGLTexturesImageMask appends. LoadBmp24 stands apart, reading 24-bit BMP files by itself
 * without GL.
 */
#include "images/textures.h"

#include <GL/glu.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace images {

using platform::Image;
using platform::MessageIcon;
using platform::ShowMessage;

// Only the first imageTextureCount names are valid.
GLuint imageTextures[kMaxImageTextures];
int imageTextureCount = 0;
// Each entry packs two texture names, the mask in the high 16 bits and the picture in the low 16.
// Picture 5 with mask 6 is 0x00060005; picture 5 without a mask is 0xFFFF0005.
uint32_t imageMaskPairs[kMaxImageMaskPairs];
int imageMaskPairCount = 0;

namespace {

constexpr const char* kListCaption = "LoadGLTexturesImages\n";

// The find-first test: does anything answer to this path?
// A FIFO, device or socket counts as missing (opening one could block); a
// folder is found, and its decode then says what it is.
bool FileMatches(const std::string& path) {
    if (path.empty()) return false;
    const std::string resolved = platform::ResolvePath(path);
    if (platform::FindFiles(resolved).empty()) return false;
    // A path with a wildcard passes on any match, while a plain path must also name a regular file
    // or a folder.
    return path.find_first_of("*?") != std::string::npos || platform::IsRegularFile(resolved) ||
           platform::IsDirectoryPath(resolved);
}

void ReportNoFile(const std::string& path) {
    std::string directory = platform::TruncateUtf8(platform::CurrentDirectory(), 260);
    ShowMessage("LoadMyBitmap\nNo File exist:\n" + path + "\nin Directory:\n" + directory,
                "No File:", MessageIcon::Information);
}

// Decodes an existing file; a file that cannot be decoded has been reported
// by the decoder and counts as missing.
bool DecodeFile(const std::string& path, Image& image) {
    return platform::LoadImageFile(platform::ResolvePath(path), image);
}

}  // namespace

bool QueryBitmap(const Image* bitmap, BitmapInfo& info) {
    // Cleared first, so a false return leaves no sizes from an earlier bitmap behind.
    info = BitmapInfo{};
    if (!bitmap || bitmap->IsNull()) return false;
    info.width = bitmap->Width();
    info.height = bitmap->Height();
    info.widthBytes = bitmap->Pitch();
    info.planes = 1;
    info.bitsPixel = static_cast<uint16_t>(bitmap->Bits());
    // This is the pixel pointer the bitmap gives out, so the bitmap has to be kept while info.bits
    // is in use.
    info.bits = bitmap->Pixels();
    return true;
}

TextureBitmap LoadMyBitmap(const std::string& path) {
    if (!FileMatches(path)) {
        ReportNoFile(path);
        return nullptr;
    }
    // The decoded picture is already in the texture layout: it becomes the
    // bitmap itself, without a second copy.
    auto bitmap = std::make_unique<Image>();
    if (!DecodeFile(path, *bitmap)) return nullptr;
    return bitmap;
}

// Unlike LoadMyBitmap this shows no message of its own; an empty path and a failed read both give
// null.
TextureBitmap ReadBitmapFile(const std::string& path) {
    auto bitmap = std::make_unique<Image>();
    if (path.empty() || !platform::ReadImageFile(platform::ResolvePath(path), *bitmap))
        return nullptr;
    return bitmap;
}

TextureBitmap MakeTextureBitmap(const Image* image) {
    if (!image || image->IsNull()) return nullptr;
    // Decoded pictures are already 24-bit bottom-up BGR, so one copy gives
    // the caller a bitmap of its own.
    auto bitmap = std::make_unique<Image>();
    if (!bitmap->CreateForWriting(image->Width(), image->Height(), image->SourceBits()))
        return nullptr;
    platform::CopyPixels(*image, 0, 0, *bitmap, 0, 0, image->Width(), image->Height());
    return bitmap;
}

// Returns a new texture name that the caller has to delete, and leaves that texture bound. Rows
// must be padded to 4 bytes.
GLuint BuildMipmappedTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // Matches the padded rows: a row of 3 BGR pixels has 9 bytes but takes 12, and an alignment of
    // 1 would skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // The 3 asks for three colour components. GLU scales sizes that are not powers of two, so
    // other sizes are accepted too.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, format, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// Has two failure values: 0 when the file is missing or cannot be decoded, and 0xFFFFFFFF when the
// decoded bitmap cannot be queried. The bitmap is freed on return, after GL has taken its own
// copy.
GLuint LoadImageTexture(const std::string& path) {
    TextureBitmap bitmap = LoadMyBitmap(path);
    if (!bitmap) return 0;
    BitmapInfo info;
    if (!QueryBitmap(bitmap.get(), info)) {
        ShowMessage("HBITMAP failed:\n" + path + "\n", kListCaption, MessageIcon::None);
        return 0xFFFFFFFFu;
    }
    return BuildMipmappedTexture(info.width, info.height, GL_BGR, info.bits);
}

// Loads paths up to the first empty one and returns how many textures were made. A file that fails
// is skipped and leaves no gap: if the second of three is missing, the third lands in slot 1, so
// slots need not match path positions.
int LoadGLTexturesImages(const std::vector<std::string>& paths) {
    imageTextureCount = 0;
    if (paths.empty() || paths[0].empty()) return 0;
    for (size_t i = 0; i < paths.size() && !paths[i].empty(); ++i) {
        const std::string& path = paths[i];
        const std::string index = "i = " + std::to_string(i) + "\n";
        if (!FileMatches(path)) {
            ShowMessage("No file exists:\n" + path + "\n" + index, kListCaption, MessageIcon::None);
            continue;
        }
        Image decoded;
        if (!DecodeFile(path, decoded)) continue;
        TextureBitmap bitmap = MakeTextureBitmap(&decoded);
        BitmapInfo info;
        if (!QueryBitmap(bitmap.get(), info)) {
            ShowMessage("HBITMAP failed:\n" + path + "\n" + index, kListCaption, MessageIcon::None);
            continue;
        }
        // Tested before the texture is built, so none is created without a slot to keep its name.
        if (imageTextureCount >= kMaxImageTextures) break;
        GLuint name = BuildMipmappedTexture(info.width, info.height, GL_BGR, info.bits);
        imageTextures[imageTextureCount++] = name;
        glBindTexture(GL_TEXTURE_2D, name);
        if (i >= kMaxImageTextures - 1) break;
    }
    return imageTextureCount;
}

void DeleteImageTextures() {
    if (imageTextureCount > 0) glDeleteTextures(imageTextureCount, imageTextures);
    // With the count at zero a second call deletes nothing.
    imageTextureCount = 0;
}

// Both colours are passed by value, so overwriting the pixel that a colour was read from does not
// affect the rest of the loop.
void ReplaceColor(Image& image, platform::PackedColour from, platform::PackedColour to) {
    if (from == to) return;
    for (int x = 0; x < image.Width(); ++x)
        for (int y = 0; y < image.Height(); ++y)
            if (image.GetPixel(x, y) == from) image.SetPixel(x, y, to);
}

// Makes the mask white where the source has the key colour and black elsewhere. The source must be
// at least width by height, as it is read at the same coordinates.
void BuildMaskImage(Image& mask, const Image& source, int width, int height,
                    platform::PackedColour key, int bits) {
    if (!mask.Create(width, height, bits)) return;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            mask.SetPixel(x, y, source.GetPixel(x, y) == key ? 0xFFFFFFu : 0u);
}

// Adds a picture, with a mask if asked, to imageMaskPairs. The result is the pair's index in that
// table, or -1 when the file is missing or undecodable, or the table is full.
int LoadGLTexturesImageMask(const std::string& path, bool withMask) {
    if (!FileMatches(path)) {
        ReportNoFile(path);
        return -1;
    }
    // The table has room for twenty pairs; a twenty-first would overrun it.
    if (imageMaskPairCount >= kMaxImageMaskPairs) {
        ShowMessage("Too many image and mask pairs:\n" + path + "\n", "LoadGLTexturesImageMask\n",
                    MessageIcon::None);
        return -1;
    }
    Image image;
    if (!DecodeFile(path, image)) return -1;
    // The colour at (1, 1) is taken as the background and turned black before the picture is
    // uploaded.
    if (withMask) ReplaceColor(image, image.GetPixel(1, 1), 0);

    TextureBitmap bitmap = MakeTextureBitmap(&image);
    if (!bitmap) return -1;
    const int index = imageMaskPairCount;
    GLuint imageName =
        BuildMipmappedTexture(bitmap->Width(), bitmap->Height(), GL_BGR, bitmap->Pixels());
    imageMaskPairs[index] = 0xFFFF0000u | (imageName & 0xFFFFu);
    if (withMask) {
        Image mask;
        // The key is read after the replacement: if (0, 0) had the same colour as (1, 1), it is
        // now 0, and the mask is white over the background and over anything else that is black.
        BuildMaskImage(mask, image, image.Width(), image.Height(), image.GetPixel(0, 0),
                       image.SourceBits());
        TextureBitmap maskBitmap = MakeTextureBitmap(&mask);
        if (!maskBitmap) return 0;
        GLuint maskName = BuildMipmappedTexture(maskBitmap->Width(), maskBitmap->Height(), GL_BGR,
                                                maskBitmap->Pixels());
        imageMaskPairs[index] = (maskName & 0xFFFFu) << 16 | (imageName & 0xFFFFu);
    }
    ++imageMaskPairCount;
    return index;
}

namespace {

bool ReadBytes(std::FILE* file, void* to, size_t count) {
    return std::fread(to, 1, count, file) == count;
}

// Reads a little-endian number from its highest byte down, whatever the machine's own order: the
// bytes 20 03 00 00 in hex give 0x320, which is 800.
uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

}  // namespace

int LoadBmp24(const std::string& path, Bmp24Image& image) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) {
        std::printf("File Not Found : %s\n", path.c_str());
        return 0;
    }
    // The overload for open files does not close its file, so it is closed here for success and
    // failure alike.
    int result = LoadBmp24(file, path, image);
    std::fclose(file);
    return result;
}

// Reads from the file's current position, which must be the start of the BMP. The fields add up to
// 18 + 4 + 4 + 2 + 2 + 24 = 54 header bytes, after which the pixels are read. Returns 1 on success
// and 0 on failure.
int LoadBmp24(std::FILE* file, const std::string& name, Bmp24Image& image) {
    const char* path = name.c_str();
    auto readError = [&] {
        image.data.clear();
        std::printf("Error reading image data from %s.\n", path);
        return 0;
    };
    uint8_t skip[24], field[4];
    if (!ReadBytes(file, skip, 18)) return readError();
    if (!ReadBytes(file, field, 4)) return readError();
    image.width = Le(field, 4);
    std::printf("Width of %s: %lu\n", path, static_cast<unsigned long>(image.width));
    if (!ReadBytes(file, field, 4)) return readError();
    image.height = Le(field, 4);
    std::printf("Height of %s: %lu\n", path, static_cast<unsigned long>(image.height));
    if (!ReadBytes(file, field, 2)) return readError();
    unsigned planes = Le(field, 2);
    if (planes != 1) {
        std::printf("Planes from %s is not 1: %u\n", path, planes);
        return 0;
    }
    if (!ReadBytes(file, field, 2)) return readError();
    unsigned bits = Le(field, 2);
    if (bits != 24) {
        std::printf("Bpp from %s is not 24: %u\n", path, bits);
        return 0;
    }
    if (!ReadBytes(file, skip, 24)) return readError();

    // The pixels must really be there: sane sizes, and the bytes after the
    // header, before anything is allocated for them.
    constexpr uint64_t kMaxSide = 32768, kMaxBytes = uint64_t(512) << 20;
    // Computed in 64 bits, where two sides of 32768 give 3221225472, over the limit of 536870912.
    // The sides are checked separately because far larger ones could wrap even this product.
    const uint64_t size = uint64_t(image.width) * image.height * 3;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide || size > kMaxBytes)
        return readError();
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return readError();
    long end = std::ftell(file);
    // Measures what is left after the header, then seeks back to it, since the read below has to
    // start at the first pixel.
    if (end < here || uint64_t(end - here) < size || std::fseek(file, here, SEEK_SET) != 0)
        return readError();

    image.data.resize(size);
    if (!ReadBytes(file, image.data.data(), size)) return readError();
    // The file stores blue first; swapping the outer bytes of each pixel gives RGB, so 10, 20, 30
    // becomes 30, 20, 10.
    for (size_t i = 0; i + 2 < size; i += 3) std::swap(image.data[i], image.data[i + 2]);
    return 1;
}

}  // namespace images
