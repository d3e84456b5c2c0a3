// The shared image loaders: BMP and JPEG files decoded into 24-bit texture
// bitmaps, mipmapped textures, lists of textures, image and mask pairs, and
// a small reader for plain 24-bit BMP files.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/image.h"

namespace images {

// A decoded picture in the texture layout: 24 bits, bottom-up rows, BGR,
// rows padded to 4 bytes. Owned by whoever holds the pointer.
using TextureBitmap = std::unique_ptr<platform::Image>;

// What a bitmap query reports.
struct BitmapInfo {
    int32_t width = 0, height = 0;
    int32_t widthBytes = 0;  // row length, a multiple of 4
    uint16_t planes = 0, bitsPixel = 0;
    const void* bits = nullptr;
};
// False when there is no bitmap to describe.
bool QueryBitmap(const platform::Image* bitmap, BitmapInfo& info);

// None (with a "No File:" message) when the file does not exist or cannot be decoded.
TextureBitmap LoadMyBitmap(const std::string& path);
// The same without any message, for a caller that says itself what failed.
TextureBitmap ReadBitmapFile(const std::string& path);
TextureBitmap MakeTextureBitmap(const platform::Image* image);
// A new mipmapped texture, left bound.
GLuint BuildMipmappedTexture(int width, int height, GLenum format, const void* pixels);
// 0 when the file is missing, 0xFFFFFFFF when its bitmap cannot be queried.
GLuint LoadImageTexture(const std::string& path);

constexpr int kMaxImageTextures = 20;
extern GLuint imageTextures[kMaxImageTextures];
extern int imageTextureCount;
// Loads the paths up to the first empty one (or the end of the list) into
// imageTextures, skipping files that are missing; at most 20 textures.
int LoadGLTexturesImages(const std::vector<std::string>& paths);
void DeleteImageTextures();

// Pair entries: image texture name in the low 16 bits, mask name in the
// high 16 bits, 0xFFFF there for no mask.
constexpr int kMaxImageMaskPairs = 20;
extern uint32_t imageMaskPairs[kMaxImageMaskPairs];
extern int imageMaskPairCount;
int LoadGLTexturesImageMask(const std::string& path, bool withMask);
void ReplaceColor(platform::Image& image, platform::PackedColour from, platform::PackedColour to);
void BuildMaskImage(platform::Image& mask, const platform::Image& source, int width, int height,
                    platform::PackedColour key, int bits);

// Uncompressed 24-bit BMP as plain bytes: R, G, B per pixel, rows bottom-up
// as stored, no padding.
struct Bmp24Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> data;
};
int LoadBmp24(const std::string& path, Bmp24Image& image);
// The same from an open file (name is used in the messages).
int LoadBmp24(std::FILE* file, const std::string& name, Bmp24Image& image);

}  // namespace images
