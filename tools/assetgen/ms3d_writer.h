// A MilkShape 3D model as the writer takes it, its file encoding (version 4,
// little-endian, packed), and a small builder of textured quads and
// triangles for generated models. Tests use it to make damaged variants.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Ms3dTriangle {
    std::array<uint16_t, 3> vertices{};
    float normals[3][3] = {};
    float s[3] = {}, t[3] = {};  // t as stored: 0 at the top of the picture
    uint8_t group = 0;
};
struct Ms3dGroup {
    std::string name;
    std::vector<uint16_t> triangles;
    int8_t material = -1;  // -1: none
};
struct Ms3dMaterial {
    std::string name;
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float specular[4] = {0, 0, 0, 1}, emissive[4] = {0, 0, 0, 1};
    float shininess = 0, transparency = 1;
    std::string texture, alphaMap;
};
struct Ms3dModel {
    int32_t version = 4;
    std::vector<std::array<float, 3>> vertices;
    std::vector<Ms3dTriangle> triangles;
    std::vector<Ms3dGroup> groups;
    std::vector<Ms3dMaterial> materials;

    // A triangle of the given corners (counter-clockwise seen from outside)
    // with texture coordinates (s, t as stored) and one flat normal.
    void AddTriangle(int group, const std::array<float, 3> corners[3], const float st[3][2]);
    // A quad a, b, c, d (counter-clockwise seen from outside) as two triangles.
    void AddQuad(int group, const std::array<float, 3> corners[4], const float st[4][2]);
};

std::vector<uint8_t> EncodeMs3d(const Ms3dModel& model);
bool WriteMs3d(const std::string& path, const Ms3dModel& model);

// The model lesson 31 shows (a cottage: walls, roof and a plain chimney),
// naming its textures "data/CottageWalls.bmp" and "data/CottageRoof.bmp".
Ms3dModel MakeCottage();

}  // namespace assetgen
