// The cel-shading ramp reader with any text: at most 32 entries, lines of
// any length, never a read past a line or the ramp.
#include <cstdint>

#include "lessons/lesson37.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteInput(data, size, ".txt");
    float ramp[lesson37::kRampSize][3];
    lesson37::ReadShadeRamp(path, ramp);
    return 0;
}
