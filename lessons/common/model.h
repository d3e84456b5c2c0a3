// An in-memory mesh model that draws itself with its materials and textures,
// and the reader that fills one from a MilkShape 3D file (versions 3 and 4:
// vertices, triangles, groups and materials; joints and animation are not
// read). Every count, index and length in the file is checked, so a damaged
// file is refused instead of read past its end.
#pragma once
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lessons {

struct ModelMesh {
    int materialIndex = -1;  // negative: no material
    int triangleCount = 0;
    std::vector<int> triangleIndices;
};

struct ModelMaterial {
    float ambient[4] = {}, diffuse[4] = {}, specular[4] = {}, emissive[4] = {};
    float shininess = 0;
    GLuint textureName = 0;  // 0: none
    std::string textureFile;
};

struct ModelTriangle {
    float normals[3][3] = {};
    float s[3] = {}, t[3] = {};  // t already flipped (1 - t of the file)
    int vertexIndices[3] = {};
};

struct ModelVertex {
    int8_t boneId = -1;
    float location[3] = {};
};

class Model {
  public:
    virtual ~Model();
    virtual bool loadModelData(const char* fileName) = 0;

    // Draws every mesh; GL_TEXTURE_2D is left as it was found.
    void render() const;
    // Loads each material's texture file (0 for a material with none).
    void loadTextures();
    void deleteTextures();
    // Empties the model: no meshes, materials, triangles or vertices.
    void clear();

    int meshCount = 0;
    std::vector<ModelMesh> meshes;
    int materialCount = 0;
    std::vector<ModelMaterial> materials;
    int triangleCount = 0;
    std::vector<ModelTriangle> triangles;
    int vertexCount = 0;
    std::vector<ModelVertex> vertices;
};

class MilkshapeModel : public Model {
  public:
    bool loadModelData(const char* fileName) override;
};

// Why a file was not taken.
enum class Ms3dResult { Ok, NotMs3d, Damaged };
// Fills model from the bytes of a file (no textures loaded). NotMs3d: the
// identifier or version is wrong; Damaged: a count, index or length does not
// fit, with the reason. The model is left empty unless the result is Ok.
Ms3dResult ParseMilkshape(const uint8_t* data, size_t size, Model& model, std::string* reason);

// A texture from a bitmap file: 3 components, linear filters, no mipmaps.
// All bits set when the bitmap is missing or cannot be described.
GLuint LoadGLTexture_31(const std::string& fileName);

}  // namespace lessons
