// The pictures of the first textured lessons: a portrait, a wooden crate
// face, a glass pane and a brick wall, all 256 x 256.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;

// A smiling face in front of a soft blue background, shoulders in a red jumper.
Picture Portrait() {
    Picture p(kSize, kSize);
    const Colour skin = Rgb(236, 192, 158), skinShade = Rgb(204, 150, 118);
    const Colour hair = Rgb(92, 56, 30), hairLight = Rgb(140, 92, 52);
    const Colour jumper = Rgb(196, 48, 44), jumperShade = Rgb(130, 28, 30);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Colour c = RadialGradient(fx, fy, 90, 70, 260, Rgb(168, 210, 236), Rgb(52, 98, 150));
            c = Mix(c, Scale(c, 0.9f), Fbm(fx / 40, fy / 40, 11) * 0.5f);

            // Shoulders and neck.
            float body = Ellipse(fx, fy, 128, 262, 118, 62);
            Colour cloth = Mix(jumper, jumperShade,
                               Smoothstep(200, 256, fy) * 0.6f + Fbm(fx / 6, fy / 6, 5) * 0.25f);
            c = Mix(c, cloth, body);
            float neck = Ellipse(fx, fy, 128, 188, 26, 34) * (1 - body);
            c = Mix(c, Mix(skin, skinShade, 0.45f), neck);

            // Ears, then the head over them, lit from the upper left.
            for (float ex : {66.0f, 190.0f})
                c = Mix(c, skinShade, Ellipse(fx, fy, ex, 118, 11, 17));
            float head = Ellipse(fx, fy, 128, 114, 60, 74);
            Colour face = Mix(skin, skinShade, Smoothstep(20, 90, std::hypot(fx - 110, fy - 90)));
            c = Mix(c, face, head);
            // Rosy cheeks.
            for (float cx : {98.0f, 158.0f})
                c = Mix(c, Rgb(232, 140, 130), SoftBlob(fx, fy, cx, 140, 14, 10) * 0.45f * head);

            // Hair: a cap over the top of the head with a side fringe.
            float cap = Ellipse(fx, fy, 128, 92, 66, 60);
            float fringeLine = 68 + 16 * std::sin((fx - 60) / 30) + (fx - 128) * 0.12f;
            float hairMask = cap * Smoothstep(fringeLine + 2, fringeLine - 2, fy);
            hairMask = std::max(hairMask, cap * (1 - head));
            float strands = ValueNoise(fx / 3, fy / 18, 21);
            c = Mix(c, Mix(hair, hairLight, strands * 0.6f), Clamp01(hairMask));

            // Eyebrows.
            for (float bx : {104.0f, 152.0f}) {
                float arch = 92 - 4 * std::cos((fx - bx) / 14);
                float brow = Smoothstep(3.5f, 1.5f, std::fabs(fy - arch)) *
                             Smoothstep(16, 12, std::fabs(fx - bx));
                c = Mix(c, hair, brow);
            }
            // Eyes: white, blue iris, pupil, a highlight.
            for (float ex : {104.0f, 152.0f}) {
                c = Mix(c, Rgb(250, 250, 246), Ellipse(fx, fy, ex, 110, 12, 7.5f));
                c = Mix(c, Rgb(70, 120, 170), Ellipse(fx, fy, ex + 1, 110, 5.5f, 5.5f));
                c = Mix(c, Rgb(16, 16, 24), Ellipse(fx, fy, ex + 1, 110, 2.6f, 2.6f));
                c = Mix(c, Rgb(255, 255, 255), Ellipse(fx, fy, ex + 2.5f, 108, 1.3f, 1.3f));
            }
            // Nose: a soft shadow and a tip.
            c = Mix(c, skinShade, SoftBlob(fx, fy, 131, 132, 7, 14) * 0.6f);
            c = Mix(c, Mix(skin, Rgb(255, 230, 210), 0.5f),
                    SoftBlob(fx, fy, 126, 134, 4, 4) * 0.5f);
            // A smile: an arc below the nose, with a hint of teeth.
            float r = std::hypot(fx - 128, fy - 126);
            float smile = Smoothstep(4, 1.5f, std::fabs(r - 34)) *
                          Smoothstep(-0.45f, -0.2f, -std::fabs(fx - 128) / 34) *
                          (fy > 148 ? 1.0f : 0.0f);
            c = Mix(c, Rgb(150, 40, 46), smile);
            float teeth = Smoothstep(2.5f, 1.0f, std::fabs(r - 30)) * (fy > 150 ? 1.0f : 0.0f) *
                          Smoothstep(20, 14, std::fabs(fx - 128));
            c = Mix(c, Rgb(248, 246, 236), teeth * 0.8f);
            p.Set(x, y, c);
        }
    return p;
}

struct Board {
    float along, across;  // position in the board: along its grain, across it
    float width;          // board width across the grain
    uint32_t seed;
};

Colour WoodColour(const Board& b, float tone) {
    const Colour light = Scale(Rgb(196, 146, 86), tone), dark = Scale(Rgb(128, 82, 42), tone);
    float grain = WoodGrain((b.across - b.width * 0.5f) / 90.0f + float(b.seed % 7) * 0.13f,
                            b.along / 90.0f, b.seed, 9.0f, 0.5f);
    Colour c = Mix(light, dark, grain);
    // Bevelled edges: the board rounds off into a dark gap.
    float edge = std::min(b.across, b.width - b.across);
    c = Scale(c, 0.55f + 0.45f * Smoothstep(0.0f, 4.0f, edge));
    return c;
}

// A crate side: a frame of four boards, three planks behind it and a brace.
Picture CrateFace() {
    Picture p(kSize, kSize);
    constexpr float frame = 30;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Colour c;
            bool inFrameTopBottom = fy < frame || fy > kSize - frame;
            bool inFrameSides = fx < frame || fx > kSize - frame;
            // The brace runs from the lower left to the upper right corner.
            float diag = (fx - (kSize - fy)) / std::sqrt(2.0f);
            bool inBrace = std::fabs(diag) < 18;
            if (inFrameSides && !(inFrameTopBottom && false)) {
                float across = fx < frame ? fx : fx - (kSize - frame);
                c = WoodColour({fy, across, frame, fx < frame ? 3u : 4u}, 0.95f);
                // Ends of the top and bottom boards overlap the side boards.
                if (inFrameTopBottom) {
                    float a2 = fy < frame ? fy : fy - (kSize - frame);
                    c = WoodColour({fx, a2, frame, fy < frame ? 1u : 2u}, 1.0f);
                }
            } else if (inFrameTopBottom) {
                float across = fy < frame ? fy : fy - (kSize - frame);
                c = WoodColour({fx, across, frame, fy < frame ? 1u : 2u}, 1.0f);
            } else if (inBrace) {
                float along = (fx + (kSize - fy)) / std::sqrt(2.0f);
                c = WoodColour({along, diag + 18, 36, 9u}, 1.04f);
                // The brace casts a little shadow on the planks below it.
            } else {
                const float plankHeight = (kSize - 2 * frame) / 3.0f;
                int plank = int((fy - frame) / plankHeight);
                float across = fy - frame - plank * plankHeight;
                c = WoodColour({fx, across, plankHeight, 20u + uint32_t(plank)}, 0.82f);
                float shadow = Smoothstep(26, 18, std::fabs(diag)) * 0.35f;
                c = Scale(c, 1 - shadow);
                // Shadow of the frame on the recessed planks.
                float inner =
                    std::min({fx - frame, kSize - frame - fx, fy - frame, kSize - frame - fy});
                c = Scale(c, 0.7f + 0.3f * Smoothstep(0, 8, inner));
            }
            // Nails at the corners of the frame and the ends of the brace.
            for (float nx : {15.0f, kSize - 15.0f})
                for (float ny : {15.0f, kSize - 15.0f}) {
                    float head = Ellipse(fx, fy, nx, ny, 4.5f, 4.5f);
                    Colour metal =
                        Mix(Rgb(70, 66, 62), Rgb(160, 156, 150),
                            Smoothstep(4, 0, std::hypot(fx - nx + 1.5f, fy - ny + 1.5f)));
                    c = Mix(c, metal, head);
                }
            p.Set(x, y, c);
        }
    return p;
}

// A pale glass pane in four panes with lead strips, streaked with light.
Picture GlassPane() {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Colour c =
                LinearGradient(fx, fy, 0, 0, kSize, kSize, Rgb(200, 226, 240), Rgb(150, 190, 214));
            // Diagonal reflections, brighter in bands.
            float band = std::sin((fx + fy) / 22.0f) * 0.5f + 0.5f;
            float streak =
                Smoothstep(0.8f, 1.0f, band) * (0.6f + 0.4f * ValueNoise(fx / 30, fy / 30, 7));
            c = Mix(c, Rgb(255, 255, 255), streak * 0.7f);
            c = Mix(c, Rgb(235, 245, 250), Fbm(fx / 24, fy / 24, 3) * 0.25f);
            // Lead strips: the outer frame and a cross.
            float edge = std::min({fx, fy, kSize - fx, kSize - fy});
            float cross = std::min(std::fabs(fx - kSize / 2.0f), std::fabs(fy - kSize / 2.0f));
            float lead = std::max(Smoothstep(9, 7, edge), Smoothstep(5, 3, cross));
            Colour leadColour = Mix(Rgb(96, 104, 112), Rgb(150, 158, 166),
                                    Smoothstep(0, 4, std::min(edge, cross + 4)));
            c = Mix(c, leadColour, lead);
            p.Set(x, y, c);
        }
    return p;
}

// Red bricks in running bond with pale mortar; tiles in both directions.
Picture BrickWall() {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            BrickSample b = Bricks(fx, fy, 64, 32, 5);
            Colour c;
            if (b.mortar) {
                c = Mix(Rgb(196, 190, 178), Rgb(150, 144, 134),
                        ValueNoise(fx / 2, fy / 2, 31, 128));
            } else {
                uint32_t h = Hash2(b.column & 3, b.row & 7, 77);
                float tone = 0.8f + 0.3f * float(h & 0xFF) / 255.0f;
                Colour brick = Scale(
                    Mix(Rgb(168, 66, 44), Rgb(128, 50, 38), float((h >> 8) & 0xFF) / 255.0f), tone);
                float speckle = Fbm(fx / 5, fy / 5, 41, 3, 51);
                c = Mix(brick, Scale(brick, 0.7f), speckle * 0.8f);
                // Rounded edges catch the light on top and fall into shadow below.
                float rim = Smoothstep(0.0f, 0.12f, b.edge);
                c = Scale(c, 0.7f + 0.3f * rim + (b.v < 0.2f ? 0.08f : 0.0f));
            }
            p.Set(x, y, c);
        }
    return p;
}

}  // namespace

bool GenerateBasicLessonTextures(const GenContext& context) {
    return WriteBmp24(context.Path("Data/Tavo.bmp"), Portrait()) &&
           WriteBmp24(context.Path("Data/Crate.bmp"), CrateFace()) &&
           WriteBmp24(context.Path("Data/glass.bmp"), GlassPane()) &&
           WriteBmp24(context.Path("Data/Wall.bmp"), BrickWall());
}

}  // namespace assetgen
