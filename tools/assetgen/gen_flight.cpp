// The space flight's pictures: eight ground pictures (most of them coloured
// from the same height field the landscape is built from, so hills and
// colours agree), a star chart and six skies that join seamlessly round the
// box, a logo, the saucers' porthole decoration and the crosshair.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

// Computes pictures from formulas and seeded noise, then writes them as JPEG or BMP.
// GenerateFlightData builds one HeightField, which Landscape and NightLights read for height and
// shade; Landscape turns the height into a colour through Ramp and a sorted list of bands. Sky and
// Zodiac have Stars draw into the picture first and read those pixels back while painting over
// them, so that order must stay. A failed write makes the overall result false but does not stop
// the later ones.
std::vector<uint8_t> MakeTerrainHeights(int side, uint32_t seed);  // gen_terrain.cpp
// Declared by hand, so a change to the definition's parameters has to be repeated here or the link
// fails.
Picture MakeMarble(const Colour& base, const Colour& vein,
                   uint32_t seed);  // gen_bouncing_balls.cpp

namespace {

constexpr int kGround = 512, kSky = 512, kMapSide = 1024;

// The map is made when the object is constructed, over a million bytes, so one instance is passed
// round by reference.
struct HeightField {
    std::vector<uint8_t> heights = MakeTerrainHeights(kMapSide, 34);
    // Picture pixel (x, y from the top) of a kGround picture laid over the map:
    // texture t runs with the map row, and the picture's top row is t = 1.
    float At(int x, int y) const {
        // Multiplying before dividing keeps the integer scaling exact: each pixel steps two map
        // cells. Row y = 0 reads map row 511 * 2 = 1022, and y = 511 reads map row 0.
        int mx = x * kMapSide / kGround, mz = (kGround - 1 - y) * kMapSide / kGround;
        return heights[size_t(mz) * kMapSide + mx] / 255.0f;
    }
    // Light from the north-west on the slope.
    float Shade(int x, int y) const {
        // The neighbours are held inside the picture, so At never indexes past the map; on the
        // border the difference spans one pixel instead of two.
        float dx = At(std::min(x + 1, kGround - 1), y) - At(std::max(x - 1, 0), y);
        float dy = At(x, std::min(y + 1, kGround - 1)) - At(x, std::max(y - 1, 0));
        // Flat ground gets 0.78. A sum dx + dy of 0.02 gives 0.60, and from about 0.087 upwards
        // the result stays 0.
        return Clamp01(0.78f - (dx + dy) * 9.0f);
    }
};

// Heights use the same 0 to 1 scale as HeightField::At.
struct Band {
    float height;
    Colour colour;
};

// Blends linearly between the two bands around h and holds the end colours outside them. The list
// must not be empty and must rise in height. With the meadows, h = 0.135 lies between 0.11 and
// 0.16, so it gives an even mix of those two colours.
Colour Ramp(const std::vector<Band>& bands, float h) {
    if (h <= bands.front().height) return bands.front().colour;
    // On reaching band i, h is already above band i - 1, so the divisor below is greater than
    // zero.
    for (size_t i = 1; i < bands.size(); ++i)
        if (h <= bands[i].height)
            return Mix(bands[i - 1].colour, bands[i].colour,
                       (h - bands[i - 1].height) / (bands[i].height - bands[i - 1].height));
    return bands.back().colour;
}

Picture Landscape(const HeightField& field, const std::vector<Band>& bands, uint32_t seed,
                  float grain) {
    Picture p(kGround, kGround);
    for (int y = 0; y < kGround; ++y)
        for (int x = 0; x < kGround; ++x) {
            float h = field.At(x, y);
            float n = Fbm(x / 9.0f, y / 9.0f, seed, 4, 0);
            // With noise from 0 to 1 the height shifts by at most 0.03 either way, so colour
            // borders stray from the exact contour lines. Ramp takes care of values pushed past
            // the ends.
            Colour c = Ramp(bands, h + (n - 0.5f) * 0.06f);
            // Shade moves the brightness between 0.55 and 1.25. The grain factor is 1 at n = 0.5,
            // and a grain of 0.15 spreads it from 0.85 to 1.15.
            c = Scale(c, (0.55f + 0.7f * field.Shade(x, y)) * (1 - grain + grain * 2 * n));
            p.Set(x, y, c);
        }
    return p;
}

// Night: dark land with warm lights gathered in the lowlands.
Picture NightLights(const HeightField& field) {
    Picture p(kGround, kGround);
    for (int y = 0; y < kGround; ++y)
        for (int x = 0; x < kGround; ++x) {
            float h = field.At(x, y);
            Colour c = Scale(Rgb(24, 30, 44), 0.6f + 0.6f * field.Shade(x, y));
            // No town from height 0.35 upwards; at 0.15 and below the noise alone decides.
            float town = Clamp01((0.35f - h) * 5.0f) * Fbm(x / 30.0f, y / 30.0f, 71, 3, 0);
            // Hashing the pixel's position gives a scattered but repeatable number from 0 to 999.
            // With town at 1 the limit below is 180, so about 18% of the pixels light up.
            uint32_t spot = Hash2(x, y, 5) % 1000;
            if (spot < uint32_t(town * 180))
                c = Mix(Rgb(255, 200, 110), Rgb(255, 240, 200), (spot % 7) / 7.0f);
            else
                c = Mix(c, Rgb(90, 70, 40), town * 0.5f);
            p.Set(x, y, c);
        }
    return p;
}

Picture StoneWall() {
    Picture p(kGround, kGround);
    for (int y = 0; y < kGround; ++y)
        for (int x = 0; x < kGround; ++x) {
            BrickSample b = Bricks(float(x), float(y), 96, 48, 5);
            // The seed changes with the row and column of the stone, so the grain breaks at the
            // joints instead of running on into the next stone.
            float n = Fbm(x / 14.0f, y / 14.0f, 13 + b.row * 31 + b.column, 4, 0);
            Colour stone =
                Mix(Rgb(150, 138, 120), Rgb(104, 96, 88), Hash2(b.row, b.column, 9) % 100 / 100.0f);
            Colour c = b.mortar ? Rgb(70, 66, 60) : Mix(stone, Scale(stone, 0.75f), n);
            // Darkens stones to 0.8 at the rim; full brightness is reached where b.edge is a
            // third.
            if (!b.mortar) c = Scale(c, 0.8f + 0.2f * Clamp01(b.edge * 3));
            p.Set(x, y, c);
        }
    return p;
}

// Concentric rings round a four-pointed star, 24-bit BMP.
Picture Logo() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Coordinates from the centre; the half pixel keeps the picture symmetric.
            float fx = x + 0.5f - 128, fy = y + 0.5f - 128, r = std::hypot(fx, fy);
            Colour c =
                LinearGradient(float(x), float(y), 0, 0, 0, kSize, Rgb(20, 40, 90), Rgb(8, 14, 40));
            // Each ring peaks on its radius and fades linearly to nothing, 5 pixels away for the
            // outer and 2.5 for the inner, so the two never overlap.
            float ring =
                Clamp01(1 - std::fabs(r - 100) / 5) + Clamp01(1 - std::fabs(r - 84) / 2.5f);
            c = Mix(c, Rgb(230, 190, 80), ring);
            float ax = std::fabs(fx), ay = std::fabs(fy);
            float star = (ax * 0.18f + ay < 70 && ay * 0.18f + ax < 70) ? 1.0f : 0.0f;
            star = std::max(star, Ellipse(fx, fy, 0, 0, 22, 22));
            c = Mix(c, Mix(Rgb(255, 250, 230), Rgb(240, 200, 90), r / 70), star);
            p.Set(x, y, c);
        }
    return p;
}

// Blends stars into p at places drawn from the seed. Adding, removing or moving a draw from random
// changes every star after it.
void Stars(Picture& p, uint32_t seed, int count, float brightness) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        int x = random.Below(p.width), y = random.Below(p.height);
        // The product of two uniform draws is mostly small, so faint stars outnumber bright ones.
        // The factor ranges from 0.3 to 1.
        float b = brightness * (0.3f + 0.7f * random.Uniform() * random.Uniform());
        Colour tint = Mix(Rgb(200, 215, 255), Rgb(255, 236, 200), random.Uniform());
        Blend(p, x, y, tint, b);
        // The brightest stars get four arms at 40% strength. Arms wrap across the sides, so a star
        // on the edge continues on the opposite one, but stop at the top and bottom rows.
        if (b > 0.75f * brightness)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                Blend(p, (x + dx + p.width) % p.width, std::clamp(y + dy, 0, p.height - 1), tint,
                      b * 0.4f);
    }
}

// The looks in GenerateFlightData are filled in by position, so swapping two members of the same
// type here would silently change the skies.
struct SkyLook {
    Colour horizon, zenith;
    Colour cloud, cloudShade;
    float cover;  // 0 clear .. 1 overcast
    float stars;  // star brightness, 0 for none
    Colour glow;  // low sun glow on the horizon, black for none
    // Used as it is for the stars, and with offsets 3 and 11 for the cloud shapes and their
    // shading, so the two noise patterns differ.
    uint32_t seed;
};

// Zenith at the top row, horizon at the bottom; the clouds tile across, so
// the box's four sides join without a seam.
Picture Sky(const SkyLook& look) {
    Picture p(kSky, kSky);
    // Must come before the loop, which picks up each star from p just before it overwrites that
    // pixel.
    if (look.stars > 0) {
        Stars(p, look.seed, 900, look.stars);
    }
    for (int y = 0; y < kSky; ++y)
        for (int x = 0; x < kSky; ++x) {
            // Dividing by kSky - 1 makes the top row exactly 1 and the bottom row exactly 0.
            float height = 1.0f - float(y) / (kSky - 1);  // 0 at the horizon
            // The power below 1 brings in the zenith colour early: at height 0.25 the mix is
            // already about 0.44.
            Colour base = Mix(look.horizon, look.zenith, std::pow(height, 0.6f));
            // The cosine makes one full turn over the width, so both sides agree. The glow is
            // strongest at the left and right edges and falls to a fifth of that in the middle.
            float glow =
                std::exp(-height * 5.0f) * (0.6f + 0.4f * std::cos(float(x) / kSky * 6.2831853f));
            base.r += look.glow.r * glow;
            base.g += look.glow.g * glow;
            base.b += look.glow.b * glow;
            Colour star = p.Get(x, y);
            // Cloud cover dims the stars even between the clouds: a cover of 0.1 keeps 90% of
            // their light.
            base.r += star.r * (1 - look.cover);
            base.g += star.g * (1 - look.cover);
            base.b += star.b * (1 - look.cover);
            // Clouds stretched along the horizon, thinner towards the top.
            float u = float(x) / kSky * 6, v = float(y) / kSky * 4;
            // The last argument matches the 6 units that u spans, which lets the noise repeat at
            // the right edge. The shading noise doubles u and so takes 12; change span and period
            // together.
            float n = Fbm(u, v * (1.4f - 0.6f * height), look.seed + 3, 6, 6);
            // More cover lowers both thresholds: 0.2 gives 0.56 to 0.75, while 0.9 gives 0.35 to
            // 0.575, so far more of the noise turns into cloud.
            float amount = Smoothstep(0.62f - look.cover * 0.3f, 0.8f - look.cover * 0.25f, n);
            // Clouds keep 0.35 of their strength at the horizon, rise to about 0.93 at height 0.35
            // and ease off to about 0.8 at the top.
            amount *= 0.35f + 0.65f * Smoothstep(0.0f, 0.35f, height) * (1.0f - 0.3f * height);
            float shade = Fbm(u * 2 + 0.3f, v * 2, look.seed + 11, 4, 12);
            // Stretches the noise so that values below about 0.15 are fully lit and those above
            // about 0.92 fully shaded.
            Colour cloud = Mix(look.cloud, look.cloudShade, Clamp01(shade * 1.3f - 0.2f));
            p.Set(x, y, Mix(base, cloud, Clamp01(amount)));
        }
    return p;
}

// The star chart: deep blue night with a faint band of the galaxy.
Picture Zodiac() {
    Picture p(kSky, kSky);
    Stars(p, 2024, 1600, 1.0f);
    for (int y = 0; y < kSky; ++y)
        for (int x = 0; x < kSky; ++x) {
            // A bell curve around row 281.6 that sways 40 rows up and down in one full wave over
            // the width. At 60 rows from its centre it has fallen to about 0.37.
            float band = std::exp(-std::pow(
                (y - kSky * 0.55f - 40 * std::sin(x / float(kSky) * 6.2831853f)) / 60.0f, 2.0f));
            float n = Fbm(x / 40.0f, y / 40.0f, 17, 5, kSky / 40);
            Colour c = Mix(Rgb(4, 6, 20), Rgb(40, 34, 70), band * n);
            Colour s = p.Get(x, y);
            p.Set(x, y, Colour{c.r + s.r, c.g + s.g, c.b + s.b});
        }
    return p;
}

// One round window with a dark rim on a plain hull colour (the background,
// which the loader keys out).
Picture Porthole() {
    constexpr int kSize = 64;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float r = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            // The later tests override the earlier ones, so the radii must shrink from line to
            // line. The steps are hard, not blended, so pixels outside the rim keep exactly this
            // background colour.
            Colour c = Rgb(96, 96, 104);
            if (r < 24) c = Rgb(40, 40, 48);
            if (r < 19) c = Mix(Rgb(255, 250, 200), Rgb(255, 170, 40), Clamp01(r / 19));
            p.Set(x, y, c);
        }
    return p;
}

// A green ring with four ticks and a centre dot on black.
Picture Crosshair() {
    constexpr int kSize = 64;
    Picture p(kSize, kSize);
    const Colour green = Rgb(80, 255, 120);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f - 32, fy = y + 0.5f - 32, r = std::hypot(fx, fy);
            // Full strength within half a pixel of radius 22, gone at 1.5 pixels.
            float ring = Clamp01(1.5f - std::fabs(r - 22));
            // Pixel centres lie at halves, so the 1.2 limit admits only -0.5 and 0.5 and each tick
            // is two pixels wide.
            float ticks = ((std::fabs(fx) < 1.2f && std::fabs(fy) > 10 && std::fabs(fy) < 30) ||
                           (std::fabs(fy) < 1.2f && std::fabs(fx) > 10 && std::fabs(fx) < 30))
                              ? 1.0f
                              : 0.0f;
            float dot = Clamp01(2.5f - r);
            // The maximum, not the sum, so the crossings of ticks and ring are no brighter than
            // the rest.
            float a = std::max({ring, ticks, dot});
            if (a > 0) p.Set(x, y, Scale(green, a));
        }
    return p;
}

}  // namespace

bool GenerateFlightData(const GenContext& context) {
    // Shared by the four landscapes and the night picture, so their hills line up.
    const HeightField field;
    // Ramp needs these lists in rising order; above 0.9 the last meadow colour holds.
    const std::vector<Band> meadows = {{0.0f, Rgb(40, 86, 130)},    {0.08f, Rgb(70, 120, 150)},
                                       {0.11f, Rgb(196, 186, 140)}, {0.16f, Rgb(82, 140, 58)},
                                       {0.45f, Rgb(48, 100, 40)},   {0.62f, Rgb(118, 104, 80)},
                                       {0.8f, Rgb(140, 134, 128)},  {0.9f, Rgb(248, 248, 252)}};
    const std::vector<Band> desert = {{0.0f, Rgb(170, 120, 70)},
                                      {0.4f, Rgb(214, 170, 110)},
                                      {0.7f, Rgb(180, 110, 64)},
                                      {1.0f, Rgb(120, 70, 44)}};
    const std::vector<Band> snow = {{0.0f, Rgb(150, 170, 190)},
                                    {0.3f, Rgb(220, 228, 238)},
                                    {0.6f, Rgb(246, 248, 252)},
                                    {0.8f, Rgb(120, 120, 128)},
                                    {1.0f, Rgb(250, 250, 255)}};
    const std::vector<Band> lakes = {{0.0f, Rgb(20, 70, 140)},
                                     {0.3f, Rgb(60, 140, 200)},
                                     {0.33f, Rgb(200, 230, 240)},
                                     {0.5f, Rgb(120, 190, 200)},
                                     {1.0f, Rgb(230, 245, 250)}};
    bool ok = WriteJpeg(context.Path("Data/boden.jpg"), Landscape(field, meadows, 101, 0.15f));
    // The write stands to the left of ok so that it runs even after an earlier failure; the other
    // way round, && would skip it.
    ok = WriteJpeg(context.Path("Data/marble.jpg"),
                   MakeMarble(Rgb(214, 206, 192), Rgb(120, 84, 70), 8)) &&
         ok;
    ok = WriteJpeg(context.Path("Data/Base.jpg"), Landscape(field, desert, 102, 0.2f)) && ok;
    ok = WriteJpeg(context.Path("Data/Bumps.jpg"), Landscape(field, snow, 103, 0.1f)) && ok;
    ok = WriteJpeg(context.Path("Data/Glass.jpg"), Landscape(field, lakes, 104, 0.08f)) && ok;
    ok = WriteJpeg(context.Path("Data/Lights.jpg"), NightLights(field)) && ok;
    ok = WriteJpeg(context.Path("Data/Wand.jpg"), StoneWall()) && ok;
    ok = WriteBmp24(context.Path("Data/Logo.bmp"), Logo()) && ok;
    ok = WriteJpeg(context.Path("Data/zodiak.jpg"), Zodiac()) && ok;

    // Matched by index with the file names below, so both arrays must keep the same order.
    const SkyLook skies[6] = {
        {Rgb(190, 220, 245),
         Rgb(40, 100, 200),
         Rgb(255, 255, 255),
         Rgb(180, 190, 210),
         0.2f,
         0,
         {},
         601},
        {Rgb(255, 150, 70), Rgb(50, 40, 110), Rgb(255, 190, 150), Rgb(120, 60, 90), 0.35f, 0,
         Rgb(120, 60, 10), 602},
        {Rgb(176, 180, 186),
         Rgb(110, 116, 126),
         Rgb(214, 216, 220),
         Rgb(120, 124, 132),
         0.9f,
         0,
         {},
         603},
        {Rgb(20, 30, 60), Rgb(2, 4, 16), Rgb(50, 56, 76), Rgb(20, 24, 36), 0.1f, 1.0f, {}, 604},
        {Rgb(250, 190, 200), Rgb(90, 120, 200), Rgb(255, 230, 236), Rgb(200, 150, 180), 0.3f, 0,
         Rgb(60, 30, 40), 605},
        {Rgb(90, 96, 100), Rgb(30, 34, 44), Rgb(120, 124, 130), Rgb(40, 42, 50), 0.75f, 0, {}, 606},
    };
    const char* names[6] = {"Data/sky_01.jpg", "Data/sky_02.jpg", "Data/sky_03.jpg",
                            "Data/sky_04.jpg", "Data/sky_05.jpg", "Data/sky_06.jpg"};
    for (int i = 0; i < 6; ++i) ok = WriteJpeg(context.Path(names[i]), Sky(skies[i])) && ok;

    ok = WriteBmp24(context.Path("Data/PortHoles_1.bmp"), Porthole()) && ok;
    ok = WriteBmp24(context.Path("Data/Crosshair.bmp"), Crosshair()) && ok;
    return ok;
}

}  // namespace assetgen
