// Lesson 29's image record, raw reader and blit, and the cube's angles,
// for the lesson and the tests that read them.
#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace lesson29 {

// Rows from the bottom up, bytesPerPixel bytes per pixel (R, G, B, A).
struct Image {
    int width = 0, height = 0, bytesPerPixel = 0;
    std::unique_ptr<uint8_t[]> data;
    size_t Size() const { return size_t(width) * size_t(height) * size_t(bytesPerPixel); }
    uint8_t* At(int x, int y) { return data.get() + (size_t(y) * width + x) * bytesPerPixel; }
};

// Null (after its message) when the buffer cannot be had.
std::unique_ptr<Image> MakeImage(int width, int height, int bytesPerPixel);
// Fills the image from a raw RGB file whose rows run top to bottom; returns
// the bytes taken from the file (0 when it cannot be opened, said so).
// Bytes the file lacks read as 255; opened tells a missing file from an empty one.
size_t ReadRaw(const std::string& path, Image& image, bool* opened = nullptr);
// Copies (or blends, alpha 0 to 255) a width x height rectangle; the part
// that falls outside either image is left out.
void Blit(const Image& source, Image& destination, int sourceX, int sourceY, int width, int height,
          int destinationX, int destinationY, int blend, int alpha);

struct State {
    float xAngle = 0, yAngle = 0, zAngle = 0;
    GLuint texture = 0;
};
extern State state;

}  // namespace lesson29
