/*
 * Turns the bytes of a MilkShape 3D file into vertices, triangles, groups and materials, and draws
 * them in immediate mode. loadModelData reads the whole file, ParseMilkshape fills the model, and
 * loadTextures then makes the GL names, so a GL context has to be current by then. Parsing follows
 * file order, because a section starts where the last one ended and its indices are checked
 * against counts already read. clear, which parsing and the destructor also run, forgets texture
 * names without deleting them, so deleteTextures has to come first.
 */
#include "lessons/common/model.h"

#include <cstring>

#include "lessons/common/textures.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace lessons {

namespace {

// Sizes in the file, not of the structs. The header is 10 identifier bytes, a 4-byte version and
// the 2-byte vertex count. A triangle is 2 + 3 * 2 + 9 * 4 + 6 * 4 + 2 = 70, a material 32 + 16 *
// 4 + 4 + 5 + 2 * 128 = 361. They must match what the parse loops skip and read, or later records
// shift.
constexpr size_t kHeaderBytes = 16, kVertexBytes = 15, kTriangleBytes = 70, kMaterialBytes = 361;
constexpr size_t kGroupFixedBytes = 36;  // flags, name, count and material, without the indices
constexpr size_t kNameBytes = 128;
// The largest file whose counts fit the format's 16-bit fields, and then some.
constexpr size_t kMaxModelBytes = size_t(64) << 20;
// Marks a texture that failed to load, as distinct from 0, which means the material names no file.
constexpr GLuint kNoTexture = 0xFFFFFFFFu;

// Reads little-endian fields from a buffer and says when one would run past it.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Written as a subtraction because at_ + bytes could wrap; it cannot go below zero as long as
    // at_ never passes size_.
    bool Has(size_t bytes) const { return bytes <= size_ - at_; }
    size_t At() const { return at_; }
    // Neither this nor the reads below check the end: the caller must have asked Has for the bytes
    // first.
    void Skip(size_t bytes) { at_ += bytes; }
    uint8_t U8() { return data_[at_++]; }
    uint16_t U16() {
        // Put together byte by byte, so neither the machine's byte order nor the alignment of the
        // data matters.
        uint16_t v = uint16_t(data_[at_] | data_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    int32_t I32() {
        // Widened to unsigned before shifting, since a top byte of 128 or more shifted by 24 would
        // not fit a signed int.
        uint32_t v = uint32_t(data_[at_]) | uint32_t(data_[at_ + 1]) << 8 |
                     uint32_t(data_[at_ + 2]) << 16 | uint32_t(data_[at_ + 3]) << 24;
        at_ += 4;
        return int32_t(v);
    }
    float F32() {
        uint32_t bits = uint32_t(I32());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    void Floats(float* out, int count) {
        for (int i = 0; i < count; ++i) out[i] = F32();
    }
    const uint8_t* Here() const { return data_ + at_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The exit for damage found once parsing is under way: it drops the sections already filled, so no
// caller sees half a model. reason may be null.
Ms3dResult Refuse(Model& model, std::string* reason, const std::string& why) {
    model.clear();
    if (reason) *reason = why;
    return Ms3dResult::Damaged;
}

// The record count at the reader and room for count records of recordBytes.
bool ReadCount(Reader& in, size_t recordBytes, int& count) {
    if (!in.Has(2)) return false;
    count = in.U16();
    // Asks for all the records at once, so loops over fixed-size records need no checks of their
    // own: 100 vertices need 1500 bytes after the count.
    return in.Has(size_t(count) * recordBytes);
}

}  // namespace

Model::~Model() {
    clear();
}

void Model::clear() {
    meshes.clear();
    materials.clear();
    triangles.clear();
    vertices.clear();
    meshCount = materialCount = triangleCount = vertexCount = 0;
}

Ms3dResult ParseMilkshape(const uint8_t* data, size_t size, Model& model, std::string* reason) {
    model.clear();
    Reader in(data, size);
    // Two bytes less than the header, because ReadCount takes the vertex count itself. The length
    // test must come before memcmp, which reads 10 bytes.
    if (!in.Has(kHeaderBytes - 2) || std::memcmp(data, "MS3D000000", 10) != 0) {
        if (reason) *reason = "not a MilkShape 3D file";
        return Ms3dResult::NotMs3d;
    }
    in.Skip(10);
    const int32_t version = in.I32();
    if (version != 3 && version != 4) {
        if (reason) *reason = "version " + std::to_string(version) + " (3 or 4 is read)";
        return Ms3dResult::NotMs3d;
    }

    int count = 0;
    if (!ReadCount(in, kVertexBytes, count))
        return Refuse(model, reason, "the vertices run past the end of the file");
    model.vertices.resize(size_t(count));
    for (ModelVertex& v : model.vertices) {
        in.Skip(1);
        in.Floats(v.location, 3);
        // Through int8_t a stored 255 becomes -1.
        v.boneId = int8_t(in.U8());
        in.Skip(1);
    }
    model.vertexCount = count;

    if (!ReadCount(in, kTriangleBytes, count))
        return Refuse(model, reason, "the triangles run past the end of the file");
    model.triangles.resize(size_t(count));
    for (ModelTriangle& t : model.triangles) {
        in.Skip(2);
        for (int& index : t.vertexIndices) {
            index = in.U16();
            // An unsigned 16-bit value cannot be negative, so only the upper end needs a test.
            // With 8 vertices, 7 passes and 8 is refused.
            if (index >= model.vertexCount)
                return Refuse(model, reason,
                              "a triangle names vertex " + std::to_string(index) + " of " +
                                  std::to_string(model.vertexCount));
        }
        for (auto& normal : t.normals) in.Floats(normal, 3);
        in.Floats(t.s, 3);
        in.Floats(t.t, 3);
        for (float& tc : t.t) tc = 1.0f - tc;
        in.Skip(2);
    }
    model.triangleCount = count;

    if (!ReadCount(in, kGroupFixedBytes, count))
        return Refuse(model, reason, "the groups run past the end of the file");
    model.meshes.resize(size_t(count));
    for (ModelMesh& mesh : model.meshes) {
        // Groups vary in length, so the room ReadCount found for their fixed parts may have been
        // used up by the indices of earlier groups. 35 bytes cover the flags, name and index
        // count; the material byte comes after the indices.
        if (!in.Has(kGroupFixedBytes - 1))
            return Refuse(model, reason, "a group runs past the end of the file");
        in.Skip(33);
        const int n = in.U16();
        // Two bytes per index and one for the material: a group of 3 triangles needs 7 more bytes.
        if (!in.Has(size_t(n) * 2 + 1))
            return Refuse(model, reason, "a group runs past the end of the file");
        mesh.triangleIndices.resize(size_t(n));
        for (int& index : mesh.triangleIndices) {
            index = in.U16();
            if (index >= model.triangleCount)
                return Refuse(model, reason,
                              "a group names triangle " + std::to_string(index) + " of " +
                                  std::to_string(model.triangleCount));
        }
        mesh.triangleCount = n;
        mesh.materialIndex = int8_t(in.U8());
    }
    model.meshCount = count;

    if (!ReadCount(in, kMaterialBytes, count))
        return Refuse(model, reason, "the materials run past the end of the file");
    model.materials.resize(size_t(count));
    for (ModelMaterial& m : model.materials) {
        in.Skip(32);
        in.Floats(m.ambient, 4);
        in.Floats(m.diffuse, 4);
        in.Floats(m.specular, 4);
        in.Floats(m.emissive, 4);
        m.shininess = in.F32();
        in.Skip(5);
        const char* name = reinterpret_cast<const char*>(in.Here());
        // A name may fill all 128 bytes without a terminator, so the search for its end is
        // bounded.
        m.textureFile.assign(name, strnlen(name, kNameBytes));
        // Steps over two name fields, of which only the first is kept.
        in.Skip(2 * kNameBytes);
    }
    model.materialCount = count;

    // Materials come after groups in the file, so their indices can only be checked here. Negative
    // ones pass, as they mean no material.
    for (const ModelMesh& mesh : model.meshes)
        if (mesh.materialIndex >= model.materialCount)
            return Refuse(model, reason,
                          "a group names material " + std::to_string(mesh.materialIndex) + " of " +
                              std::to_string(model.materialCount));
    return Ms3dResult::Ok;
}

bool MilkshapeModel::loadModelData(const char* fileName) {
    std::string bytes;
    switch (platform::ReadWholeFile(fileName, kMaxModelBytes, bytes)) {
        case platform::ReadResult::Ok:
            break;
        case platform::ReadResult::Missing: {
            const std::string directory = platform::TruncateUtf8(platform::CurrentDirectory(), 260);
            platform::ShowMessage(std::string("MilkshapeModel::loadModelData\nNo File exist:\n") +
                                      fileName + "\nin Directory:\n" + directory,
                                  "No File:", platform::MessageIcon::Information);
            return false;
        }
        case platform::ReadResult::TooLarge:
        case platform::ReadResult::ReadError:
            platform::ShowMessage(
                std::string("MilkshapeModel::loadModelData\nCannot read the model file:\n") +
                    fileName,
                "Error", platform::MessageIcon::Error);
            return false;
    }
    std::string reason;
    const Ms3dResult result = ParseMilkshape(reinterpret_cast<const uint8_t*>(bytes.data()),
                                             bytes.size(), *this, &reason);
    // Only damage is reported here; a file with the wrong identifier or version returns false
    // without a message.
    if (result == Ms3dResult::Damaged)
        platform::ShowMessage(
            std::string("MilkshapeModel::loadModelData\nThe model file is damaged (") + reason +
                "):\n" + fileName,
            "Error", platform::MessageIcon::Error);
    if (result != Ms3dResult::Ok) return false;
    loadTextures();
    return true;
}

void Model::render() const {
    // Remembered because the loop switches texturing on or off for each mesh.
    const GLboolean textureWasOn = glIsEnabled(GL_TEXTURE_2D);
    for (const ModelMesh& mesh : meshes) {
        if (mesh.materialIndex < 0 || mesh.materialIndex >= materialCount) {
            // Only texturing is switched off; the material colours stay as the previous mesh or
            // the caller set them.
            glDisable(GL_TEXTURE_2D);
        } else {
            const ModelMaterial& m = materials[size_t(mesh.materialIndex)];
            glMaterialfv(GL_FRONT, GL_AMBIENT, m.ambient);
            glMaterialfv(GL_FRONT, GL_DIFFUSE, m.diffuse);
            glMaterialfv(GL_FRONT, GL_SPECULAR, m.specular);
            glMaterialfv(GL_FRONT, GL_EMISSION, m.emissive);
            glMaterialf(GL_FRONT, GL_SHININESS, m.shininess);
            if (m.textureName) {
                glBindTexture(GL_TEXTURE_2D, m.textureName);
                glEnable(GL_TEXTURE_2D);
            } else {
                glDisable(GL_TEXTURE_2D);
            }
        }
        glBegin(GL_TRIANGLES);
        for (int index : mesh.triangleIndices) {
            // The vectors and counts are public and other subclasses may fill them, so indices are
            // tested again before use.
            if (index < 0 || index >= triangleCount) continue;
            const ModelTriangle& t = triangles[size_t(index)];
            for (int k = 0; k < 3; ++k) {
                const int v = t.vertexIndices[k];
                if (v < 0 || v >= vertexCount) continue;
                // glVertex takes the normal and texture coordinate current at that moment, so both
                // have to be set before it.
                glNormal3fv(t.normals[k]);
                glTexCoord2f(t.s[k], t.t[k]);
                glVertex3fv(vertices[size_t(v)].location);
            }
        }
        glEnd();
    }
    if (textureWasOn)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void Model::loadTextures() {
    for (ModelMaterial& m : materials)
        m.textureName = m.textureFile.empty() ? 0 : LoadGLTexture_31(m.textureFile);
}

void Model::deleteTextures() {
    for (ModelMaterial& m : materials) {
        if (m.textureName) glDeleteTextures(1, &m.textureName);
        // Zeroed so that a second call deletes nothing and render draws the mesh untextured.
        m.textureName = 0;
    }
}

GLuint LoadGLTexture_31(const std::string& fileName) {
    // Names written on Windows separate folders with backslashes.
    std::string path = fileName;
    for (char& c : path)
        if (c == '\\') c = '/';
    // The name is made first because the loader fills an existing one; on failure it is deleted
    // again so it does not leak.
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!LoadBitmapTexture(path.c_str(), name, GL_LINEAR, GL_LINEAR, TextureUpload::Plain,
                           "LoadGLTexture_31\n")) {
        glDeleteTextures(1, &name);
        return kNoTexture;
    }
    return name;
}

}  // namespace lessons
