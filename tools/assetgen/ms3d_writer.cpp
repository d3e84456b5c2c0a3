/*
 * Builds textured models from corner positions and turns them into the bytes of a model file.
 * AddQuad splits a quad for AddTriangle, which appends fresh vertices, the triangle and its index
 * in the group, so the groups must be in place first. EncodeMs3d walks the filled model in file
 * order through a little-endian byte sink, and WriteMs3d puts the result on disk. Indices and
 * counts are stored in 16 bits, which limits how large a model may grow.
 */
#include "tools/assetgen/ms3d_writer.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

using V3 = std::array<float, 3>;

class Bytes {
  public:
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void I32(int32_t v) {
        // The cast to unsigned makes the shifts well defined for negative values; 4 comes out as
        // 4, 0, 0, 0.
        for (int i = 0; i < 4; ++i) U8(uint8_t(uint32_t(v) >> (8 * i)));
    }
    void F32(float f) {
        int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        I32(bits);
    }
    void Floats(const float* f, int n) {
        for (int i = 0; i < n; ++i) F32(f[i]);
    }
    void Text(const std::string& s, size_t width) {
        // Fills exactly width bytes and keeps the last one zero, so a 32-byte field holds at most
        // 31 characters and a longer string is cut.
        for (size_t i = 0; i < width; ++i) U8(i < s.size() && i + 1 < width ? uint8_t(s[i]) : 0);
    }
    std::vector<uint8_t> out;
};

// The cross product of b - a and c - a, scaled to length 1. Corners (0,0,0), (1,0,0), (0,1,0) give
// (0,0,1), pointing at a viewer who sees them counter-clockwise. A triangle without area keeps a
// zero normal instead of dividing by zero.
V3 Normal(const V3& a, const V3& b, const V3& c) {
    V3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    V3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (l > 0)
        for (float& x : n) x /= l;
    return n;
}

}  // namespace

// Corners are never shared between triangles, because each one carries its own flat normal and
// texture coordinates. The group index is not checked and must name an existing group.
void Ms3dModel::AddTriangle(int group, const V3 corners[3], const float st[3][2]) {
    Ms3dTriangle t;
    const V3 n = Normal(corners[0], corners[1], corners[2]);
    for (int k = 0; k < 3; ++k) {
        t.vertices[size_t(k)] = uint16_t(vertices.size());
        vertices.push_back(corners[k]);
        for (int i = 0; i < 3; ++i) t.normals[k][i] = n[size_t(i)];
        t.s[k] = st[k][0];
        t.t[k] = st[k][1];
    }
    t.group = uint8_t(group);
    // The size before the push below is the index this triangle is about to get.
    groups[size_t(group)].triangles.push_back(uint16_t(triangles.size()));
    triangles.push_back(t);
}

// Cuts along the diagonal from corner 0 to corner 2; both halves keep the winding, so both normals
// face the same way on a flat quad.
void Ms3dModel::AddQuad(int group, const V3 c[4], const float st[4][2]) {
    const V3 first[3] = {c[0], c[1], c[2]}, second[3] = {c[0], c[2], c[3]};
    const float stFirst[3][2] = {{st[0][0], st[0][1]}, {st[1][0], st[1][1]}, {st[2][0], st[2][1]}};
    const float stSecond[3][2] = {{st[0][0], st[0][1]}, {st[2][0], st[2][1]}, {st[3][0], st[3][1]}};
    AddTriangle(group, first, stFirst);
    AddTriangle(group, second, stSecond);
}

std::vector<uint8_t> EncodeMs3d(const Ms3dModel& model) {
    Bytes b;
    // Text reserves its last byte for a zero, so ten characters need a width of 11; a width of 10
    // would lose the final digit.
    b.Text("MS3D000000", 11);
    b.out.pop_back();  // the identifier has no terminator
    b.I32(model.version);
    b.U16(uint16_t(model.vertices.size()));
    for (const V3& v : model.vertices) {
        b.U8(0);
        b.Floats(v.data(), 3);
        b.U8(uint8_t(-1));  // no bone
        b.U8(1);
    }
    b.U16(uint16_t(model.triangles.size()));
    for (const Ms3dTriangle& t : model.triangles) {
        b.U16(0);
        for (uint16_t v : t.vertices) b.U16(v);
        for (const auto& n : t.normals) b.Floats(n, 3);
        b.Floats(t.s, 3);
        b.Floats(t.t, 3);
        b.U8(1);
        b.U8(t.group);
    }
    b.U16(uint16_t(model.groups.size()));
    for (const Ms3dGroup& g : model.groups) {
        b.U8(0);
        b.Text(g.name, 32);
        b.U16(uint16_t(g.triangles.size()));
        for (uint16_t t : g.triangles) b.U16(t);
        // No material, -1, is stored as 255.
        b.U8(uint8_t(g.material));
    }
    b.U16(uint16_t(model.materials.size()));
    for (const Ms3dMaterial& m : model.materials) {
        b.Text(m.name, 32);
        b.Floats(m.ambient, 4);
        b.Floats(m.diffuse, 4);
        b.Floats(m.specular, 4);
        b.Floats(m.emissive, 4);
        b.F32(m.shininess);
        b.F32(m.transparency);
        b.U8(0);
        b.Text(m.texture, 128);
        b.Text(m.alphaMap, 128);
    }
    // Animation frames per second, current time, frame count, no joints.
    b.F32(24.0f);
    b.F32(0.0f);
    b.I32(1);
    b.U16(0);
    return b.out;
}

bool WriteMs3d(const std::string& path, const Ms3dModel& model) {
    const std::vector<uint8_t> bytes = EncodeMs3d(model);
    if (!MakeParentDirectories(path)) return false;
    std::ofstream out(path, std::ios::binary);
    // If the file did not open, the stream is already in a failed state, so this writes nothing
    // and the result is false.
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

Ms3dModel MakeCottage() {
    Ms3dModel m;
    // The group numbers passed to AddQuad and AddTriangle below are positions in this list, and
    // the last value of each entry is a position in m.materials, so both orders have to stay in
    // step.
    m.groups = {{"Walls", {}, 0}, {"Roof", {}, 1}, {"Chimney", {}, -1}};
    Ms3dMaterial walls, roof;
    walls.name = "Walls";
    walls.texture = "data/CottageWalls.bmp";
    roof.name = "Roof";
    roof.texture = "data/CottageRoof.bmp";
    m.materials = {walls, roof};

    // Texture coordinates from pixel rectangles of a 256 x 256 picture,
    // a quad's corners mapping to bottom-left, bottom-right, top-right, top-left.
    auto rect = [](float u0, float v0, float u1, float v1, float st[4][2]) {
        const float k = 1.0f / 256.0f;
        // The bottom corners take v1 because t grows downwards. The rectangle (0, 128, 128, 256)
        // gives (0, 1), (0.5, 1), (0.5, 0.5), (0, 0.5).
        const float values[4][2] = {
            {u0 * k, v1 * k}, {u1 * k, v1 * k}, {u1 * k, v0 * k}, {u0 * k, v0 * k}};
        std::memcpy(st, values, sizeof values);
    };
    float st[4][2];
    const float x = 30, z = 20, floorY = -25, eaves = 5, ridge = 25;

    // Front and back have the door and windows (top half of the wall
    // picture); the ends have one window (bottom left) and brick gables.
    rect(0, 0, 256, 128, st);
    V3 front[4] = {{-x, floorY, z}, {x, floorY, z}, {x, eaves, z}, {-x, eaves, z}};
    m.AddQuad(0, front, st);
    V3 back[4] = {{x, floorY, -z}, {-x, floorY, -z}, {-x, eaves, -z}, {x, eaves, -z}};
    m.AddQuad(0, back, st);
    rect(0, 128, 128, 256, st);
    V3 right[4] = {{x, floorY, z}, {x, floorY, -z}, {x, eaves, -z}, {x, eaves, z}};
    m.AddQuad(0, right, st);
    V3 left[4] = {{-x, floorY, -z}, {-x, floorY, z}, {-x, eaves, z}, {-x, eaves, -z}};
    m.AddQuad(0, left, st);
    const float gableSt[3][2] = {{128 / 256.0f, 1}, {1, 1}, {192 / 256.0f, 160 / 256.0f}};
    V3 rightGable[3] = {{x, eaves, z}, {x, eaves, -z}, {x, ridge, 0}};
    m.AddTriangle(0, rightGable, gableSt);
    V3 leftGable[3] = {{-x, eaves, -z}, {-x, eaves, z}, {-x, ridge, 0}};
    m.AddTriangle(0, leftGable, gableSt);

    // Two roof slopes with an overhang past the walls.
    const float rx = x + 3, rz = z + 3, eaveY = ridge - rz;
    rect(0, 0, 256, 256, st);
    // The roof falls 23 over a depth of 23, from the ridge at 25 to 2 at its edge. Above the wall
    // at z = 20 it is therefore at 5, exactly the eaves height, and changing one of these sizes
    // alone would open a gap.
    V3 frontSlope[4] = {{-rx, eaveY, rz}, {rx, eaveY, rz}, {rx, ridge, 0}, {-rx, ridge, 0}};
    m.AddQuad(1, frontSlope, st);
    V3 backSlope[4] = {{rx, eaveY, -rz}, {-rx, eaveY, -rz}, {-rx, ridge, 0}, {rx, ridge, 0}};
    m.AddQuad(1, backSlope, st);

    // The chimney rises through the back slope; it has no material.
    const float c0 = 12, c1 = 20, d0 = -14, d1 = -6, low = 8, top = 34;
    // Without a material the coordinates do not matter, so all are zero. The sides start at 8,
    // below the slope's height of 11 at z = -14 and 19 at z = -6, which hides the open bottom.
    rect(0, 0, 0, 0, st);
    V3 sides[4][4] = {
        {{c0, low, d1}, {c1, low, d1}, {c1, top, d1}, {c0, top, d1}},
        {{c1, low, d1}, {c1, low, d0}, {c1, top, d0}, {c1, top, d1}},
        {{c1, low, d0}, {c0, low, d0}, {c0, top, d0}, {c1, top, d0}},
        {{c0, low, d0}, {c0, low, d1}, {c0, top, d1}, {c0, top, d0}},
    };
    for (auto& side : sides) m.AddQuad(2, side, st);
    V3 cap[4] = {{c0, top, d1}, {c1, top, d1}, {c1, top, d0}, {c0, top, d0}};
    m.AddQuad(2, cap, st);
    return m;
}

}  // namespace assetgen
