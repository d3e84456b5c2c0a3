// The raw height map reader with files of any length: it reads what is
// there into the fixed map and never past it.
#include <cstdint>
#include <vector>

#include "lessons/common/height_map.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> map(lessons::kHeightMapBytes);
    const std::string path = fuzzing::WriteInput(data, size, ".raw");
    lessons::LoadRawHeightMap(path, map.size(), map.data());
    int sum = 0;
    for (int i = -3; i < 3; ++i) sum += lessons::HeightAt(map.data(), i * 517, i * 1031);
    return sum < 0;
}
