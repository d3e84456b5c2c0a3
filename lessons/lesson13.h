// Lesson 13's state, for tests that watch it.
#pragma once
#include <GL/gl.h>

namespace lesson13 {

struct State {
    float c1 = 0.0f, c2 = 0.0f;  // colour and position counters
    unsigned fontBase = 0;       // 96 lists, characters 32 to 127
};
extern State state;

}  // namespace lesson13
