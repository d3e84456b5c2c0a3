// libFuzzer entry for the world-file reader: whatever the bytes, reading
// ends and stays bounded, and what it read writes and reads back.
#include "tests/fuzz/scene_fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scene_fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!scene_fuzz::WriteInput(data, size)) return 0;
    korvex::ReadLog log;
    korvex::ObjectList objects;
    korvex::LoadWorldFile(scene_fuzz::InputPath(), objects, log);
    const std::string copy = scene_fuzz::InputPath() + ".copy";
    if (korvex::WriteWorldFile(copy, objects)) {
        korvex::ObjectList again;
        korvex::LoadWorldFile(copy, again, log);
        if (again.size() != objects.size()) __builtin_trap();
    }
    std::remove(copy.c_str());
    return 0;
}
