// Lesson 32's game state and rules, for tests that play the shooting gallery.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "lessons/common/random_source.h"

namespace lesson32 {

constexpr int kObjectCount = 30;
constexpr int kImageCount = 10;
constexpr int kMaxLevel = 30;
constexpr int kExplosionFrames = 64;

struct GameObject {
    int spinSense = 1;  // 1: spin decreases; 2: spin increases
    bool hit = false;   // shot or escaped: shows its explosion
    int frame = 0;      // explosion frame
    int direction = 0;  // 0 left, 1 right, 2 up, 3 down
    int kind = 0;       // 0 face, 1 bucket, 2 target, 3 can, 4 vase
    float x = 0, y = 0;
    float spin = 0;
    float distance = 0;  // z, 0 to -40
};

// One picture of the game: pixels kept after the upload, RGB or RGBA.
struct GalleryImage {
    std::unique_ptr<uint8_t[]> pixels;
    uint32_t bpp = 0, width = 0, height = 0;
    GLuint texture = 0;
};

struct State {
    GameObject objects[kObjectCount];
    // The game survives leaving the lesson; init re-deals the sprites only.
    int level = 1, score = 0, kills = 0, misses = 0;
    bool gameOver = false;
    float roll = 0;  // backdrop scroll
    GalleryImage images[kImageCount];
    GLuint fontBase = 0;
    lessons::RandomSource random = lessons::DefaultRandom;
};
extern State state;

// The game's own reader: uncompressed true-colour TGA only, 24 or 32 bits,
// swapped to RGB(A) and uploaded with linear filters. False, silently, for
// anything else.
bool LoadGameTga(GalleryImage& image, const std::string& path);

void ResetObject(int i);
// The scoring of a shot that picked object `picked` (-1: nothing).
void ScoreShot(int picked);
// The nearest sprite under the mouse, or -1.
int PickObject();

}  // namespace lesson32
