// The WAV check of the sound layer: any bytes give a frame count or 0.
#include <cstdint>

#include "platform/media/sound.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::WaveFrames(data, size);
    return 0;
}
