// Lesson 45's bitmap height map: any picture bytes give a mesh that fits its
// arrays, or a refusal.
#include <cstdint>

#include "lessons/lesson45.h"
#include "platform/media/image.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image;
    if (!platform::DecodeImage(data, size, image)) return 0;
    for (float step : {1.0f, 4.0f, 0.5f, 3.0f}) {
        lesson45::TerrainMesh mesh;
        if (lesson45::BuildHeightMapMesh(image, 1.0f, step, mesh) &&
            mesh.vertices.size() != size_t(mesh.vertexCount) * 3)
            __builtin_trap();
    }
    return 0;
}
