// libFuzzer entry for the world-file reader: whatever the bytes, reading
// ends and stays bounded, and what it read writes and reads back.
#include "korvex/scene/world_file.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteInput(data, size, ".txt");
    korvex::ReadLog log;
    korvex::ObjectList objects;
    korvex::LoadWorldFile(path, objects, log);
    const std::string copy = path + ".copy";
    if (korvex::WriteWorldFile(copy, objects)) {
        korvex::ObjectList again;
        korvex::LoadWorldFile(copy, again, log);
        if (again.size() != objects.size()) __builtin_trap();
    }
    std::remove(copy.c_str());
    return 0;
}
