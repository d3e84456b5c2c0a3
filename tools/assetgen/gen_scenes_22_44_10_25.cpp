// Data of the emboss, lens-flare, walk-through and morphing lessons: stone
// tiles with their height map and two badges; four flare elements on black
// and a font sheet; a muddy texture and a small set of rooms; and three
// shapes of 486 points each.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/glyphs.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// --- emboss: a 4 x 4 wall of stone tiles, each with a raised ring -----------

constexpr int kTileSize = 256, kTiles = 4, kCell = kTileSize / kTiles;

// Colour and height pictures both read this sample, which keeps the painted grout and the relief
// in step pixel by pixel.
struct TileSample {
    float height;     // 0 in the grout, 1 on top of a ring
    int column, row;  // which tile
};

TileSample SampleTiles(int x, int y) {
    const float fx = x + 0.5f, fy = y + 0.5f;
    // Cells are 64 pixels wide. For x = 130 the column is 2 and u is 130.5 - 128 = 2.5, which is
    // still inside the 3 pixels of grout.
    const int column = x / kCell, row = y / kCell;
    const float u = fx - column * kCell, v = fy - row * kCell;
    // Distance to the tile's edge; the bevel rises over 8 pixels after 3 of grout.
    const float edge = std::min(std::min(u, kCell - u), std::min(v, kCell - v));
    // The base is 0.15 in the grout and reaches 0.70 from 11 pixels inwards; the ring's 0.3 then
    // brings the top to exactly 1.
    float height = 0.15f + 0.55f * Smoothstep(3.0f, 11.0f, edge);
    // A ring, raised, in the middle of every tile.
    const float r = std::hypot(u - kCell / 2.0f, v - kCell / 2.0f);
    // Edges given high to low make the step fall: the ring is full within 2 pixels of radius 17
    // and gone at 5, so it spans 12 to 22. The second factor fades it out towards the grout.
    height += 0.3f * Smoothstep(5.0f, 2.0f, std::fabs(r - 17.0f)) * Smoothstep(3, 11, edge);
    // A rough surface.
    height += 0.08f * (Fbm(fx / 9, fy / 9, 221, 3) - 0.5f);
    // The roughness can carry the ring's top, already at 1, a little beyond it, so the height is
    // clamped.
    return {Clamp01(height), column, row};
}

Picture StoneTiles() {
    Picture p(kTileSize, kTileSize);
    const Colour sand = Rgb(198, 170, 128), ochre = Rgb(176, 122, 78), grout = Rgb(96, 88, 80);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            TileSample s = SampleTiles(x, y);
            // Hashing the tile and not the pixel gives a whole tile one shade. The remainder is
            // taken in integers before the float division, so the shade runs from 0 to 0.999.
            float shade = Hash2(s.column, s.row, 7) % 1000 / 1000.0f;
            Colour stone = Mix(sand, ochre, shade * 0.7f);
            stone = Mix(stone, Scale(stone, 0.8f), Fbm(x / 14.0f, y / 14.0f, 31));
            // The height decides the material. Grout at 0.15 stays under 0.2 even with the
            // roughness of about 0.04 either way, while a tile's face at 0.70 is well past 0.45
            // and shows pure stone.
            p.Set(x, y, Mix(grout, stone, Smoothstep(0.2f, 0.45f, s.height)));
        }
    return p;
}

// The same sampler as the colour picture, written as grey. A change to the tile layout therefore
// belongs in SampleTiles, where both pictures pick it up.
Picture TileHeights() {
    Picture p(kTileSize, kTileSize);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x) {
            float h = SampleTiles(x, y).height;
            p.Set(x, y, {h, h, h});
        }
    return p;
}

// A small badge: a word on a dark panel with a light rim.
bool Badge(const GenContext& context, const char* file, const char* word, const Colour& panel,
           const Colour& ink) {
    Picture p(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            // The rim is 3 pixels wide on all four sides: 0 to 2 and 125 to 127 across, 0 to 2 and
            // 61 to 63 down.
            const bool rim = x < 3 || y < 3 || x >= 125 || y >= 61;
            p.Set(x, y, rim ? ink : Mix(panel, Scale(panel, 0.6f), y / 64.0f));
        }
    // If the label cannot be drawn, the chain stops and no file is written for this badge.
    return DrawLabel(p, FontFile("DejaVu Sans:bold"), word, 22, 64, 41, ink) &&
           WriteBmp24(context.Path(file), p);
}

// --- lens flare: four grey elements on black, tinted when drawn -----------

template <class F>
Picture Radial(F intensity) {
    // Calls intensity(r, angle) for each pixel, with r = 1 at the middle of a side and about 1.4
    // in the corners, and the angle in radians. Results are clamped, so a callback may add up
    // terms beyond 1.
    constexpr int kSize = 128;
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -0.992 up to 0.992. With an even size no pixel falls on the
            // exact centre, where the angle would have no meaning.
            float dx = (x + 0.5f) / (kSize / 2.0f) - 1, dy = (y + 0.5f) / (kSize / 2.0f) - 1;
            float v = Clamp01(intensity(std::hypot(dx, dy), std::atan2(dy, dx)));
            p.Set(x, y, {v, v, v});
        }
    return p;
}

float Fade(float r) {
    // Full strength up to 0.85 and zero from 1 outwards, which also blacks out the corners where r
    // exceeds 1.
    return Smoothstep(1.0f, 0.85f, r);  // nothing at the square's edge
}

Picture BigGlow() {
    // At r = 0.85 the bell curve still has about 0.03 left; Fade takes that remainder to zero so
    // that no edge shows.
    return Radial([](float r, float) { return std::exp(-5.0f * r * r) * Fade(r); });
}
Picture HardGlow() {
    return Radial([](float r, float) {
        // Out to 0.35 the disc's 0.9 plus the bell curve (still 0.13 there) exceeds 1, so clamping
        // gives a solid white core. The disc then falls away by 0.55.
        return (Smoothstep(0.55f, 0.35f, r) * 0.9f + std::exp(-9.0f * r * r) * 0.4f) * Fade(r);
    });
}
Picture Halo() {
    return Radial([](float r, float) {
        // The ring peaks at 0.72 and drops to about a third of its strength 0.08 to either side,
        // at 0.64 and 0.80.
        float ring = std::exp(-std::pow((r - 0.72f) / 0.08f, 2.0f));
        return (ring * 0.9f + 0.12f * Smoothstep(0.75f, 0.0f, r)) * Fade(r);
    });
}
Picture Streaks() {
    return Radial([](float r, float angle) {
        float v = 0;
        // Six long rays and twelve faint ones, thinning towards their tips.
        for (int k = 0; k < 18; ++k) {
            // Rays lie 20 degrees apart, and every third one is a long one, which puts the long
            // rays at 60 degree steps.
            float ray = k * kPi / 9.0f;
            // This is the distance from the pixel to the line through the centre along the ray.
            float across = std::fabs(std::sin(angle - ray)) * r;
            float along = std::cos(angle - ray);
            // That line also runs out the far side. Ray k + 9 already covers the opposite
            // direction, so without this test both would be added on both sides.
            if (along <= 0) continue;
            bool major = k % 3 == 0;
            // A long ray narrows from 0.03 at the centre to 0.005 at r = 1, where the factor (1 -
            // r) has also brought its brightness to zero.
            float width = (major ? 0.025f : 0.012f) * (1.2f - r);
            v += (major ? 1.0f : 0.45f) * std::exp(-std::pow(across / width, 2.0f)) * (1 - r);
        }
        return (v + std::exp(-30.0f * r * r)) * Fade(r);
    });
}

bool FlareFont(const GenContext& context) {
    Picture sheet(256, 256);
    const std::string mono = FontFile("DejaVu Sans Mono");
    // The bold set goes in at 0 and the regular one at 128, half the sheet's size. If either
    // fails, the sheet is not written.
    return DrawGlyphSet(sheet, FontFile("DejaVu Sans Mono:bold"), 0, 13) &&
           DrawGlyphSet(sheet, mono, 128, 13) &&
           WriteBmp24(context.Path("Data/Font_44.bmp"), sheet);
}

// --- walk-through: mud and rooms ------------------------------------------

Picture Mud() {
    constexpr int kSize = 256;
    Picture p(kSize, kSize);
    const Colour wet = Rgb(74, 52, 34), dry = Rgb(140, 108, 72), pebble = Rgb(128, 104, 80);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // The picture is 256 / 32 = 8 noise cells across, matching the last argument, so a
            // change to the scale calls for a change there too.
            float n = Fbm(fx / 32, fy / 32, 51, 5, 8);
            Colour c = Mix(wet, dry, Smoothstep(0.3f, 0.7f, n));
            // Dried cracks where the noise crosses its middle.
            float crack =
                Smoothstep(0.018f, 0.0f, std::fabs(Fbm(fx / 32, fy / 32, 77, 4, 8) - 0.5f));
            c = Mix(c, Scale(wet, 0.6f), crack * 0.7f);
            // A round pebble in some of the 16-pixel cells (cells wrap, so the picture tiles).
            const int cellX = x / 16, cellY = y / 16;
            // One hash settles everything about a cell's pebble: the remainder by 3 its presence,
            // and separate groups of higher bits its offset and size. Its pixels therefore agree
            // without any stored list.
            const uint32_t h = Hash2(cellX, cellY, 93);
            if (h % 3 == 0) {
                // The centre lies 4 to 11 pixels into the cell and the radius is 2 to 5. A pixel
                // tests only its own cell, so wider ranges would cut pebbles off at the cell
                // border.
                float px = cellX * 16 + 4 + float(h >> 8 & 7),
                      py = cellY * 16 + 4 + float(h >> 12 & 7);
                float radius = 2.0f + float(h >> 16 & 3);
                // The bright spot is shifted one pixel towards smaller x and y, which makes the
                // pebble look lit from that side.
                float lit = Smoothstep(radius, 0.0f, std::hypot(fx - px + 1, fy - py + 1));
                Colour stone = Mix(Scale(pebble, 0.7f), pebble, lit);
                c = Mix(c, stone, Ellipse(fx, fy, px, py, radius, radius * 0.8f));
            }
            p.Set(x, y, c);
        }
    return p;
}

// The world file: every surface as triangles "x y z u v", each wall with a
// comment naming it.
class WorldText {
  public:
    // Only the start of the text gets the slashes, so it must stay on one line.
    void Comment(const std::string& text) { body_ += "// " + text + "\n"; }
    // A vertical wall from (x0, z0) to (x1, z1) between heights y0 and y1,
    // textured one repeat per unit.
    void Wall(float x0, float z0, float x1, float z1, float y0, float y1) {
        // The u coordinate restarts at 0 with each call and runs to the wall's length, while v
        // equals the height. A lintel from 0.75 to 1 therefore takes the same strip of the texture
        // as the wall beside it.
        float length = std::hypot(x1 - x0, z1 - z0);
        Quad({x0, y0, z0, 0, y0}, {x1, y0, z1, length, y0}, {x1, y1, z1, length, y1},
             {x0, y1, z0, 0, y1});
    }
    // A wall with a doorway (width 1, height 0.75) centred at the given
    // fraction of its length.
    void WallWithDoor(float x0, float z0, float x1, float z1, float at) {
        // For the hall's north wall, length 6 and at = 0.5 give a = 2.5 / 6 and b = 3.5 / 6, so
        // the gap runs from x = -0.5 to 0.5. The door's centre has to be at least 0.5 from both
        // ends, or a side piece would run backwards.
        float length = std::hypot(x1 - x0, z1 - z0);
        float a = (at * length - 0.5f) / length, b = (at * length + 0.5f) / length;
        auto px = [&](float t) { return x0 + (x1 - x0) * t; };
        auto pz = [&](float t) { return z0 + (z1 - z0) * t; };
        Wall(x0, z0, px(a), pz(a), 0, 1);
        Wall(px(b), pz(b), x1, z1, 0, 1);
        Wall(px(a), pz(a), px(b), pz(b), 0.75f, 1);  // the lintel
    }
    // Serves for ceilings and the block's top as well. Texture coordinates are the world's x and
    // z, so the pattern runs on unbroken where two floors meet.
    void Floor(float x0, float z0, float x1, float z1, float y) {
        Quad({x0, y, z0, x0, z0}, {x1, y, z0, x1, z0}, {x1, y, z1, x1, z1}, {x0, y, z1, x0, z1});
    }
    // A square pillar of the given half width.
    void Pillar(float cx, float cz, float half) {
        // Four sides at full room height, without a top or bottom, since floor and ceiling hide
        // those.
        Wall(cx - half, cz - half, cx + half, cz - half, 0, 1);
        Wall(cx + half, cz - half, cx + half, cz + half, 0, 1);
        Wall(cx + half, cz + half, cx - half, cz + half, 0, 1);
        Wall(cx - half, cz + half, cx - half, cz - half, 0, 1);
    }
    // The count stands before the body but is known only once the shapes have been added, so call
    // this last.
    std::string Text() const {
        return "// A few rooms to walk through: a hall with four pillars, a corridor\n"
               "// to the north, a long gallery beyond it, and a side room to the east.\n"
               "// Floors lie at y = 0, ceilings at y = 1; the eye is 0.25 above the floor.\n"
               "// Each vertex line: x y z u v.\n\n"
               "NUMPOLLIES " +
               std::to_string(triangles_) + "\n\n" + body_;
    }

  private:
    struct V {
        float x, y, z, u, v;
    };
    void Vertex(const V& v) {
        char line[96];
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f %.3f\n", v.x, v.y, v.z, v.u, v.v);
        body_ += line;
    }
    // Splits the quad along the diagonal from a to c, which keeps both triangles in the same
    // winding. The corners must be given in order around the outline, and the count rises here
    // alone.
    void Quad(const V& a, const V& b, const V& c, const V& d) {
        Vertex(a);
        Vertex(b);
        Vertex(c);
        Vertex(a);
        Vertex(c);
        Vertex(d);
        triangles_ += 2;
    }
    std::string body_;
    int triangles_ = 0;
};

// Rooms share walls, so their coordinates depend on each other: a moved door or room edge needs
// the same change in its neighbour. As it stands the text holds 128 triangles, or 384 vertex
// lines.
std::string World() {
    WorldText w;
    w.Comment("Hall: x -3..3, z -3..3");
    w.Floor(-3, -3, 3, 3, 0);
    w.Comment("Hall ceiling");
    w.Floor(-3, -3, 3, 3, 1);
    w.Comment("Hall north wall, with the door to the corridor");
    w.WallWithDoor(-3, -3, 3, -3, 0.5f);
    w.Comment("Hall south wall");
    w.Wall(3, 3, -3, 3, 0, 1);
    w.Comment("Hall west wall");
    w.Wall(-3, 3, -3, -3, 0, 1);
    w.Comment("Hall east wall, with the door to the side room");
    w.WallWithDoor(3, -3, 3, 3, 0.5f);
    w.Comment("Four pillars in the hall");
    for (float x : {-1.5f, 1.5f})
        for (float z : {-1.5f, 1.5f}) w.Pillar(x, z, 0.2f);

    w.Comment("Corridor: x -0.5..0.5, z -3..-7");
    w.Floor(-0.5f, -7, 0.5f, -3, 0);
    w.Floor(-0.5f, -7, 0.5f, -3, 1);
    w.Comment("Corridor walls");
    // Only the long sides are needed. The hall's north wall and the gallery's south wall close the
    // ends, and their gaps match the corridor's width of 1.
    w.Wall(-0.5f, -3, -0.5f, -7, 0, 1);
    w.Wall(0.5f, -7, 0.5f, -3, 0, 1);

    w.Comment("Gallery: x -4..4, z -7..-10");
    w.Floor(-4, -10, 4, -7, 0);
    w.Floor(-4, -10, 4, -7, 1);
    w.Comment("Gallery south wall, open to the corridor");
    w.WallWithDoor(-4, -7, 4, -7, 0.5f);
    w.Comment("Gallery north wall, with alcoves");
    w.Wall(4, -10, -4, -10, 0, 1);
    // The pillars' rear faces lie at z = -9.95, just clear of the wall at -10, so the two surfaces
    // do not share a plane.
    for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) w.Pillar(x, -9.8f, 0.15f);
    w.Comment("Gallery end walls");
    w.Wall(-4, -7, -4, -10, 0, 1);
    w.Wall(4, -10, 4, -7, 0, 1);

    w.Comment("Side room: x 3..7, z -2..2, behind the hall's east door");
    w.Floor(3, -2, 7, 2, 0);
    w.Floor(3, -2, 7, 2, 1);
    w.Comment("Side room walls");
    // Three walls are enough, because the hall's east wall at x = 3 covers the fourth side and
    // holds the door.
    w.Wall(3, -2, 7, -2, 0, 1);
    w.Wall(7, -2, 7, 2, 0, 1);
    w.Wall(7, 2, 3, 2, 0, 1);
    w.Comment("A low block in the side room");
    w.Wall(5, -0.5f, 6, -0.5f, 0, 0.4f);
    w.Wall(6, -0.5f, 6, 0.5f, 0, 0.4f);
    w.Wall(6, 0.5f, 5, 0.5f, 0, 0.4f);
    w.Wall(5, 0.5f, 5, -0.5f, 0, 0.4f);
    w.Floor(5, -0.5f, 6, 0.5f, 0.4f);
    return w.Text();
}

// --- morphing: three shapes of 486 points ------------------------------------

constexpr int kShapePoints = 486;

// The parameter's type fixes the array at 486 points, so a shape of another size does not compile
// and the three files keep equal counts.
std::string Points(const char* what, const float (&xyz)[kShapePoints][3]) {
    std::string text =
        std::string("// ") + what + "\nVertices: " + std::to_string(kShapePoints) + "\n";
    char line[64];
    for (const auto& p : xyz) {
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f\n", p[0], p[1], p[2]);
        text += line;
    }
    return text;
}

std::string Sphere() {
    static float xyz[kShapePoints][3];
    // Evenly spread by the golden angle, pole to pole.
    const float golden = kPi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kShapePoints; ++i) {
        // The half step keeps points off the poles: the first y is 1 - 1/486, about 0.998, so r
        // stays above zero.
        float y = 1 - 2 * (i + 0.5f) / kShapePoints;
        float r = std::sqrt(1 - y * y);
        xyz[i][0] = 4.5f * r * std::cos(golden * i);
        xyz[i][1] = 4.5f * y;
        xyz[i][2] = 4.5f * r * std::sin(golden * i);
    }
    return Points("A sphere of radius 4.5 about the origin.", xyz);
}

std::string Torus() {
    static float xyz[kShapePoints][3];
    // 27 rings around the tube, 18 points on each.
    for (int i = 0; i < kShapePoints; ++i) {
        // Integer division picks the ring and the remainder the point on it: i = 19 is ring 1,
        // point 1, giving a = 13.3 and b = 20 degrees. The product 27 * 18 must stay equal to
        // kShapePoints.
        float a = 2 * kPi * (i / 18) / 27.0f, b = 2 * kPi * (i % 18) / 18.0f;
        float r = 3.5f + 1.4f * std::cos(b);
        xyz[i][0] = r * std::cos(a);
        xyz[i][1] = r * std::sin(a);
        xyz[i][2] = 1.4f * std::sin(b);
    }
    return Points("A torus: ring radius 3.5, tube radius 1.4, facing the viewer (x-y plane).", xyz);
}

std::string Tube() {
    static float xyz[kShapePoints][3];
    // 18 circles of 27 points, stacked along y.
    for (int i = 0; i < kShapePoints; ++i) {
        float a = 2 * kPi * (i % 27) / 27.0f;
        xyz[i][0] = 2.5f * std::cos(a);
        // Circles are numbered 0 to 17, so dividing by 17 and not 18 puts the last one exactly at
        // y = 5. The angle divides by the full 27 instead, as a point at 360 degrees would repeat
        // the first.
        xyz[i][1] = -5.0f + 10.0f * (i / 27) / 17.0f;
        xyz[i][2] = 2.5f * std::sin(a);
    }
    return Points("An open tube: radius 2.5, from y = -5 to 5.", xyz);
}

}  // namespace

// Each writer runs before "&& ok" is tested, so one failure still lets the remaining files be
// written and the result reports it at the end.
bool GenerateLessonScenes(const GenContext& context) {
    bool ok = WriteBmp24(context.Path("Data/Base.bmp"), StoneTiles());
    ok = WriteBmp24(context.Path("Data/Bump.bmp"), TileHeights()) && ok;
    ok = Badge(context, "Data/OpenGL.bmp", "EMBOSS", Rgb(30, 40, 90), Rgb(240, 210, 120)) && ok;
    ok = Badge(context, "Data/multi_on.bmp", "MULTI", Rgb(20, 70, 40), Rgb(170, 240, 160)) && ok;
    ok = WriteBmp24(context.Path("Data/HardGlow2.bmp"), HardGlow()) && ok;
    ok = WriteBmp24(context.Path("Data/BigGlow3.bmp"), BigGlow()) && ok;
    ok = WriteBmp24(context.Path("Data/Halo3.bmp"), Halo()) && ok;
    ok = WriteBmp24(context.Path("Data/Streaks4.bmp"), Streaks()) && ok;
    ok = FlareFont(context) && ok;
    ok = WriteBmp24(context.Path("Data/Mud.bmp"), Mud()) && ok;
    ok = WriteText(context.Path("Data/world.txt"), World()) && ok;
    ok = WriteText(context.Path("Data/sphere.txt"), Sphere()) && ok;
    ok = WriteText(context.Path("Data/torus.txt"), Torus()) && ok;
    ok = WriteText(context.Path("Data/tube.txt"), Tube()) && ok;
    return ok;
}

}  // namespace assetgen
