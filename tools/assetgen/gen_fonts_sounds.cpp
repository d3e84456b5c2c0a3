// Data of the particle, font and grid-game lessons: a soft particle blob,
// the 16 x 16-cell font sheet with two glyph sets, the game's picture, the
// lights and bumps textures, and short synthesised sounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/glyphs.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// White in the middle, fading smoothly to black at the rim: additive
// blending turns it into a round glow.
Picture ParticleBlob() {
    constexpr int kSize = 64;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            float dy = (y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            float d2 = dx * dx + dy * dy;
            float v = d2 >= 1 ? 0 : std::exp(-4.0f * d2) * Smoothstep(1.0f, 0.7f, std::sqrt(d2));
            p.Set(x, y, {v, v, v});
        }
    return p;
}

// Set 0 (cells 0-95): a bold monospaced face; set 1 (cells 128-223): a bold serif face.
bool FontSheet(const GenContext& context) {
    Picture sheet(256, 256);
    bool ok = DrawGlyphSet(sheet, FontFile("DejaVu Sans Mono:bold"), 0, 13) &&
              DrawGlyphSet(sheet, FontFile("DejaVu Serif:bold"), 128, 13);
    return ok && WriteBmp24(context.Path("Data/Font.bmp"), sheet);
}

// The game's picture: a sunset over hills and a lake, revealed box by box.
Picture GamePicture() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Colour c = LinearGradient(fx, fy, 0, 0, 0, 150, Rgb(40, 30, 110), Rgb(250, 140, 60));
            c = Mix(c, Rgb(255, 236, 150), Ellipse(fx, fy, 170, 118, 30, 30));
            c = Mix(c, Rgb(255, 200, 120), SoftBlob(fx, fy, 170, 118, 70, 60) * 0.35f);
            float far =
                128 + 14 * std::sin(fx / 23) + 9 * std::sin(fx / 9 + 1) + Fbm(fx / 20, 0, 3) * 10;
            c = Mix(c, Rgb(110, 60, 120), Smoothstep(far - 1, far + 1, fy));
            float near = 152 + 16 * std::sin(fx / 37 + 2) + Fbm(fx / 15, 1, 4) * 8;
            Colour grass = Mix(Rgb(40, 110, 50), Rgb(20, 70, 40), Fbm(fx / 12, fy / 12, 5));
            c = Mix(c, grass, Smoothstep(near - 1, near + 1, fy));
            if (fy > 190) {
                float ripple =
                    0.5f + 0.5f * std::sin(fy * 1.3f + ValueNoise(fx / 8, fy / 3, 9) * 4);
                Colour water = Mix(Rgb(30, 60, 120), Rgb(240, 160, 90),
                                   SoftBlob(fx, fy, 170, 215, 40, 30) * ripple);
                c = Mix(c, water, Smoothstep(189, 192, fy));
            }
            p.Set(x, y, c);
        }
    return p;
}

// Coloured lights on a dark ground: bright where the glyph catches them.
Picture Lights() {
    constexpr int kSize = 128;
    Picture p(kSize, kSize);
    const Colour colours[] = {Rgb(255, 60, 60),  Rgb(60, 255, 90),  Rgb(70, 110, 255),
                              Rgb(255, 230, 60), Rgb(255, 80, 230), Rgb(60, 240, 255)};
    Random random(1515);
    struct Light {
        float x, y, radius;
        Colour colour;
    };
    std::vector<Light> lights;
    for (int i = 0; i < 26; ++i)
        lights.push_back(
            {random.Range(0, kSize), random.Range(0, kSize), random.Range(14, 30), colours[i % 6]});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Colour c = Rgb(50, 30, 80);
            for (const Light& l : lights)
                for (int ox = -1; ox <= 1; ++ox)  // tiles across the edges
                    for (int oy = -1; oy <= 1; ++oy) {
                        float g = SoftBlob(x + 0.5f, y + 0.5f, l.x + ox * kSize, l.y + oy * kSize,
                                           l.radius, l.radius);
                        c.r += l.colour.r * g;
                        c.g += l.colour.g * g;
                        c.b += l.colour.b * g;
                    }
            p.Set(x, y, c);
        }
    return p;
}

// Rounded bumps lit from the upper left, in a cool grey-blue.
Picture Bumps() {
    constexpr int kSize = 128;
    Picture p(kSize, kSize);
    auto height = [](float x, float y) {
        float cell = 16;
        float u = std::fmod(x, cell) / cell - 0.5f, v = std::fmod(y, cell) / cell - 0.5f;
        float dome = std::max(0.0f, 1 - 4 * (u * u + v * v));
        return dome + 0.25f * Fbm(x / 10, y / 10, 77, 3, 13);
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float dx = height(fx + 1, fy) - height(fx - 1, fy);
            float dy = height(fx, fy + 1) - height(fx, fy - 1);
            float light = Clamp01(0.55f - 1.4f * dx - 1.4f * dy);
            Colour base = Mix(Rgb(70, 90, 130), Rgb(170, 190, 220), light);
            p.Set(x, y, base);
        }
    return p;
}

constexpr int kRate = 22050;

std::vector<int16_t> Render(float seconds, float (*voice)(float t, float length)) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float v = std::clamp(voice(t, seconds), -1.0f, 1.0f);
        samples[i] = static_cast<int16_t>(v * 30000);
    }
    return samples;
}

float Envelope(float t, float length, float attack, float release) {
    return Clamp01(t / attack) * Clamp01((length - t) / release);
}

// A falling buzz: the player has been caught.
float DieVoice(float t, float length) {
    float phase = 2 * kPi * 440 * length / std::log(0.25f) * (std::pow(0.25f, t / length) - 1);
    float square = std::sin(phase) > 0 ? 0.5f : -0.5f;
    return (0.6f * square + 0.4f * std::sin(phase * 0.5f)) * Envelope(t, length, 0.01f, 0.2f);
}

// A rising arpeggio: the grid is done.
float CompleteVoice(float t, float length) {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    int n = std::min(3, static_cast<int>(t / 0.15f));
    float local = t - n * 0.15f;
    float tone = std::sin(2 * kPi * notes[n] * t) + 0.3f * std::sin(4 * kPi * notes[n] * t);
    float env = std::exp(-local * (n == 3 ? 3.0f : 9.0f));
    return 0.5f * tone * env * Envelope(t, length, 0.005f, 0.05f);
}

// Two bell strikes: the hourglass is out.
float HourglassVoice(float t, float length) {
    float strike = t < 0.18f ? t : t - 0.18f;
    float f = t < 0.18f ? 1318.5f : 1760.0f;
    float bell = std::sin(2 * kPi * f * t) + 0.5f * std::sin(2 * kPi * f * 2.76f * t);
    return 0.35f * bell * std::exp(-strike * 12) * Envelope(t, length, 0.002f, 0.03f);
}

// A steady shimmer whose partials all fit a whole number of cycles into
// its length, so it loops without a click.
float FreezeVoice(float t, float length) {
    const float cycles[] = {660, 990, 1320, 1650};  // over one second
    float v = 0;
    for (int i = 0; i < 4; ++i) v += std::sin(2 * kPi * cycles[i] / length * t) / (i + 1.5f);
    float wobble = 0.75f + 0.25f * std::sin(2 * kPi * 4 / length * t);
    return 0.4f * v * wobble;
}

}  // namespace

bool GenerateFontAndSoundData(const GenContext& context) {
    bool ok = WriteBmp24(context.Path("Data/Particle.bmp"), ParticleBlob());
    ok = FontSheet(context) && ok;
    ok = WriteBmp24(context.Path("Data/Image.bmp"), GamePicture()) && ok;
    ok = WriteBmp24(context.Path("Data/Lights.bmp"), Lights()) && ok;
    ok = WriteBmp24(context.Path("Data/Bumps.bmp"), Bumps()) && ok;
    ok = WriteWav(context.Path("Data/Die.wav"), Render(0.7f, DieVoice), kRate) && ok;
    ok = WriteWav(context.Path("Data/Complete.wav"), Render(0.9f, CompleteVoice), kRate) && ok;
    ok = WriteWav(context.Path("Data/hourglass.wav"), Render(0.5f, HourglassVoice), kRate) && ok;
    ok = WriteWav(context.Path("Data/freeze.wav"), Render(1.0f, FreezeVoice), kRate) && ok;
    return ok;
}

}  // namespace assetgen
