// Truevision TGA pictures of the kinds the lessons ship: uncompressed
// (type 2) and run-length encoded (type 10) true colour, 24 or 32 bits.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace images {

struct TgaImage {
    std::unique_ptr<uint8_t[]> imageData;  // R, G, B (, A) per pixel, rows in file order
    uint32_t bpp = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t texture = 0;  // set by the caller
    uint32_t format = 0;   // GL_RGB or GL_RGBA
};

// Largest pixel buffer a TGA file may ask for.
constexpr uint64_t kMaxTgaBytes = uint64_t(256) << 20;

// What a read accepts, and whether a refusal is told to the user (one
// message) or only returned.
struct TgaRules {
    bool runLength = true;  // type 10 as well as type 2
    bool messages = true;
};

// True when the record was filled; after a failure (one message shown)
// imageData is null.
bool LoadTga(TgaImage& image, const std::string& path);
bool LoadTga(TgaImage& image, std::FILE* file);  // reads from an open file, closes nothing
bool LoadTga(TgaImage& image, const std::string& path, const TgaRules& rules);
bool LoadTga(TgaImage& image, std::FILE* file, const TgaRules& rules);

}  // namespace images
