// "LastNum.txt" of any bytes: an ID of at most two characters comes out, or
// the start lesson stays.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/last_lesson.h"
#include "host/lesson_names.h"
#include "host/shared_state.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    char pattern[] = "/tmp/last_lesson_fuzz_XXXXXX";
    host::startDirectory = mkdtemp(pattern);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen((host::startDirectory + "/LastNum.txt").c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::strcpy(host::currentLessonId, "01");
    host::ReadLastLesson();
    if (host::currentLessonId[2] != 0 || host::currentLessonId[0] == 0) __builtin_trap();
    return 0;
}
