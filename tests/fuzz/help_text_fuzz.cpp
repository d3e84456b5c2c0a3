// The help file's split into key lines, by both programs' policies, and the
// help file read through a file of the same bytes.
#include <cstdint>
#include <string>

#include "shell/help_text.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool firstNonEmpty : {false, true}) {
        shell::HelpTextPolicy policy;
        policy.namesAreFirstNonEmptyLines = firstNonEmpty;
        for (const shell::HelpLine& line : shell::SplitHelpText(text, policy))
            if (line.key.size() + line.meaning.size() > size) __builtin_trap();
    }
    for (bool trim : {false, true}) shell::SplitKeyLine(text, trim);
    std::string read;
    const std::string path = fuzzing::WriteInput(data, size, "_GLhelp.txt");
    if (shell::ReadHelpFile(path, read) && read.size() > size) __builtin_trap();
    return 0;
}
