/*
 * Decodes a TGA picture into rows of R, G, B (and A) bytes. The LoadTga overloads lead to the one
 * that takes an open file and rules; it matches the first 12 bytes against two signatures and
 * picks the plain or the run-length reader. Both readers let ReadInfo check the size and allocate
 * the buffer before they touch pixel data. Refusals go through Fail, which drops the buffer and
 * consults the shared rules, so the rules must be stored before the first step that can fail.
 */
#include "images/tga.h"

#include <GL/gl.h>

#include <cstring>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace images {

namespace {

// All 12 bytes are compared, so a file of the right type with any other byte different is refused
// too.
constexpr uint8_t kUncompressedSignature[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kCompressedSignature[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The rules of the read in progress (one read at a time, on the GUI thread).
TgaRules rules;

// Returns false in every case, so a reader can refuse with a single return statement. Width,
// height and depth keep whatever was read before the failure; only the pixels are dropped.
bool Fail(TgaImage& image, const char* text, const char* caption = "ERROR") {
    image.imageData.reset();
    if (rules.messages) platform::ShowMessage(text, caption, platform::MessageIcon::None);
    return false;
}

bool Read(std::FILE* file, void* to, size_t count) {
    return std::fread(to, 1, count, file) == count;
}

// The part both readers share: size, depth and the pixel buffer.
bool ReadInfo(TgaImage& image, std::FILE* file, uint32_t& bytesPerPixel, uint64_t& size,
              bool runLength) {
    // Sizes are stored low byte first: 128 followed by 2 gives 128 + 256 * 2 = 640. The sixth byte
    // is read to reach the pixel data but is not examined.
    uint8_t header[6];
    if (!Read(file, header, sizeof header)) return Fail(image, "Could not read info header");
    image.width = header[0] + 256u * header[1];
    image.height = header[2] + 256u * header[3];
    image.bpp = header[4];
    bytesPerPixel = image.bpp / 8;
    // 64-bit arithmetic cannot overflow here; pictures that would need an
    // absurd amount of memory are refused like any other bad header.
    size = uint64_t(bytesPerPixel) * image.width * image.height;
    // The limit itself is allowed: 8192 x 8192 at 32 bits needs exactly 256 MiB and passes.
    if (image.width == 0 || image.height == 0 || (image.bpp != 24 && image.bpp != 32) ||
        size > kMaxTgaBytes)
        return Fail(image, "Invalid texture information");
    image.format = image.bpp == 24 ? GL_RGB : GL_RGBA;
    // Unpacked pixels must all be in the file: a short file is refused
    // before its declared size is allocated.
    const long fileSize = platform::FileSize(file);
    const long at = std::ftell(file);
    // Run-length data may be shorter than the picture it unpacks to, so it skips this test and a
    // short file shows up while unpacking. The test is also skipped when the file size or position
    // is unknown (negative).
    if (!runLength && fileSize >= 0 && at >= 0 && size > uint64_t(fileSize - at))
        return Fail(image, "Could not read image data");
    image.imageData.reset(new (std::nothrow) uint8_t[size]);
    if (!image.imageData) return Fail(image, "Could not allocate memory for image");
    return true;
}

bool ReadUncompressed(TgaImage& image, std::FILE* file) {
    uint32_t bytesPerPixel = 0;
    uint64_t size = 0;
    if (!ReadInfo(image, file, bytesPerPixel, size, false)) return false;
    uint8_t* data = image.imageData.get();
    if (!Read(file, data, size)) return Fail(image, "Could not read image data");
    // The file holds B, G, R; exchanging the first and third byte gives R, G, B and leaves alpha
    // in place. The size is a multiple of the pixel length, so i + 2 stays inside the buffer.
    for (uint64_t i = 0; i < size; i += bytesPerPixel) std::swap(data[i], data[i + 2]);
    return true;
}

// Unpacks packets until the picture is full. A header below 128 is followed by header + 1 separate
// pixels (2 means three pixels); from 128 on, one pixel is repeated header - 127 times (130 means
// three copies). Only the total is counted, so a packet may run across the end of a row.
bool ReadCompressed(TgaImage& image, std::FILE* file) {
    uint32_t bytesPerPixel = 0;
    uint64_t size = 0;
    if (!ReadInfo(image, file, bytesPerPixel, size, true)) return false;
    const uint64_t pixelCount = uint64_t(image.width) * image.height;
    uint64_t produced = 0;
    uint8_t* out = image.imageData.get();
    uint8_t pixel[4];
    // Every store is guarded by produced < pixelCount, so the write position
    // never leaves the buffer.
    auto store = [&] {
        out[0] = pixel[2];
        out[1] = pixel[1];
        out[2] = pixel[0];
        if (bytesPerPixel == 4) out[3] = pixel[3];
        out += bytesPerPixel;
        ++produced;
    };
    while (produced < pixelCount) {
        uint8_t header;
        if (!Read(file, &header, 1)) return Fail(image, "Could not read RLE header");
        if (header < 128) {
            for (int i = 0; i <= header; ++i) {
                if (!Read(file, pixel, bytesPerPixel))
                    return Fail(image, "Could not read image data");
                if (produced == pixelCount) return Fail(image, "Too many pixels read");
                store();
            }
        } else {
            if (!Read(file, pixel, bytesPerPixel)) return Fail(image, "Could not read from file");
            for (int i = 0; i < header - 127; ++i) {
                // A run longer than the space left refuses the whole picture instead of being cut
                // short.
                if (produced == pixelCount) return Fail(image, "Too many pixels read");
                store();
            }
        }
    }
    return true;
}

}  // namespace

bool LoadTga(TgaImage& image, std::FILE* file, const TgaRules& readRules) {
    rules = readRules;
    image.imageData.reset();
    uint8_t signature[12];
    if (!Read(file, signature, sizeof signature)) return Fail(image, "Could not read file header");
    if (std::memcmp(signature, kUncompressedSignature, 12) == 0)
        return ReadUncompressed(image, file);
    // With run-length reading switched off, a type 10 file falls through to the same refusal as an
    // unknown one.
    if (rules.runLength && std::memcmp(signature, kCompressedSignature, 12) == 0)
        return ReadCompressed(image, file);
    return Fail(image, "TGA file be type 2 or type 10 ", "Invalid Image");
}

bool LoadTga(TgaImage& image, std::FILE* file) {
    return LoadTga(image, file, TgaRules{});
}

bool LoadTga(TgaImage& image, const std::string& path, const TgaRules& readRules) {
    // Stored here as well as in the overload called below, because a failure to open the file is
    // reported before that overload runs.
    rules = readRules;
    image.imageData.reset();
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return Fail(image, "Could not open texture file");
    bool loaded = LoadTga(image, file, readRules);
    std::fclose(file);
    return loaded;
}

bool LoadTga(TgaImage& image, const std::string& path) {
    return LoadTga(image, path, TgaRules{});
}

}  // namespace images
