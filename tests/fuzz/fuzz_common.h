// What every fuzz target shares: message boxes answered silently, standard
// output (where some readers report) thrown away, and the input written to a
// scratch file for readers that take a path.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ui/message_box.h"

namespace fuzzing {

class Silent : public platform::MessagePresenter {
  public:
    platform::MessageAnswer Show(const std::string&, const std::string&, platform::MessageIcon,
                                 platform::MessageButtons) override {
        return platform::MessageAnswer::Ok;
    }
};

inline void QuietStart() {
    static Silent silent;
    platform::SetMessagePresenter(&silent);
    if (!std::freopen("/dev/null", "w", stdout)) return;
}

// The input as a file of this process's own, rewritten for every input.
inline std::string WriteInput(const uint8_t* data, size_t size, const char* suffix) {
    static const std::string path =
        (getenv("TMPDIR") ? std::string(getenv("TMPDIR")) : std::string("/tmp")) + "/fuzz-" +
        std::to_string(getpid()) + suffix;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

}  // namespace fuzzing
