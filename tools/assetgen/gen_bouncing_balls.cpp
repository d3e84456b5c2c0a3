// The bouncing-balls room: marble for the pillars, a glowing spark on black,
// floor tiles and wall panels (24-bit, widths a multiple of 4, as the plain
// BMP reader needs), and the short explosion sound both collision lessons play.
#include <cmath>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;

// White marble with grey-green veins that tile.
Picture Marble(const Colour& base, const Colour& vein, uint32_t seed) {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = x / 64.0f, v = y / 64.0f;
            float warp = Fbm(u, v, seed, 5, 4) * 6.0f;
            float s = std::sin((u + v) * 1.5707963f * 2.0f + warp * 3.0f);
            float veinAmount = std::pow(1.0f - std::fabs(s), 12.0f);
            float cloud = Fbm(u * 2, v * 2, seed + 9, 4, 8);
            Colour c = Mix(base, Scale(base, 0.86f), cloud);
            c = Mix(c, vein, veinAmount * 0.75f);
            p.Set(x, y, c);
        }
    return p;
}

// A bright core with soft rays fading to black.
Picture Spark(int size) {
    Picture p(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
            float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx);
            float rays = 0.55f + 0.45f * std::pow(std::fabs(std::cos(angle * 4.0f)), 8.0f);
            float glow = std::exp(-r * r * 9.0f) + 0.5f * std::exp(-r * 5.0f / rays) * (1 - r);
            glow = Clamp01(glow) * Clamp01(1.2f - r);
            p.Set(x, y, Colour{glow, glow * 0.9f, glow * 0.6f});
        }
    return p;
}

// Four by four stone tiles with dark grout and a little wear.
Picture FloorTiles() {
    Picture p(kSize, kSize);
    const Colour light = Rgb(196, 176, 146), dark = Rgb(122, 84, 60), grout = Rgb(52, 46, 40);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int tx = x / 64, ty = y / 64;
            int lx = x % 64, ly = y % 64;
            bool chequer = (tx + ty) % 2 == 0;
            Colour c = chequer ? light : dark;
            float n = Fbm(x / 24.0f, y / 24.0f, 30 + tx * 4 + ty, 4, 0);
            c = Mix(c, Scale(c, 0.8f), n);
            float edge = float(std::min(std::min(lx, 63 - lx), std::min(ly, 63 - ly)));
            if (edge < 2.0f)
                c = grout;
            else if (edge < 4.0f)
                c = Scale(c, 0.85f);
            p.Set(x, y, c);
        }
    return p;
}

// Plastered wall panels with a dark skirting band at the bottom.
Picture WallPanels() {
    Picture p(kSize, kSize);
    const Colour plaster = Rgb(142, 160, 178), frame = Rgb(84, 98, 116);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float n = Fbm(x / 32.0f, y / 32.0f, 41, 5, 8);
            Colour c = Mix(plaster, Scale(plaster, 0.82f), n);
            int lx = x % 128;
            bool border = lx < 6 || lx > 121 || y < 6 || (y > 121 && y < 134) || y > 249;
            if (border) c = Mix(frame, Scale(frame, 0.7f), n);
            p.Set(x, y, c);
        }
    return p;
}

// A bang: a noise burst with a falling low rumble, 0.7 s at 22050 Hz.
std::vector<int16_t> Explosion() {
    constexpr int kRate = 22050;
    const int count = int(kRate * 0.7f);
    std::vector<int16_t> samples(static_cast<size_t>(count));
    Random random(77);
    float low = 0, lower = 0;
    for (int i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        float noise = random.Range(-1.0f, 1.0f);
        low += (noise - low) * 0.18f;      // filtered crackle
        lower += (noise - lower) * 0.03f;  // rumble
        float envelope = std::exp(-t * 6.0f) * Clamp01(t * 400.0f);
        float thump = std::sin(2 * 3.14159265f * (70.0f - 40.0f * t) * t) * std::exp(-t * 9.0f);
        float v = (low * 0.9f + lower * 2.2f) * envelope + thump * 0.5f;
        samples[size_t(i)] = int16_t(std::lround(Clamp01(v * 0.5f + 0.5f) * 65534.0f - 32767.0f));
    }
    return samples;
}

}  // namespace

bool GenerateBouncingBallsData(const GenContext& context) {
    bool ok = WriteBmp24(context.Path("Data/marble.bmp"),
                         Marble(Rgb(232, 230, 224), Rgb(96, 112, 104), 3));
    ok = WriteBmp24(context.Path("Data/Spark.bmp"), Spark(64)) && ok;
    ok = WriteBmp24(context.Path("Data/boden.bmp"), FloorTiles()) && ok;
    ok = WriteBmp24(context.Path("Data/wand.bmp"), WallPanels()) && ok;
    ok = WriteWav(context.Path("Data/Explode.wav"), Explosion(), 22050) && ok;
    return ok;
}

// Shared with the space flight's picture set.
Picture MakeMarble(const Colour& base, const Colour& vein, uint32_t seed) {
    return Marble(base, vein, seed);
}

}  // namespace assetgen
