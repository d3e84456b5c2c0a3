// A random source that replays a script, for lessons that play by chance:
// tests set the numbers the lesson will draw, in order, repeating.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace testing_support {

inline std::vector<int> script;
inline size_t scriptNext = 0;

inline int Scripted() {
    return script.empty() ? 0 : script[scriptNext++ % script.size()];
}

// Starts the script again with these numbers.
inline void SetScript(std::vector<int> numbers) {
    script = std::move(numbers);
    scriptNext = 0;
}

}  // namespace testing_support
