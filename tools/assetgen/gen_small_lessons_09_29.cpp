// Data of the small lessons: the star sprite, the flag, the box face, the
// masking lesson's figures and masks, a landscape with its mirrored-ball
// sphere map, the driver lesson's TGA font and the two raw pictures that
// are blended into one texture.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/glyphs.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// --- lesson 09: a soft star with four sparkle rays, black at the corners --

Picture StarSprite() {
    constexpr int kSize = 64;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / 32 - 1, dy = (y + 0.5f) / 32 - 1, r = std::hypot(dx, dy);
            float glow = std::exp(-14 * r * r);
            float rays =
                std::exp(-std::pow(dx / 0.05f, 2.0f)) + std::exp(-std::pow(dy / 0.05f, 2.0f));
            float v = Clamp01((glow + 0.6f * rays * (1 - r)) * Smoothstep(1.0f, 0.8f, r));
            p.Set(x, y, {v, v, v});
        }
    return p;
}

// --- lesson 11: a banner: teal and orange halves, a golden sun, a rim ---

Picture Flag() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Colour c = fx + fy < kSize ? Rgb(20, 130, 140) : Rgb(236, 120, 40);
            c = Mix(c, Scale(c, 0.85f), Fbm(fx / 24, fy / 24, 13, 3));
            float edge = std::min(std::min(fx, fy), std::min(kSize - fx, kSize - fy));
            if (edge < 12) c = Rgb(246, 242, 228);
            float r = std::hypot(fx - 128, fy - 128), angle = std::atan2(fy - 128, fx - 128);
            float rays = Smoothstep(0.5f, 0.9f, std::cos(angle * 12)) * Smoothstep(70, 62, r);
            c = Mix(c, Rgb(252, 210, 60), std::max(Ellipse(fx, fy, 128, 128, 40, 40), rays));
            c = Mix(c, Rgb(255, 240, 160), SoftBlob(fx, fy, 120, 120, 22, 22) * 0.6f);
            p.Set(x, y, c);
        }
    return p;
}

// --- lesson 12: a light panel with a bevelled rim, tinted by each row -----

Picture BoxFace() {
    constexpr int kSize = 128;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float edge = std::min(std::min(fx, fy), std::min(kSize - fx, kSize - fy));
            float grain = Fbm(fx / 16, fy / 16, 31, 4);
            Colour c = Mix(Rgb(236, 232, 222), Rgb(196, 190, 178), grain);
            if (edge < 12) c = Scale(c, fx < fy && fx < kSize - fy ? 1.05f : 0.78f);
            if (edge < 2 || std::fabs(edge - 12) < 1) c = Rgb(70, 66, 60);
            // A rivet in each corner of the panel.
            for (float cx : {22.0f, 106.0f})
                for (float cy : {22.0f, 106.0f})
                    c = Mix(c, Rgb(120, 116, 110), Ellipse(fx, fy, cx, cy, 4, 4));
            p.Set(x, y, c);
        }
    return p;
}

// --- lesson 20: figures black outside, masks white outside them -----------

// One pair drawn from a coverage and a colour function; a pixel belongs to
// the figure when half of it is covered, so mask and image always agree.
template <class Coverage, class Paint>
void FigurePair(int size, Coverage coverage, Paint paint, Picture& image, Picture& mask) {
    image = Picture(size, size);
    mask = Picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool inside = coverage(x + 0.5f, y + 0.5f) >= 0.5f;
            image.Set(x, y, inside ? paint(x + 0.5f, y + 0.5f) : Colour{0, 0, 0});
            const float m = inside ? 0.0f : 1.0f;
            mask.Set(x, y, {m, m, m});
        }
}

// A rainbow ring with a ball in its middle: the scene shows through the
// hole and around it when the pair is tiled.
void RingTile(Picture& image, Picture& mask) {
    FigurePair(
        128,
        [](float x, float y) {
            float r = std::hypot(x - 64, y - 64);
            return (r > 34 && r < 56) || r < 16 ? 1.0f : 0.0f;
        },
        [](float x, float y) {
            float r = std::hypot(x - 64, y - 64), a = std::atan2(y - 64, x - 64);
            if (r < 16) return Mix(Rgb(255, 250, 220), Rgb(230, 150, 30), r / 16);
            Colour hue = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::cos(a - 2.094f),
                          0.5f + 0.5f * std::cos(a + 2.094f)};
            return Scale(hue, 0.55f + 0.45f * std::sin((r - 34) / 22 * kPi));
        },
        image, mask);
}

// A flower with eight petals: the spinning figure of the second scene.
float PetalCoverage(float x, float y) {
    float dx = x - 128, dy = y - 128, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    float petal = 118 * (0.55f + 0.45f * std::fabs(std::cos(a * 4)));
    return r < petal || r < 30 ? 1.0f : 0.0f;
}
Colour PetalColour(float x, float y) {
    float dx = x - 128, dy = y - 128, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    if (r < 30)
        return Mix(Rgb(255, 220, 60), Rgb(200, 120, 20),
                   Smoothstep(10, 30, r) + 0.3f * Fbm(x / 4, y / 4, 7));
    float vein = Smoothstep(0.96f, 1.0f, std::fabs(std::cos(a * 4)));
    Colour petal = Mix(Rgb(250, 120, 170), Rgb(190, 30, 90), Smoothstep(30, 118, r));
    return Mix(petal, Rgb(255, 210, 230), vein * 0.5f);
}

// A tiled lattice of diamonds in two blues, bright enough to see through the masks.
Picture MaskingLogo() {
    constexpr int kSize = 128;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = std::fmod(x + y + 0.5f, 64.0f) - 32,
                  v = std::fmod(x - y + 128.5f, 64.0f) - 32;
            float d = std::max(std::fabs(u), std::fabs(v));
            Colour c = Mix(Rgb(90, 150, 230), Rgb(30, 70, 160), d / 32);
            if (d > 29) c = Rgb(240, 240, 250);
            p.Set(x, y, c);
        }
    return p;
}

// --- lesson 23: one landscape seen directly and in a mirrored ball --------

struct Direction {
    float x, y, z;
};

// What lies in direction d (y up): sky with a sun and clouds, hills on the
// horizon, a chequered square below.
Colour Surroundings(Direction d) {
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = {d.x / len, d.y / len, d.z / len};
    const float azimuth = std::atan2(d.x, -d.z);
    const float hill = 0.08f + 0.05f * std::sin(azimuth * 3 + 1) + 0.03f * std::sin(azimuth * 7);
    if (d.y > 0) {
        Colour sky = Mix(Rgb(200, 226, 250), Rgb(40, 96, 190), std::pow(d.y, 0.6f));
        float cloud = Fbm(d.x / (d.y + 0.15f) * 2, d.z / (d.y + 0.15f) * 2, 17, 5);
        sky = Mix(sky, Rgb(255, 255, 255), Smoothstep(0.55f, 0.75f, cloud) * 0.9f);
        const Direction sun = {0.35f, 0.55f, -0.76f};
        float toSun = d.x * sun.x + d.y * sun.y + d.z * sun.z;
        sky = Mix(sky, Rgb(255, 250, 210), Smoothstep(0.985f, 0.995f, toSun));
        sky = Mix(sky, Rgb(255, 240, 200), std::pow(Clamp01(toSun), 40.0f) * 0.5f);
        if (d.y < hill)
            sky = Mix(Rgb(70, 110, 70), Rgb(40, 80, 50), Fbm(azimuth * 8, d.y * 40, 23, 3));
        return sky;
    }
    const float t = -1.0f / std::min(d.y, -0.001f);
    const float gx = d.x * t, gz = d.z * t;
    const bool dark = (int(std::floor(gx)) + int(std::floor(gz))) % 2 != 0;
    Colour ground = dark ? Rgb(150, 40, 40) : Rgb(240, 230, 200);
    return Mix(ground, Rgb(170, 190, 200), Smoothstep(4, 30, std::hypot(gx, gz)));
}

// The landscape through a camera looking a little downwards, 4:3 wide as
// the background quad that shows it.
Picture Landscape() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    const float tanY = std::tan(30 * kPi / 180), tanX = tanY * 4 / 3, pitch = -0.12f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = ((x + 0.5f) / kSize * 2 - 1) * tanX, v = (1 - (y + 0.5f) / kSize * 2) * tanY;
            Direction d = {u, v * std::cos(pitch) + std::sin(pitch),
                           -std::cos(pitch) + v * std::sin(pitch)};
            p.Set(x, y, Surroundings(d));
        }
    return p;
}

// A sphere map: texel (s, t) holds what a mirrored ball facing the viewer
// reflects at the point whose normal is (2s - 1, 2t - 1, nz).
Picture SphereMap() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float nx = (x + 0.5f) / kSize * 2 - 1, ny = 1 - (y + 0.5f) / kSize * 2;
            float r2 = std::min(nx * nx + ny * ny, 0.999f), nz = std::sqrt(1 - r2);
            // The viewer looks along -z; reflected, the ray comes back towards +z.
            Direction reflected = {2 * nz * nx, 2 * nz * ny, 2 * nz * nz - 1};
            // Behind the viewer lies the scene's far side: turn the
            // surroundings so the ball shows the sun and the chequers.
            p.Set(x, y, Surroundings({-reflected.x, reflected.y, -reflected.z}));
        }
    return p;
}

// --- lesson 24: 16 x 16 cells, set 0 in the top half, bottom-up TGA -------

bool DriverFont(const GenContext& context) {
    Picture sheet(256, 256);
    bool ok = DrawGlyphSet(sheet, FontFile("DejaVu Sans Mono:bold"), 0, 14) &&
              DrawGlyphSet(sheet, FontFile("DejaVu Sans Mono:bold"), 128, 14);
    return ok && WriteTga(context.Path("Data/Font.TGA"), sheet, TgaKind::Uncompressed, 24);
}

// --- lesson 29: two raw 256 x 256 RGB pictures, rows top to bottom --------

std::vector<uint8_t> RawBytes(const Picture& p) {
    return p.pixels;  // top-down RGB, no padding: the raw layout
}

// An old monitor: a beige case and a dark screen in the middle, where the
// other picture is blended in.
Picture Monitor() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float edge = std::min(std::min(fx, fy), std::min(kSize - fx, kSize - fy));
            Colour c = Mix(Rgb(226, 214, 186), Rgb(176, 164, 138), fy / kSize);
            if (edge < 6) c = Scale(c, 0.7f);
            bool screen = fx > 40 && fx < 216 && fy > 36 && fy < 212;
            if (screen) {
                float sx = (fx - 128) / 88, sy = (fy - 124) / 88;
                c = Mix(Rgb(20, 60, 40), Rgb(6, 16, 12), Clamp01(sx * sx + sy * sy));
                if (y % 4 == 0) c = Scale(c, 0.8f);
                // A prompt and a few lines of green text.
                for (int line = 0; line < 6; ++line) {
                    float ly = 58 + line * 12;
                    float len = 40 + 90 * Fbm(line * 3.0f, 1, 41, 2);
                    if (std::fabs(fy - ly) < 3 && fx > 52 && fx < 52 + len &&
                        std::fmod(fx, 9.0f) < 7)
                        c = Rgb(90, 230, 120);
                }
            }
            if (std::fabs(std::min(std::fabs(fx - 128) - 88, std::fabs(fy - 124) - 88)) < 3 &&
                fx > 37 && fx < 219 && fy > 33 && fy < 215)
                c = Rgb(90, 84, 70);
            // A power light and a badge on the lower rim.
            c = Mix(c, Rgb(60, 240, 60), Ellipse(fx, fy, 200, 232, 4, 4));
            c = Mix(c, Rgb(120, 110, 96), Ellipse(fx, fy, 128, 232, 22, 5));
            p.Set(x, y, c);
        }
    return p;
}

// A badge reading "GL" in the upper right quarter (the part that is
// blended onto the monitor), plain stripes everywhere else.
bool GlPicture(Picture& p) {
    constexpr int kSize = 256;
    p = Picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Colour c = (x / 16 + y / 16) % 2 ? Rgb(60, 60, 70) : Rgb(40, 40, 48);
            if (x >= 128 && y < 128) {
                float fx = x + 0.5f, fy = y + 0.5f;
                c = Mix(Rgb(250, 120, 30), Rgb(200, 30, 40), Clamp01((fx - 128 + fy) / 256));
                float r = std::hypot(fx - 192, fy - 64);
                c = Mix(c, Rgb(255, 255, 255), Smoothstep(56, 54, r) - Smoothstep(50, 48, r));
            }
            p.Set(x, y, c);
        }
    return DrawLabel(p, FontFile("DejaVu Sans:bold"), "GL", 56, 192, 84, Rgb(255, 255, 255));
}

}  // namespace

bool GenerateSmallLessonData(const GenContext& context) {
    bool ok = WriteBmp24(context.Path("Data/Star.bmp"), StarSprite());
    ok = WriteBmp24(context.Path("Data/Tim.bmp"), Flag()) && ok;
    ok = WriteBmp24(context.Path("Data/Cube.bmp"), BoxFace()) && ok;

    Picture image, mask;
    RingTile(image, mask);
    ok = WriteBmp24(context.Path("Data/mask1.bmp"), mask) && ok;
    ok = WriteBmp24(context.Path("Data/image1.bmp"), image) && ok;
    FigurePair(256, PetalCoverage, PetalColour, image, mask);
    ok = WriteBmp24(context.Path("Data/mask2.bmp"), mask) && ok;
    ok = WriteBmp24(context.Path("Data/image2.bmp"), image) && ok;
    ok = WriteBmp24(context.Path("Data/logo.bmp"), MaskingLogo()) && ok;

    ok = WriteBmp24(context.Path("Data/BG.bmp"), Landscape()) && ok;
    ok = WriteBmp24(context.Path("Data/Reflect.bmp"), SphereMap()) && ok;
    ok = DriverFont(context) && ok;

    ok = WriteRaw(context.Path("Data/Monitor.raw"), RawBytes(Monitor())) && ok;
    Picture gl;
    ok = GlPicture(gl) && WriteRaw(context.Path("Data/GL.raw"), RawBytes(gl)) && ok;
    return ok;
}

}  // namespace assetgen
