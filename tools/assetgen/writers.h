// Writers for the binary data files the lessons read, shared by the data
// generator and by the tests that make their own fixture files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A colour with channels from 0 to 1 (alpha 1 is opaque).
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// A picture in memory: top-down rows, 3 (RGB) or 4 (RGBA) bytes per pixel,
// no padding. Writers turn it into each format's own row order.
struct Picture {
    int width = 0, height = 0, channels = 3;
    std::vector<uint8_t> pixels;

    Picture() = default;
    Picture(int w, int h, int channelCount = 3)
        : width(w), height(h), channels(channelCount), pixels(size_t(w) * h * channelCount, 0) {}
    uint8_t* At(int x, int y) { return pixels.data() + (size_t(y) * width + x) * channels; }
    const uint8_t* At(int x, int y) const {
        return pixels.data() + (size_t(y) * width + x) * channels;
    }
    void Set(int x, int y, const Colour& c);  // clamps to 0..1
    Colour Get(int x, int y) const;
    void SetBytes(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

// Each writer makes the parent directories and returns false when the file
// cannot be written.
bool WriteBmp24(const std::string& path, const Picture& picture);  // bottom-up, padded rows
bool WriteJpeg(const std::string& path, const Picture& picture, int quality = 92);
bool WritePng(const std::string& path, const Picture& picture);
enum class TgaKind { Uncompressed = 2, RunLength = 10 };
// bits 24 or 32 (alpha from the picture, 255 when it has none); bottom-left origin.
bool WriteTga(const std::string& path, const Picture& picture, TgaKind kind, int bits);
// 8- or 16-bit PCM; 8-bit samples are taken from the high byte.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              int channels = 1, int bitsPerSample = 16);
bool WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteText(const std::string& path, const std::string& text);

// A four-component JPEG of the picture's colours as print tools write them:
// plain CMYK, Adobe's inverted CMYK, or Adobe's YCCK (inverted as well).
enum class CmykKind { Plain, AdobeInverted, AdobeYcck };
std::vector<uint8_t> EncodeCmykJpeg(const Picture& picture, CmykKind kind, int quality = 95);

// Encodings without a file, for tests that build odd files by hand.
std::vector<uint8_t> EncodeBmp24(const Picture& picture);
std::vector<uint8_t> EncodeTga(const Picture& picture, TgaKind kind, int bits);
// Run-length packets of one row-major pixel stream (pixels of bytesPerPixel bytes).
std::vector<uint8_t> EncodeTgaPackets(const uint8_t* pixels, size_t count, int bytesPerPixel);

bool MakeParentDirectories(const std::string& path);

}  // namespace assetgen
