// libFuzzer entry for the catalogue's token and name rules on each line of
// the bytes, and the option table on the same lines taken as arguments.
// Whatever the bytes, they must end cleanly and stay inside what they were
// given.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "shell/options.h"

namespace {

int devNull = -1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The option parser prints help and errors; the fuzzer's own report stays on stderr.
    std::freopen("/dev/null", "w", stdout);
    devNull = open("/dev/null", O_WRONLY);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& name : names) {
        std::string token = shell::FirstToken(name);
        if (token.size() > name.size() || shell::NameWithoutId(name).size() > name.size())
            __builtin_trap();
        int found = shell::FindByToken(names, token);
        if (!token.empty() && (found < 0 || static_cast<size_t>(found) >= names.size()))
            __builtin_trap();
        shell::FindByPrefix(names, name);
    }

    int count = 0;
    std::string value;
    const std::vector<shell::OptionRow> rows = {
        {"--count", "N", "a count",
         [&](const char* v) { return shell::ParseCount(v, 1, count) ? nullptr : "needs a count"; }},
        {"--name", "TEXT", "a name",
         [&](const char* v) -> const char* {
             if (!v) return "needs a name";
             value = v;
             return nullptr;
         }},
        {"--flag", nullptr, "a switch", nullptr},
    };
    std::vector<std::string> words = {"prog"};
    for (const std::string& name : names) words.push_back(name);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(stderr);
    int savedStderr = dup(2);
    dup2(devNull, 2);
    shell::ParseOptions(static_cast<int>(words.size()), argv.data(), {"prog", "Fuzz.", "0"}, rows);
    std::fflush(stderr);
    dup2(savedStderr, 2);
    close(savedStderr);
    return 0;
}
