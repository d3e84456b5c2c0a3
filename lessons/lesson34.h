// Lesson 34's state, for tests.
#pragma once
#include <cstdint>
#include <vector>

namespace lesson34 {

struct State {
    std::vector<uint8_t> heightData;  // 1024 x 1024 once init has run
    float heightScale = 0.15f;
};
extern State state;

}  // namespace lesson34
