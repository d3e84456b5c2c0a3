// The readme reader on files of any bytes and length: bounded by its own
// cut, never reading past what it was given.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/readme.h"
#include "tests/fuzz/fuzz_common.h"

namespace {
std::string root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    char pattern[] = "/tmp/readme_fuzz_XXXXXX";
    root = mkdtemp(pattern);
    mkdir((root + "/HelpText").c_str(), 0700);
    mkdir((root + "/HelpText/ReadMe").c_str(), 0700);
    return chdir(root.c_str());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen((root + "/HelpText/ReadMe/Readme_07.txt").c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::string text, error;
    for (bool header : {false, true}) {
        if (chdir(root.c_str()) != 0) return 0;
        if (shell::ReadReadmeText("07", header, text, error) && text.size() > 4095)
            __builtin_trap();
    }
    return 0;
}
