// libFuzzer entry for the MilkShape 3D reader: whatever the bytes, it
// refuses cleanly (leaving the model empty), and what it accepts holds only
// indices inside their arrays.
#include <cstdint>

#include "lessons/common/model.h"

namespace {

class TestModel : public lessons::Model {
  public:
    bool loadModelData(const char*) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TestModel model;
    if (lessons::ParseMilkshape(data, size, model, nullptr) == lessons::Ms3dResult::Ok) {
        for (const lessons::ModelTriangle& t : model.triangles)
            for (int v : t.vertexIndices)
                if (v < 0 || v >= model.vertexCount) __builtin_trap();
        for (const lessons::ModelMesh& mesh : model.meshes) {
            if (mesh.materialIndex >= model.materialCount) __builtin_trap();
            for (int t : mesh.triangleIndices)
                if (t < 0 || t >= model.triangleCount) __builtin_trap();
        }
    } else if (model.vertexCount || model.triangleCount || model.meshCount || model.materialCount) {
        __builtin_trap();
    }
    return 0;
}
