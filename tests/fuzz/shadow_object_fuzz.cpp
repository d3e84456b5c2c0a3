// libFuzzer entry for the shadow object's text reader: whatever the text, it
// refuses cleanly, and an object it accepts fits its record and can be
// joined, lit and outlined without leaving its arrays.
#include <cstdint>
#include <string>

#include "lessons/common/shadow_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lessons::ShadowObject object;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!lessons::ParseShadowObject(text, object, nullptr)) return 0;
    if (object.pointCount > lessons::kShadowMaxPoints ||
        object.planeCount > lessons::kShadowMaxTriangles)
        __builtin_trap();
    lessons::SetConnectivity(object);
    lessons::CalculatePlanes(object);
    const float light[4] = {1, 5, 2, 1};
    lessons::MarkLitTriangles(object, light);
    lessons::ForEachSilhouetteEdge(object,
                                   [](const lessons::ShadowPoint&, const lessons::ShadowPoint&) {});
    return 0;
}
