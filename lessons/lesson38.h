// Lesson 38's butterflies, for tests.
#pragma once
#include <GL/gl.h>

#include <cstdint>

namespace lesson38 {

constexpr int kButterflyCount = 50;

struct Butterfly {
    int image = 0;  // 0 .. 2
    float x = 0, y = 0, z = 0;
    float fallStep = 0;
    float spin = 0, spinStep = 0;
    float flap = 0, flapStep = 0;
};

struct State {
    GLuint textures[3] = {0, 0, 0};
    Butterfly butterflies[kButterflyCount];
    bool timerDraw = false;      // the next draw follows a tick
    uint64_t lastPacedDraw = 0;  // performance count at the end of the last idle draw
};
extern State state;

void ResetButterfly(int i);

}  // namespace lesson38
