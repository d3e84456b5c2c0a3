// The cel-shading model reader with files of any length: it refuses a count
// the file cannot hold and never keeps more triangles than the file has.
#include <cstdint>
#include <vector>

#include "lessons/lesson37.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteInput(data, size, ".model");
    std::vector<lesson37::CelTriangle> model;
    if (lesson37::ReadCelModel(path, model) == lesson37::ModelRead::Loaded &&
        4 + model.size() * sizeof(lesson37::CelTriangle) > size)
        __builtin_trap();
    return 0;
}
