// The model of the model-loading lesson: a cottage in a MilkShape 3D file,
// with its two pictures (brick walls with a door and windows, clay roof
// tiles). Its chimney group has no material and draws plain.
#include <cmath>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/ms3d_writer.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;

Colour BrickAt(float x, float y, uint32_t seed) {
    const Colour mortar = Rgb(196, 188, 170);
    BrickSample b = Bricks(x, y, 24, 10, 2);
    if (b.mortar) return Mix(mortar, Scale(mortar, 0.85f), Fbm(x / 5, y / 5, seed, 3));
    float tone = float(Hash2(b.column, b.row, seed) % 1000) / 1000.0f;
    Colour c = Mix(Rgb(168, 72, 48), Rgb(122, 50, 36), tone);
    c = Mix(c, Scale(c, 0.8f), Fbm(x / 4, y / 4, seed + 3, 3));
    return Scale(c, 0.9f + 0.1f * Clamp01(b.edge * 8));
}

// A window of four panes: white frame, sky-blue glass, a little sill shadow.
bool PaintWindow(float x, float y, float x0, float y0, float w, float h, Colour& c) {
    if (x < x0 - 3 || x > x0 + w + 3 || y < y0 - 3 || y > y0 + h + 6) return false;
    if (y > y0 + h + 3) {  // sill
        c = Rgb(210, 206, 196);
        return true;
    }
    const float lx = x - x0, ly = y - y0;
    const bool frame = lx < 0 || lx > w || ly < 0 || ly > h || std::fabs(lx - w / 2) < 2 ||
                       std::fabs(ly - h / 2) < 2;
    if (frame) {
        c = Rgb(240, 238, 230);
        return true;
    }
    c = LinearGradient(x, y, x0, y0, x0 + w, y0 + h, Rgb(170, 210, 240), Rgb(60, 100, 150));
    if (std::fabs((lx - ly) - 6) < 3) c = Mix(c, Rgb(255, 255, 255), 0.5f);  // glint
    return true;
}

// A plank door with a frame, a knob and a small window.
bool PaintDoor(float x, float y, float x0, float y0, float w, float h, Colour& c) {
    if (x < x0 - 3 || x > x0 + w + 3 || y < y0 - 3 || y > y0 + h) return false;
    const float lx = x - x0, ly = y - y0;
    if (lx < 0 || lx > w || ly < 0) {
        c = Rgb(236, 232, 222);
        return true;
    }
    const float plank = std::fmod(lx, 10.0f);
    c = Mix(Rgb(112, 70, 36), Rgb(82, 48, 24), WoodGrain(lx / 60, ly / 60, 7));
    if (plank < 1.2f) c = Rgb(54, 32, 16);
    if (std::hypot(lx - (w - 8), ly - h * 0.55f) < 3) c = Rgb(220, 190, 80);
    return true;
}

Picture Walls() {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            Colour c = BrickAt(fx, fy, 21);
            Colour feature;
            if (y < 128) {  // front and back: two windows beside a door
                if (PaintDoor(fx, fy, 108, 52, 40, 76, feature) ||
                    PaintWindow(fx, fy, 24, 34, 50, 40, feature) ||
                    PaintWindow(fx, fy, 182, 34, 50, 40, feature))
                    c = feature;
            } else if (x < 128) {  // the ends: one window
                if (PaintWindow(fx, fy, 39, 162, 50, 40, feature)) c = feature;
            }
            // Corner stones at the wall edges, so the corners read without lighting.
            const float edgeX = x < 128 || y < 128 ? std::fmin(fx, (y < 128 ? 256 : 128) - fx) : 99;
            if (edgeX < 7 && y < 256)
                c = Mix(Rgb(208, 200, 184), Rgb(160, 152, 138), Fbm(fx / 4, fy / 4, 5, 3));
            if (y % 128 > 121) c = Scale(c, 0.7f);  // shade under the eaves
            p.Set(x, y, c);
        }
    return p;
}

// Tiles twice as tall as wide in the picture, which the roof stretches
// sideways into square tiles.
Picture RoofTiles() {
    Picture p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const int row = y / 32;
            const float shifted = fx + (row % 2 ? 8.0f : 0.0f);
            const float lx = std::fmod(shifted, 16.0f), ly = std::fmod(fy, 32.0f);
            const float tone = float(Hash2(int(shifted / 16), row, 9) % 1000) / 1000.0f;
            Colour c = Mix(Rgb(190, 86, 54), Rgb(146, 58, 38), tone);
            c = Mix(c, Scale(c, 0.82f), Fbm(fx / 6, fy / 10, 13, 3));
            // Each tile is rounded at its lower edge, lit along its crown and
            // shaded where it curves away.
            const float across = (lx - 8) / 8;
            c = Scale(c, 1.05f - 0.35f * across * across);
            const float edge = 32 - 10 * (1 - across * across);
            if (ly > edge) c = Scale(c, 0.45f);
            if (y > 248) c = Scale(c, 0.55f);  // the eave
            p.Set(x, y, c);
        }
    return p;
}

}  // namespace

bool GenerateModelData(const GenContext& context) {
    bool ok = WriteMs3d(context.Path("Data/model.ms3d"), MakeCottage());
    ok = WriteBmp24(context.Path("Data/CottageWalls.bmp"), Walls()) && ok;
    ok = WriteBmp24(context.Path("Data/CottageRoof.bmp"), RoofTiles()) && ok;
    return ok;
}

}  // namespace assetgen
