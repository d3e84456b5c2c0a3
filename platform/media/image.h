// Decoded pictures in the one layout the texture loaders hand to GL: 24 bits
// per pixel, rows bottom-up, blue-green-red, each row padded to 4 bytes.
// Pixel access and copies use top-down y, as a drawing context does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A colour packed as red | green << 8 | blue << 16.
using PackedColour = uint32_t;
constexpr PackedColour PackColour(uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

class Image {
  public:
    // A black picture; false (and an empty image) for sizes out of range.
    bool Create(int width, int height, int sourceBits = 24);
    // The same without clearing the pixels (only the row padding is zeroed),
    // for a decoder that writes every pixel.
    bool CreateForWriting(int width, int height, int sourceBits);
    void Destroy();
    bool IsNull() const { return !pixels_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitch_; }  // bytes per row, a multiple of 4
    int Bits() const { return 24; }
    // The depth the decoder gave the picture (8 for palettes, 24, 32 ...).
    int SourceBits() const { return sourceBits_; }
    uint8_t* Pixels() { return pixels_.get(); }
    const uint8_t* Pixels() const { return pixels_.get(); }
    size_t SizeBytes() const { return size_t(pitch_) * size_t(height_); }

    // (x, y) from the top-left corner; outside the picture reads 0 and writes nothing.
    PackedColour GetPixel(int x, int y) const;
    void SetPixel(int x, int y, PackedColour colour);

  private:
    int width_ = 0, height_ = 0, pitch_ = 0, sourceBits_ = 0;
    // Decoded pictures keep the decoder's own buffer, turned in place.
    std::shared_ptr<uint8_t> pixels_;
    friend bool AdoptPixels(Image& image, int width, int height, int pitch, int sourceBits,
                            std::shared_ptr<uint8_t> pixels);
};

// Largest side and pixel count a decoded picture may have.
constexpr int kMaxImageSide = 8192;
constexpr int64_t kMaxImagePixels = int64_t(8192) * 8192;

// Decodes a BMP (any common depth), JPEG (RGB, grey or CMYK) or PNG held in
// memory. False with a short reason when the bytes are not such a picture,
// are too large, or are a JPEG cut off before its end.
bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* reason = nullptr);

// Reads and decodes a file (the path resolved without regard to case); false
// with a short reason, and no message, when it cannot.
bool ReadImageFile(const std::string& path, Image& out, std::string* reason = nullptr);

// The same, but a file that cannot be read or decoded is reported in a
// message box naming it (the path resolved without regard to case). A file
// that cannot be read or decoded is reported in a message box naming it,
// and false comes back as for a missing file.
bool LoadImageFile(const std::string& path, Image& out);

// Copies width x height pixels from (sx, sy) of source to (dx, dy) of target,
// clipped to both pictures.
void CopyPixels(const Image& source, int sx, int sy, Image& target, int dx, int dy, int width,
                int height);

}  // namespace platform
