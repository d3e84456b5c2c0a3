// Data of the shooting gallery (sprites, explosion sheet, backdrop,
// crosshair, font and the shot), of the TGA lesson (one plain and one
// run-length encoded picture) and of the stencil reflection (floor, ball
// and environment map).
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

// Computes pictures, a font sheet and a gunshot from formulas and writes them out as TGA, BMP and
// WAV files. The single-object sprites are shading functions over a unit square: Sprite calls one
// per pixel, takes its return value as coverage, and Paint stores that as alpha. The larger sheets
// and textures fill a Picture in their own loops, mostly by mixing colours in layers, so later
// layers cover earlier ones. GenerateGalleryAndReflectionData runs each generator, hands the
// result to a writer and merges the success flags. Only the font sheet needs outside data, an
// installed font found through Fontconfig and rendered by FreeType.
constexpr float kPi = 3.14159265f;

// Colour with coverage as alpha, for sprites blended over the scene.
void Paint(Picture& p, int x, int y, Colour c, float coverage) {
    // Replaces whatever alpha the colour mixing left in c, so a shading function need only get
    // red, green and blue right.
    c.a = Clamp01(coverage);
    p.Set(x, y, c);
}

// Samples shade at pixel centres: in a 128-wide sprite, x = 0 gives u = 0.0039 and x = 127 gives
// 0.9961, so the picture is symmetric about 0.5. Because u and v are fractions of the size, a 64 x
// 128 sprite squeezes the same unit square to half its width.
template <class F>
Picture Sprite(int width, int height, F shade) {
    Picture p(width, height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Colour c;
            float coverage = shade((x + 0.5f) / width, (y + 0.5f) / height, c);
            Paint(p, x, y, c, coverage);
        }
    return p;
}

// u, v from 0 to 1, v down. Each returns coverage and sets the colour.
float BlueFace(float u, float v, Colour& c) {
    float disc = Ellipse(u, v, 0.5f, 0.5f, 0.46f, 0.46f, 0.01f);
    c = Mix(Rgb(120, 170, 255), Rgb(20, 50, 160),
            Smoothstep(0.0f, 0.6f, std::hypot(u - 0.38f, v - 0.35f)));
    // The pupil sits 0.02 right of and below the white's centre, which makes the face look
    // sideways. It is mixed after the white, since the other order would hide it.
    for (float ex : {0.35f, 0.65f}) {
        c = Mix(c, Rgb(255, 255, 255), Ellipse(u, v, ex, 0.38f, 0.09f, 0.11f, 0.01f));
        c = Mix(c, Rgb(10, 10, 30), Ellipse(u, v, ex + 0.02f, 0.40f, 0.04f, 0.05f, 0.01f));
    }
    // The mouth is part of a ring of radius 0.26 around the middle of the face, flattened by the
    // factor 1.2. Smoothstep with the larger edge first falls as its input grows, so the line is
    // solid within 0.015 of the ring and gone at 0.035. The factor in v cuts away the upper part
    // and leaves a smile.
    float smile = std::hypot(u - 0.5f, (v - 0.5f) * 1.2f);
    float mouth =
        Smoothstep(0.035f, 0.015f, std::fabs(smile - 0.26f)) * Smoothstep(0.55f, 0.62f, v);
    c = Mix(c, Rgb(10, 10, 40), mouth);
    return disc;
}

// Builds three overlapping masks, body, rim and handle, and returns the largest, so overlaps do
// not add up. The half width shrinks from 0.40 at v = 0.35 to 0.30 at v = 0.95.
float Bucket(float u, float v, Colour& c) {
    // Wider at the top; the handle arcs above the rim.
    float half = 0.40f - 0.10f * (v - 0.35f) / 0.6f;
    float body = Smoothstep(0.01f, -0.01f, std::fabs(u - 0.5f) - half) *
                 Smoothstep(0.33f, 0.35f, v) * Smoothstep(0.96f, 0.94f, v);
    // Runs from -1 to 1 between the slanted sides, so the shading narrows with the bucket; it is
    // lightest at -0.3, left of the middle.
    float across = (u - 0.5f) / half;
    c = Mix(Rgb(220, 225, 235), Rgb(90, 100, 115), Clamp01(std::fabs(across + 0.3f)));
    float ridge = std::fabs(std::sin(v * 38.0f));
    c = Scale(c, 0.85f + 0.15f * ridge);
    float rim = Ellipse(u, v, 0.5f, 0.35f, 0.41f, 0.05f, 0.01f);
    // Multiplying by rim keeps the dark opening inside the rim ellipse.
    c = Mix(c, Rgb(60, 60, 70), rim * Ellipse(u, v, 0.5f, 0.355f, 0.37f, 0.035f, 0.01f));
    // An arc about the rim's centre. Scaling v by 1.3 flattens it, so its top lies at 0.35 - 0.36
    // / 1.3, about v = 0.07, inside the sprite.
    float handle =
        Smoothstep(0.025f, 0.01f, std::fabs(std::hypot(u - 0.5f, (v - 0.35f) * 1.3f) - 0.36f)) *
        Smoothstep(0.36f, 0.33f, v);
    float cover = std::max({body, rim, handle});
    // The handle colours a pixel only where it outweighs the body, so its lower ends do not stain
    // the metal.
    if (handle > body) c = Mix(c, Rgb(70, 70, 80), handle);
    return cover;
}

// Scales the distance so that the disc ends at r = 1, and cuts it into five bands with red on the
// even ones: r = 0.3 gives band 1, white, and r = 0.9 gives band 4, red. The yellow centre
// overrides part of band 0.
float Target(float u, float v, Colour& c) {
    float r = std::hypot(u - 0.5f, v - 0.5f) / 0.47f;
    int ring = int(r * 5.0f);
    c = ring % 2 == 0 ? Rgb(220, 20, 30) : Rgb(250, 250, 245);
    if (r < 0.12f) c = Rgb(250, 220, 40);
    return Smoothstep(1.0f, 0.97f, r);
}

float Can(float u, float v, Colour& c) {
    float across = (u - 0.5f) / 0.45f;
    float side = Smoothstep(1.0f, 0.96f, std::fabs(across));
    // The cosine peaks where its argument is zero, at across = 0.19, so the highlight lies a
    // little right of the middle and the sides darken.
    float shade = 0.55f + 0.45f * std::cos(across * kPi * 0.5f - 0.3f);
    c = Rgb(200, 15, 25);
    // A white wave across the middle and silver lids.
    float wave = 0.52f + 0.06f * std::sin(u * 2 * kPi + 1);
    c = Mix(c, Rgb(250, 250, 250), Smoothstep(0.03f, 0.015f, std::fabs(v - wave)));
    // The two lid terms can be added without passing 1, because one is zero from v = 0.11 down and
    // the other is zero above v = 0.90.
    c = Mix(c, Rgb(200, 200, 210), Smoothstep(0.11f, 0.10f, v) + Smoothstep(0.90f, 0.91f, v));
    // Shading comes after the wave and lids so that they curve with the can as well.
    c = Scale(c, shade);
    float ends = Smoothstep(0.03f, 0.05f, v) * Smoothstep(0.98f, 0.96f, v);
    return side * ends;
}

// The outline is a half width that depends on v. At the belly, v = 0.62, it is 0.18 + 0.30 = 0.48,
// just inside the sprite's 0.5, so a larger belly would be cut off at the sides. It must also stay
// above zero, because across divides by it.
float Vase(float u, float v, Colour& c) {
    // Profile: a narrow neck, a lip, a round belly and a foot.
    float radius = 0.18f + 0.05f * Smoothstep(0.08f, 0.02f, v) +
                   0.30f * std::exp(-std::pow((v - 0.62f) / 0.22f, 2)) -
                   0.08f * Smoothstep(0.9f, 0.97f, v);
    float across = (u - 0.5f) / radius;
    float inside = Smoothstep(1.0f, 0.94f, std::fabs(across)) * Smoothstep(0.01f, 0.03f, v) *
                   Smoothstep(0.99f, 0.97f, v);
    c = Rgb(40, 90, 170);
    // Each band is solid to its half width, 0.02 or 0.015, and fades over a further 0.02.
    float band = Smoothstep(0.02f, 0.0f, std::fabs(v - 0.45f) - 0.02f) +
                 Smoothstep(0.02f, 0.0f, std::fabs(v - 0.80f) - 0.015f);
    c = Mix(c, Rgb(240, 200, 80), Clamp01(band));
    // The product of sines makes separate blobs, and the limits on v hold them between the two
    // gold bands.
    float leaf = Smoothstep(0.3f, 0.8f, std::sin(across * 6 + v * 20) * std::sin(v * 30)) *
                 Smoothstep(0.5f, 0.55f, v) * Smoothstep(0.75f, 0.7f, v);
    c = Mix(c, Rgb(250, 245, 230), leaf * 0.8f);
    c = Scale(c, 0.5f + 0.5f * std::cos(across * kPi * 0.5f - 0.4f));
    return inside;
}

float Crosshair(float u, float v, Colour& c) {
    float r = std::hypot(u - 0.5f, v - 0.5f);
    float ring = Smoothstep(0.03f, 0.015f, std::fabs(r - 0.36f));
    // The last two factors leave a gap at the centre, so the aiming point stays visible, and end
    // the arms before the border.
    float cross = std::max(Smoothstep(0.022f, 0.01f, std::fabs(u - 0.5f)),
                           Smoothstep(0.022f, 0.01f, std::fabs(v - 0.5f))) *
                  Smoothstep(0.06f, 0.09f, r) * Smoothstep(0.5f, 0.46f, r);
    // The colour switches sharply to the stronger shape, while the returned maximum keeps the
    // outer edges soft.
    c = ring > cross ? Rgb(255, 40, 40) : Rgb(60, 255, 60);
    return std::max(ring, cross);
}

// Sixteen stages of a fireball in a 4 x 4 grid, read left to right, top to
// bottom: it swells, burns from white through orange, and thins to smoke.
Picture ExplosionSheet() {
    constexpr int kCell = 64;
    Picture p(4 * kCell, 4 * kCell, 4);
    for (int k = 0; k < 16; ++k) {
        // Dividing by 15 rather than 16 makes the last stage reach t = 1 exactly, where the alpha
        // factor is zero and the cell is fully transparent.
        const float t = k / 15.0f;
        // Stage 6, for example, lies in column 2 of row 1, at ox = 128 and oy = 64.
        const int ox = (k % 4) * kCell, oy = (k / 4) * kCell;
        // The square root makes the ball swell quickly at first: 0.15 at the start, 0.31 by t =
        // 0.25 and 0.47 at the end.
        const float radius = 0.15f + 0.32f * std::sqrt(t);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                float u = (x + 0.5f) / kCell - 0.5f, v = (y + 0.5f) / kCell - 0.5f;
                float r = std::hypot(u, v);
                // Each stage samples the same noise at a slightly shifted place, so the flames
                // drift from cell to cell instead of being drawn anew.
                float flame = Fbm(u * 7 + k * 0.37f, v * 7 - k * 0.21f, 321, 4);
                float edge = radius * (0.75f + 0.5f * flame);
                float body = Smoothstep(edge, edge * 0.6f, r);
                // Heat falls towards the ragged edge and with age. Below 0.5 the white mix that
                // follows adds nothing, so old or outer parts stay orange or brown until smoke
                // covers them.
                float heat = Clamp01((1 - r / edge) * 1.6f) * (1 - t * 0.85f);
                Colour c = Mix(Rgb(90, 30, 10), Rgb(255, 150, 30), Clamp01(heat * 1.5f));
                c = Mix(c, Rgb(255, 250, 210), Clamp01(heat * 2 - 1));
                c = Mix(c, Rgb(80, 75, 70), Smoothstep(0.5f, 1.0f, t) * (1 - heat));
                Paint(p, ox + x, oy + y, c,
                      body * (1 - Smoothstep(0.6f, 1.0f, t)) * (0.7f + 0.3f * flame));
            }
    }
    return p;
}

// Tiles both ways (the ground repeats seven times across, the sky twice).
Picture Ground() {
    Picture p(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // 128 / 16 = 8 noise units span the picture, matching the last argument. The scale,
            // the size and that argument have to change together.
            float n = Fbm(x / 16.0f, y / 16.0f, 55, 4, 8);
            float blades = ValueNoise(x / 2.0f, y / 5.0f, 56, 64);
            Colour c = Mix(Rgb(40, 95, 30), Rgb(110, 160, 50), n);
            c = Mix(c, Rgb(150, 190, 80), blades * 0.3f);
            c = Mix(c, Rgb(120, 95, 60),
                    Smoothstep(0.68f, 0.75f, Fbm(x / 32.0f, y / 32.0f, 57, 3, 4)) * 0.6f);
            p.Set(x, y, c);
        }
    return p;
}

// Two layers of this sky scroll at different speeds; each lets the other
// show through a little, so the clouds drift in depth.
Picture Sky() {
    Picture p(128, 128, 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float cloud = Smoothstep(0.45f, 0.75f, Fbm(x / 32.0f, y / 32.0f, 77, 5, 4));
            Colour c = Mix(Rgb(90, 150, 250), Rgb(255, 255, 255), cloud);
            // Clear blue gets alpha 0.65 and full cloud 1, so the other layer shows mostly between
            // the clouds. This needs the 32-bit file.
            c.a = 0.65f + 0.35f * cloud;
            p.Set(x, y, c);
        }
    return p;
}

// Returns the path of the font that best matches the pattern, or an empty string on failure.
// Fontconfig picks the nearest installed font, so the result may be another face than the one
// asked for. GalleryFont calls this between FcInit and FcFini.
std::string FontFile(const char* pattern) {
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return path;
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcChar8* file = nullptr;
    // The string returned belongs to match, so it is copied into path before the pattern is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}

// 95 glyphs (space to tilde), 16 to a row, cells 16 wide and 32 high; the
// lesson maps the top 0.12 of each 1/8 row onto a 16 x 16 quad, so each
// glyph is drawn twice as tall as wide. White, alpha is the coverage.
bool GalleryFont(const GenContext& context) {
    Picture sheet(256, 256, 4);
    FT_Library library = nullptr;
    if (FcInit() != FcTrue || FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    const std::string file = FontFile("DejaVu Sans:bold");
    bool ok = !file.empty() && FT_New_Face(library, file.c_str(), 0, &face) == 0;
    if (ok) {
        FT_Set_Pixel_Sizes(face, 0, 14);
        for (int i = 0; i < 95; ++i) {
            // A glyph that cannot be loaded is skipped and does not make the sheet fail.
            if (FT_Load_Char(face, FT_ULong(32 + i), FT_LOAD_RENDER) != 0) continue;
            // The bitmap belongs to the face and is overwritten by the next FT_Load_Char, so its
            // pixels are copied within this pass.
            const FT_Bitmap& bm = face->glyph->bitmap;
            // For 'A', i = 33, which gives column 1 and row 2: cellX = 16 and cellY = 64.
            const int cellX = (i % 16) * 16, cellY = (i / 16) * 32;
            // Centres the glyph in a 10-pixel advance, one pixel in from the cell's left edge. A
            // 14-wide glyph would start at cellX - 1, and the test below trims it so that it
            // cannot spill into its neighbour.
            const int left = cellX + (10 - int(bm.width)) / 2 + 1, baseline = 12;
            for (int r = 0; r < int(bm.rows); ++r)
                for (int c = 0; c < int(bm.width); ++c) {
                    int gx = left + c, gy = baseline - face->glyph->bitmap_top + r;
                    // Fifteen rows, doubled, fill 30 of the cell's 32. The lesson shows 0.12 x
                    // 256, about 30.7, so nothing lower would be fully seen.
                    if (gx < cellX || gx >= cellX + 16 || gy < 0 || gy >= 15) continue;
                    uint8_t a = bm.buffer[r * bm.pitch + c];
                    for (int d = 0; d < 2; ++d)
                        sheet.SetBytes(gx, cellY + 2 * gy + d, 255, 255, 255, a);
                }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    FcFini();
    return ok && WriteTga(context.Path("Data/Font_32.tga"), sheet, TgaKind::Uncompressed, 32);
}

// A crack, then a short rumble.
std::vector<int16_t> Shot() {
    constexpr int kRate = 22050;
    std::vector<int16_t> samples(size_t(0.45f * kRate));
    Random random(4242);
    float low = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = float(i) / kRate;
        float noise = random.Range(-1, 1);
        // A simple low-pass filter: low moves 8 percent of the way to each new noise value, which
        // leaves the dull part for the rumble. It carries over between samples, so they must be
        // computed in order.
        low += (noise - low) * 0.08f;
        float crack = noise * std::exp(-t * 45);
        float rumble =
            low * 2.5f * std::exp(-t * 9) + 0.5f * std::sin(2 * kPi * 70 * t) * std::exp(-t * 14);
        // Clamping comes before the conversion, because the mix can pass 1 and would overflow 16
        // bits. The last factor fades in over 2 ms, about 44 samples, so the sound starts from
        // zero without a click.
        samples[i] = int16_t(std::clamp(crack * 0.9f + rumble * 0.6f, -1.0f, 1.0f) * 30000 *
                             Clamp01(t / 0.002f));
    }
    return samples;
}

// Lesson 33: a warm rose window stored plainly, and a flat-coloured
// emblem, which runs compress, stored run-length encoded with its rows top
// down (the lesson turns that texture's coordinates over).
Picture RoseWindow() {
    Picture p(128, 128, 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float u = (x + 0.5f) / 64 - 1, v = (y + 0.5f) / 64 - 1;
            float r = std::hypot(u, v), a = std::atan2(v, u);
            // A whole multiple of the angle gives eight petals and joins smoothly where atan2
            // jumps from pi to -pi.
            float petals = 0.5f + 0.5f * std::cos(a * 8);
            Colour c =
                Mix(Rgb(120, 20, 10), Rgb(250, 170, 40), petals * Smoothstep(0.95f, 0.3f, r));
            c = Mix(c, Rgb(255, 235, 150), Smoothstep(0.25f, 0.15f, r));
            float lead = Smoothstep(0.03f, 0.0f, std::fabs(std::fmod(r * 5, 1.0f) - 0.5f) - 0.45f);
            c = Mix(c, Rgb(40, 20, 10), lead * 0.8f);
            c = Mix(c, Rgb(90, 40, 20), Smoothstep(0.95f, 1.0f, r));
            c.a = Smoothstep(1.0f, 0.97f, r);
            p.Set(x, y, c);
        }
    return p;
}

// Uses hard tests instead of soft edges, so neighbouring pixels are often identical and form runs.
Picture Emblem() {
    Picture p(128, 128, 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Colour c = (y / 16) % 2 == 0 ? Rgb(30, 70, 200) : Rgb(235, 240, 255);
            if (x < 64 && y < 64) c = Rgb(10, 30, 120);
            // A five-pointed star in the corner, and an arrow pointing up.
            float u = x - 32 + 0.5f, v = y - 32 + 0.5f;
            // Measures the angle from straight up, since v grows downwards, so one of the star's
            // tips points up. The radius swings between 5 in the notches and 23 at the tips.
            float ang = std::atan2(u, -v), rad = std::hypot(u, v);
            float star = 14 + 9 * std::cos(5 * ang);
            if (x < 64 && y < 64 && rad < star) c = Rgb(255, 255, 255);
            // The head widens from 2 pixels either side at y = 72 until the limits on x stop it;
            // from y = 96 only the narrow shaft remains.
            if (x >= 84 && x < 108 && y >= 72 && y < 124 && std::abs(x - 96) <= (y - 72) / 2 + 2 &&
                (y < 96 || std::abs(x - 96) < 5))
                c = Rgb(230, 40, 40);
            c.a = 1;
            p.Set(x, y, c);
        }
    return p;
}

// Reversing the rows and setting the origin bit belong together: with only one of them, a reader
// that honours the bit would show the picture upside down. The rows go into a copy, so none is
// overwritten before it is read.
bool WriteTopDownTga(const std::string& path, const Picture& picture) {
    Picture flipped = picture;
    for (int y = 0; y < picture.height; ++y)
        std::copy(picture.At(0, picture.height - 1 - y),
                  picture.At(0, picture.height - 1 - y) + picture.width * picture.channels,
                  flipped.At(0, y));
    std::vector<uint8_t> bytes = EncodeTga(flipped, TgaKind::RunLength, 32);
    // Byte 17 is the last of the 18-byte TGA header. The bit is added with OR to keep the alpha
    // depth stored in the same byte.
    bytes[17] |= 0x20;  // origin top-left: the rows are stored top down
    return WriteRaw(path, bytes);
}

// Lesson 26: a polished floor of marble tiles, a beach ball and a bright
// room to reflect.
Picture MarbleFloor() {
    Picture p(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Tile column plus tile row decides the shade: x = 70, y = 10 gives 1 + 0, a dark
            // tile.
            bool dark = ((x / 64) + (y / 64)) % 2 == 1;
            float vein =
                std::fabs(std::sin((x + y) / 18.0f + Fbm(x / 24.0f, y / 24.0f, 91, 5) * 6));
            Colour c = dark ? Mix(Rgb(60, 70, 90), Rgb(110, 120, 140), vein)
                            : Mix(Rgb(210, 205, 195), Rgb(250, 248, 240), vein);
            int gx = x % 64, gy = y % 64;
            // Joints are drawn only on the left and top of each tile, so where tiles meet, the
            // line is 2 pixels wide, not 4.
            if (gx < 2 || gy < 2) c = Rgb(40, 40, 45);
            p.Set(x, y, c);
        }
    return p;
}

Picture BeachBall() {
    Picture p(256, 128);
    const Colour stripes[6] = {Rgb(230, 30, 30),  Rgb(250, 250, 250), Rgb(30, 90, 230),
                               Rgb(250, 210, 30), Rgb(250, 250, 250), Rgb(30, 170, 60)};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            // Multiplying before dividing keeps the integer result spread over 0 to 5: x = 100
            // gives 600 / 256 = 2, blue, and x = 255 gives 5.
            Colour c = stripes[(x * 6) / 256];
            // Distance from the nearer pole. Rows 0 to 7 at each end are plain white, which hides
            // the place where the stripes would pinch together on a ball.
            float pole = std::min(y, 127 - y) / 128.0f;
            c = Mix(Rgb(250, 250, 250), c, Smoothstep(0.06f, 0.09f, pole));
            p.Set(x, y, c);
        }
    return p;
}

// A sphere map of a room with two windows: bright sky above, a warm floor
// below, the highlights where the windows are.
Picture Environment() {
    Picture p(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float u = (x + 0.5f) / 64 - 1, v = (y + 0.5f) / 64 - 1;
            Colour c = LinearGradient(u, v, 0, -1, 0, 1, Rgb(200, 225, 255), Rgb(120, 80, 50));
            c = Mix(c, Rgb(255, 255, 255), SoftBlob(u, v, -0.45f, -0.45f, 0.25f, 0.3f));
            c = Mix(c, Rgb(255, 250, 220), SoftBlob(u, v, 0.5f, -0.3f, 0.18f, 0.22f) * 0.8f);
            // Full brightness holds to a radius of 0.2, then drops to 0.68 at radius 1 and 0.6 in
            // the corners.
            c = Scale(c, 0.6f + 0.4f * Clamp01(1.2f - std::hypot(u, v)));
            p.Set(x, y, c);
        }
    return p;
}

}  // namespace

// Returns true only if each step succeeded. The call stands before && ok on purpose: the other way
// round, the first failure would skip the files that follow.
bool GenerateGalleryAndReflectionData(const GenContext& context) {
    const auto tga = [&](const char* name, const Picture& picture, int bits) {
        return WriteTga(context.Path(name), picture, TgaKind::Uncompressed, bits);
    };
    bool ok = tga("Data/BlueFace.tga", Sprite(128, 128, BlueFace), 32);
    ok = tga("Data/Bucket.tga", Sprite(128, 128, Bucket), 32) && ok;
    ok = tga("Data/Target.tga", Sprite(128, 128, Target), 32) && ok;
    ok = tga("Data/Coke.tga", Sprite(64, 128, Can), 32) && ok;
    ok = tga("Data/Vase.tga", Sprite(64, 128, Vase), 32) && ok;
    ok = tga("Data/Explode.tga", ExplosionSheet(), 32) && ok;
    ok = tga("Data/Ground.tga", Ground(), 24) && ok;
    ok = tga("Data/Sky.tga", Sky(), 32) && ok;
    ok = tga("Data/Crosshair.tga", Sprite(64, 64, Crosshair), 32) && ok;
    ok = GalleryFont(context) && ok;
    // The rate must equal kRate inside Shot, or the sound plays at the wrong pitch and length.
    ok = WriteWav(context.Path("Data/shot.wav"), Shot(), 22050) && ok;

    ok = tga("Data/Uncompressed.tga", RoseWindow(), 32) && ok;
    ok = WriteTopDownTga(context.Path("Data/Compressed.tga"), Emblem()) && ok;

    ok = WriteBmp24(context.Path("Data/EnvWall.bmp"), MarbleFloor()) && ok;
    ok = WriteBmp24(context.Path("Data/Ball.bmp"), BeachBall()) && ok;
    ok = WriteBmp24(context.Path("Data/EnvRoll.bmp"), Environment()) && ok;
    return ok;
}

}  // namespace assetgen
