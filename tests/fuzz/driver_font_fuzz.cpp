// libFuzzer entry for the driver lesson's TGA font reader: whatever the
// bytes, a picture it takes holds exactly width x height pixels of the
// bits it declares, and one it refuses leaves nothing.
#include <cstdint>

#include "lessons/lesson24.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::WriteInput(data, size, ".tga");
    lesson24::FontImage image;
    const bool ok = lesson24::ReadFontImage(path, image);
    const bool consistent =
        ok ? (image.bpp == 24 || image.bpp == 32) && image.width && image.height &&
                 image.pixels.size() == size_t(image.width) * image.height * (image.bpp / 8) &&
                 image.pixels.size() + 18 <= size
           : image.pixels.empty();
    if (!consistent) __builtin_trap();
    return 0;
}
