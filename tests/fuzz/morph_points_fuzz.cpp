// libFuzzer entry for the point file reader: whatever the bytes, a file it
// takes holds between the bounds asked for, and one it refuses leaves nothing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "lessons/common/text_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<lessons::Point3> points;
    const lessons::ReadReport report = lessons::ParsePointSet(
        std::string_view(reinterpret_cast<const char*>(data), size), 4, 486, points);
    if (report.Ok() ? (points.size() < 4 || points.size() > 486) : !points.empty())
        __builtin_trap();
    return 0;
}
