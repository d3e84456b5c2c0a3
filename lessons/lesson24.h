// Lesson 24's scroll state, its font image reader and the extension list
// split, for the lesson and the tests that read them.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lesson24 {

struct State {
    int scroll = 0;            // pixels the list is moved up
    int largestExtension = 0;  // the highest extension number printed so far
    GLuint fontTexture = 0, fontBase = 0;
};
extern State state;

// The font picture: uncompressed true-colour TGA only, pixels turned to RGB (A).
struct FontImage {
    std::vector<uint8_t> pixels;
    unsigned bpp = 0, width = 0, height = 0;
};
// True when the picture was read whole; shows no message.
bool ReadFontImage(const std::string& path, FontImage& image);

// The names of a driver's blank-separated extension list, in order.
std::vector<std::string_view> ExtensionNames(std::string_view list);

// Where the list's rows are drawn: extension n (from 1) at this y, in
// pixels from the top of the view.
inline int ExtensionRowY(int n, int scroll) {
    return 32 * n - scroll + 129;
}

}  // namespace lesson24
