// libFuzzer entry for the model readers: the MilkShape 3D reader (FUZZ_MS3D)
// and the shadow object's text reader (FUZZ_SHADOW_OBJECT). Whatever the
// bytes, a reader refuses cleanly, and what it accepts holds only valid
// indices.
#include <cstdint>
#include <string>

#include "lessons/common/model.h"
#include "lessons/common/shadow_object.h"

namespace {

// The override refuses every path, because the fuzzer fills the model straight from the input
// bytes through ParseMilkshape.
class TestModel : public lessons::Model {
  public:
    bool loadModelData(const char*) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if defined(FUZZ_MS3D)
    TestModel model;
    if (lessons::ParseMilkshape(data, size, model, nullptr) == lessons::Ms3dResult::Ok) {
        for (const lessons::ModelTriangle& t : model.triangles)
            for (int v : t.vertexIndices)
                if (v < 0 || v >= model.vertexCount) __builtin_trap();
        for (const lessons::ModelMesh& mesh : model.meshes) {
            // Only the upper bound is checked, so a negative materialIndex is accepted, unlike a
            // negative vertex or triangle index.
            if (mesh.materialIndex >= model.materialCount) __builtin_trap();
            for (int t : mesh.triangleIndices)
                if (t < 0 || t >= model.triangleCount) __builtin_trap();
        }
    } else if (model.vertexCount || model.triangleCount || model.meshCount || model.materialCount) {
        // A refused input must leave all four counts at zero, so a half-filled model traps just as
        // a bad index does.
        __builtin_trap();
    }
#elif defined(FUZZ_SHADOW_OBJECT)
    // The object is static, so each parse starts on whatever the previous input left in it.
    static lessons::ShadowObject object;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (lessons::ParseShadowObject(text, object, nullptr)) {
        // Both counts are checked before the calls below walk the object.
        if (object.pointCount > lessons::kShadowMaxPoints ||
            object.planeCount > lessons::kShadowMaxTriangles)
            __builtin_trap();
        lessons::SetConnectivity(object);
        lessons::CalculatePlanes(object);
        const float light[4] = {1, 5, 2, 1};
        lessons::MarkLitTriangles(object, light);
        // The callback drops the edges; walking them is what gets exercised.
        lessons::ForEachSilhouetteEdge(object, [](const lessons::ShadowPoint&, const lessons::ShadowPoint&) {});
    }
#endif
    return 0;
}
