// The AVI reader on any bytes: open the input as a file, then ask for frames
// in order, backwards and past the end. Every input ends quickly, without a
// crash or a read out of bounds.
#include <cstdint>
#include <vector>

#include "platform/media/video.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteInput(data, size, ".avi");
    platform::Video video;
    if (video.Open(path) != platform::VideoOpenResult::Opened) return 0;
    std::vector<uint8_t> bitmap(platform::VideoBitmapBytes(24, 18));
    const int count = video.FrameCount();
    for (int index : {0, 1, count - 1, count / 2, 0, count})
        video.GrabFrame(index, 24, 18, bitmap.data(), bitmap.size());
    return 0;
}
