/*
 * Computes noise, patterns, gradients and soft shapes point by point from coordinates and a seed.
 * Integer hashing supplies the pseudo-random values at whole-number grid points, the noise
 * functions interpolate between those, and Fbm and WoodGrain layer the noise. Only Random carries
 * state from call to call, so its results depend on the order of calls, while a pixel computed
 * from the other functions does not depend on which pixels came before. Blend is the step that
 * writes a result into a picture.
 */
#include "tools/assetgen/procedural.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Each step can be undone, since the multipliers are odd, so different inputs never collide. Zero
// maps to zero.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// y is hashed with the seed before x is mixed in, so swapping x and y gives a different value.
uint32_t Hash2(int x, int y, uint32_t seed) {
    return Hash(uint32_t(x) * 0x9E3779B1u ^ Hash(uint32_t(y) * 0x85EBCA77u ^ seed));
}

// Zero would repeat forever here; the constructor sets the lowest bit to rule it out, and these
// steps never turn a non-zero state into zero.
uint32_t Random::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Random::Uniform() {
    // A float holds 24 bits exactly, so the largest result stays just below 1; dividing all 32
    // bits could round up to 1.
    return float(Next() >> 8) / float(1u << 24);
}
float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Uniform();
}
int Random::Below(int n) {
    // For n of zero or less no number is drawn, so the sequence does not advance.
    return n <= 0 ? 0 : int(Next() % uint32_t(n));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Smoothstep(float edge0, float edge1, float x) {
    // The edges must differ, or this divides by zero. With edges 0 and 1, x = 0.25 gives 0.15625.
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

Colour Mix(const Colour& a, const Colour& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

Colour Scale(const Colour& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Colour Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

namespace {

int Wrap(int i, int period) {
    if (period <= 0) return i;
    // The remainder keeps the sign of i: -1 with period 4 leaves -1, which becomes 3.
    int m = i % period;
    return m < 0 ? m + period : m;
}

// Slope and curvature are both zero at 0 and 1, so neighbouring cells join without visible
// creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float Lattice(int x, int y, uint32_t seed) {
    return float(Hash2(x, y, seed) >> 8) / float(1u << 24);
}

float Gradient(int x, int y, uint32_t seed, float dx, float dy) {
    float angle = float(Hash2(x, y, seed) & 0xFFFF) / 65536.0f * 6.2831853f;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float ValueNoise(float x, float y, uint32_t seed, int period) {
    // floor, unlike a plain cast, also rounds negative coordinates down, which keeps the fractions
    // in 0..1. With period 4, x = 3.5 blends grid columns 3 and 0, and that closes the tile.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = Fade(x - x0), fy = Fade(y - y0);
    int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    float top = Mix(Lattice(xa, ya, seed), Lattice(xb, ya, seed), fx);
    float bottom = Mix(Lattice(xa, yb, seed), Lattice(xb, yb, seed), fx);
    return Mix(top, bottom, fy);
}

float PerlinNoise(float x, float y, uint32_t seed, int period) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float dx = x - x0, dy = y - y0;
    float fx = Fade(dx), fy = Fade(dy);
    int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    // Each corner's gradient is applied to the offset from that corner, hence dx - 1 on the right
    // and dy - 1 in the row below.
    float top = Mix(Gradient(xa, ya, seed, dx, dy), Gradient(xb, ya, seed, dx - 1, dy), fx);
    float bottom =
        Mix(Gradient(xa, yb, seed, dx, dy - 1), Gradient(xb, yb, seed, dx - 1, dy - 1), fx);
    return Mix(top, bottom, fy) * 1.41421356f;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
    float sum = 0, amplitude = 0.5f, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the frequency so that every octave repeats over the same distance,
        // and each octave has its own seed so the layers do not line up.
        sum += amplitude * ValueNoise(x * frequency, y * frequency, seed + uint32_t(i) * 1013u,
                                      period > 0 ? int(period * frequency) : 0);
        total += amplitude;
        amplitude *= 0.5f;
        frequency *= 2;
    }
    // Four octaves weigh 0.9375 together; dividing by the total restores the full range. At least
    // one octave is needed.
    return sum / total;
}

float WoodGrain(float x, float y, uint32_t seed, float ringsPerUnit, float warp) {
    // Rings are the distance from a line along y, bent by slow noise, with
    // fine streaks along the fibres.
    float bend = (Fbm(x * 1.5f, y * 0.35f, seed, 3) - 0.5f) * warp * 2;
    float d = std::fabs(x + bend) * ringsPerUnit;
    float ring = d - std::floor(d);
    // Darkness builds up from 0.55 to 0.95 of a ring and drops back to zero by its end, giving a
    // soft inner and a sharp outer side.
    float late = Smoothstep(0.55f, 0.95f, ring) * (1 - Smoothstep(0.95f, 1.0f, ring));
    float streaks = ValueNoise(x * 60.0f, y * 2.0f, seed ^ 0xA5A5u) * 0.35f;
    return Clamp01(late * 0.8f + streaks);
}

BrickSample Bricks(float x, float y, float brickWidth, float brickHeight, float mortarWidth) {
    BrickSample s;
    float row = std::floor(y / brickHeight);
    // Odd rows move by half a brick. The test is for non-zero because -1 % 2 is -1 in C++.
    float shifted = x + (int(row) % 2 != 0 ? brickWidth * 0.5f : 0.0f);
    float column = std::floor(shifted / brickWidth);
    s.row = int(row);
    s.column = int(column);
    float lx = shifted - column * brickWidth, ly = y - row * brickHeight;
    s.u = lx / brickWidth;
    s.v = ly / brickHeight;
    float edgeX = std::min(lx, brickWidth - lx), edgeY = std::min(ly, brickHeight - ly);
    float edge = std::min(edgeX, edgeY);
    // Each brick gives up half the joint on every side. For 60 x 20 bricks with mortar 4, the
    // point (5, 10) is 5 from the nearest side, so it is brick with edge (5 - 2) / 20 = 0.15;
    // inside mortar, edge is negative.
    s.mortar = edge < mortarWidth * 0.5f;
    s.edge = (edge - mortarWidth * 0.5f) / brickHeight;
    return s;
}

float SoftBlob(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float d = std::sqrt(dx * dx + dy * dy);
    return 1 - Smoothstep(0.0f, 1.0f, d);
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float softness) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float d = std::sqrt(dx * dx + dy * dy);
    // Distance outside the rim, in pixels (approximately).
    float pixels = (d - 1) * std::min(rx, ry);
    // Coverage is one half exactly on the rim. The softness must be above zero.
    return 1 - Smoothstep(-softness * 0.5f, softness * 0.5f, pixels);
}

Colour LinearGradient(float x, float y, float x0, float y0, float x1, float y1, const Colour& a,
                      const Colour& b) {
    float vx = x1 - x0, vy = y1 - y0;
    float t = ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy);
    return Mix(a, b, Clamp01(t));
}

Colour RadialGradient(float x, float y, float cx, float cy, float radius, const Colour& inner,
                      const Colour& outer) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
    return Mix(inner, outer, Clamp01(d));
}

void Blend(Picture& picture, int x, int y, const Colour& colour, float coverage) {
    // Get clamps its coordinates while Set ignores outside ones, so leaving early here avoids a
    // pointless read of a border pixel.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || coverage <= 0) return;
    Colour under = picture.Get(x, y);
    Colour over = Mix(under, colour, Clamp01(coverage));
    // Only the colour is painted; the picture keeps its own alpha.
    over.a = under.a;
    picture.Set(x, y, over);
}

}  // namespace assetgen
