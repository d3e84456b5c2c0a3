// Building blocks for procedural pictures: seeded noise, wood, bricks,
// gradients and soft shapes. Everything is a pure function of its inputs and
// seed, so the generated files are the same on every build.
#pragma once
#include <cstdint>

#include "tools/assetgen/writers.h"

namespace assetgen {

uint32_t Hash(uint32_t x);
uint32_t Hash2(int x, int y, uint32_t seed);

// A small deterministic generator (xorshift).
class Random {
  public:
    explicit Random(uint32_t seed) : state_(Hash(seed) | 1u) {}
    uint32_t Next();
    float Uniform();                  // [0, 1)
    float Range(float lo, float hi);  // [lo, hi)
    int Below(int n);                 // [0, n)

  private:
    uint32_t state_;
};

float Clamp01(float v);
float Smoothstep(float edge0, float edge1, float x);
float Mix(float a, float b, float t);
Colour Mix(const Colour& a, const Colour& b, float t);
Colour Scale(const Colour& c, float factor);  // brightness, alpha kept
Colour Rgb(int r, int g, int b);              // from 0..255

// Lattice value noise in [0, 1]; period > 0 makes it tile every period units.
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Gradient (Perlin) noise in about [-1, 1].
float PerlinNoise(float x, float y, uint32_t seed, int period = 0);
// Sums of octaves of value noise, in [0, 1].
float Fbm(float x, float y, uint32_t seed, int octaves = 4, int period = 0);

// Wood: rings around a centre line along y, bent by noise; 0 between rings,
// 1 on the dark late-wood of a ring.
float WoodGrain(float x, float y, uint32_t seed, float ringsPerUnit = 6.0f, float warp = 0.6f);

// Where a point falls in a running-bond brick wall.
struct BrickSample {
    bool mortar = false;
    int row = 0, column = 0;  // brick indices
    float u = 0, v = 0;       // position inside the brick, 0..1
    float edge = 0;           // distance to the nearest mortar, in brick-height units
};
BrickSample Bricks(float x, float y, float brickWidth, float brickHeight, float mortarWidth);

// 1 at the centre falling smoothly to 0 at radius (an ellipse with rx, ry).
float SoftBlob(float x, float y, float cx, float cy, float rx, float ry);
// Coverage of an ellipse with a soft edge of the given width (anti-aliasing).
float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float softness = 1.0f);
// Linear gradient from a (t = 0) to b (t = 1) along the line p0 -> p1.
Colour LinearGradient(float x, float y, float x0, float y0, float x1, float y1, const Colour& a,
                      const Colour& b);
Colour RadialGradient(float x, float y, float cx, float cy, float radius, const Colour& inner,
                      const Colour& outer);

// Paints colour over the picture pixel with the given coverage (0..1).
void Blend(Picture& picture, int x, int y, const Colour& colour, float coverage);

}  // namespace assetgen
