// libFuzzer entry for the world file reader: whatever the bytes, it stops at
// the end, reports or succeeds, and never keeps more triangles than allowed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "lessons/common/text_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<lessons::WorldTriangle> triangles;
    lessons::ParseWorld(std::string_view(reinterpret_cast<const char*>(data), size), triangles);
    if (triangles.size() > size_t(lessons::kMaxWorldTriangles)) __builtin_trap();
    return 0;
}
