// Data of the effect lessons: the cel-shading model (a trefoil knot tube
// with smooth normals, count and 72-byte triangles) and the stone wall of
// the fog corridor, deliberately not a power of two on either side.
#include <cmath>
#include <cstring>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

// Builds a binary triangle model and a wall picture and writes each to its file. KnotModel walks
// along the Trefoil curve, sets a circle of vertices across it at each step, joins neighbouring
// circles with triangles and serialises them through PutFloat. The small vector operators serve
// only that geometry. StoneWall works apart from it, colouring each pixel from the brick or joint
// it falls in.
struct V3 {
    float x, y, z;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Divides by the length, so the vector must not be zero.
V3 Unit(V3 a) {
    return a * (1.0f / std::sqrt(Dot(a, a)));
}

constexpr float kPi = 3.14159265f;

V3 Trefoil(float t) {
    return V3{std::sin(t) + 2 * std::sin(2 * t), std::cos(t) - 2 * std::cos(2 * t),
              -std::sin(3 * t)} *
           0.2f;
}

struct Vertex {
    V3 normal, position;
};

// Copies the bits with memcpy, since reading a float through an integer pointer is undefined, and
// stores the lowest byte first on any host: 1.0f becomes 00 00 80 3F.
void PutFloat(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

std::vector<uint8_t> KnotModel() {
    constexpr int kAlong = 160, kAround = 20;
    constexpr float kTube = 0.13f;
    std::vector<Vertex> ring(size_t(kAlong) * kAround);
    for (int i = 0; i < kAlong; ++i) {
        const float t = 2 * kPi * i / kAlong, d = 1e-3f;
        const V3 c = Trefoil(t);
        // A central difference; its scale of 2d does not matter because Unit removes it.
        const V3 tangent = Unit(Trefoil(t + d) - Trefoil(t - d));
        // The curve always bends, so its Frenet frame is smooth and closes on itself.
        const V3 bend = Trefoil(t + d) + Trefoil(t - d) - c * 2;
        // Taking out the part along the tangent leaves n at right angles to it. With b from the
        // cross product, out then has length 1 at every angle and can serve as the normal
        // unchanged.
        const V3 n = Unit(bend - tangent * Dot(bend, tangent));
        const V3 b = Cross(tangent, n);
        for (int j = 0; j < kAround; ++j) {
            const float a = 2 * kPi * j / kAround;
            const V3 out = n * std::cos(a) + b * std::sin(a);
            ring[size_t(i) * kAround + j] = {out, c + out * kTube};
        }
    }
    // Both indices wrap, so step 160 meets step 0 and the tube closes along and around without
    // duplicate vertices.
    auto at = [&](int i, int j) -> const Vertex& {
        return ring[size_t(i % kAlong) * kAround + j % kAround];
    };
    std::vector<Vertex> triangles;
    auto add = [&](const Vertex& p, const Vertex& q, const Vertex& r) {
        // Counter-clockwise seen from outside, so the model's back faces are the inner ones.
        const V3 face = Cross(q.position - p.position, r.position - p.position);
        // Only the sign counts, so the three normals are summed without averaging. Swapping q and
        // r reverses the winding.
        if (Dot(face, p.normal + q.normal + r.normal) >= 0)
            triangles.insert(triangles.end(), {p, q, r});
        else
            triangles.insert(triangles.end(), {p, r, q});
    };
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kAround; ++j) {
            // Each quad is split along the same diagonal into two triangles: 160 * 20 * 2 = 6400
            // in all.
            add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    std::vector<uint8_t> bytes;
    // Counts triangles, not vertices; 6400 is 0x1900 and is stored as 00 19 00 00.
    const uint32_t count = uint32_t(triangles.size() / 3);
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(count >> (8 * i)));
    for (const Vertex& v : triangles) {
        // The normal goes before the position: six floats are 24 bytes a vertex, 72 a triangle.
        for (float f : {v.normal.x, v.normal.y, v.normal.z}) PutFloat(bytes, f);
        for (float f : {v.position.x, v.position.y, v.position.z}) PutFloat(bytes, f);
    }
    return bytes;
}

// Rough grey stone blocks with dark joints.
Picture StoneWall() {
    constexpr int kWidth = 320, kHeight = 240;
    Picture p(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            const BrickSample b = Bricks(fx, fy, 80, 40, 4);
            Colour c;
            if (b.mortar) {
                c = Mix(Rgb(58, 54, 50), Rgb(40, 38, 36), ValueNoise(fx / 3, fy / 3, 5));
            } else {
                // One hash per block: the low byte sets its brightness, from 0.75 to 1.10, and the
                // next byte its colour, so the two vary separately.
                const uint32_t h = Hash2(b.column, b.row, 141);
                const float tone = 0.75f + 0.35f * float(h & 0xFF) / 255.0f;
                const Colour stone = Scale(
                    Mix(Rgb(150, 146, 138), Rgb(120, 118, 112), float((h >> 8) & 0xFF) / 255.0f),
                    tone);
                c = Mix(stone, Scale(stone, 0.6f), Fbm(fx / 7, fy / 7, 19, 4));
                c = Scale(c, 0.75f + 0.25f * Smoothstep(0.0f, 0.15f, b.edge));
            }
            p.Set(x, y, c);
        }
    return p;
}

}  // namespace

bool GenerateEffectsLessonData(const GenContext& context) {
    // If the model cannot be written, the picture is not attempted.
    return WriteRaw(context.Path("Data/model.txt"), KnotModel()) &&
           WriteBmp24(context.Path("Data/wall_41.bmp"), StoneWall());
}

}  // namespace assetgen
