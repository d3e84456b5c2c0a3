// libFuzzer entry for the lessons' text data readers: the world file
// (FUZZ_WORLD) and the point files (FUZZ_POINTS). Whatever the bytes, a
// reader must stop at the end, report or succeed, and keep its bounds.
#include <cstdint>
#include <string_view>
#include <vector>

#include "lessons/common/text_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#if defined(FUZZ_WORLD)
    std::vector<lessons::WorldTriangle> triangles;
    lessons::ParseWorld(text, triangles);
    if (triangles.size() > size_t(lessons::kMaxWorldTriangles)) __builtin_trap();
#else
    std::vector<lessons::Point3> points;
    lessons::ReadReport report = lessons::ParsePointSet(text, 4, 486, points);
    if (report.Ok() ? (points.size() < 4 || points.size() > 486) : !points.empty())
        __builtin_trap();
#endif
    return 0;
}
