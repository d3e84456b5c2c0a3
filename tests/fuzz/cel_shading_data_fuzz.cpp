// libFuzzer entry for the cel-shading lesson's readers: the binary model
// (FUZZ_CEL_MODEL) and the text shade ramp (FUZZ_SHADE_RAMP). The bytes go
// through a file, as the lesson reads them; whatever they are, the reader
// must fail cleanly or give exactly what the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lessons/lesson37.h"

namespace {

std::string ScratchFile() {
    return "/tmp/vistrel_fuzz_cel_" + std::to_string(::getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
#if defined(FUZZ_CEL_MODEL)
    std::vector<lesson37::CelTriangle> model;
    if (lesson37::ReadCelModel(path, model) == lesson37::ModelRead::Loaded &&
        4 + model.size() * sizeof(lesson37::CelTriangle) > size)
        __builtin_trap();
#else
    float ramp[lesson37::kRampSize][3];
    lesson37::ReadShadeRamp(path, ramp);
#endif
    std::remove(path.c_str());
    return 0;
}
