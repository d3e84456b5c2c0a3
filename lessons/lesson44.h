// Lesson 44's camera, font and overlay state, for tests that fly it.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

#include "lessons/common/lens_flare.h"

namespace lesson44 {

struct State {
    GLuint occluderList = 0;
    GLUquadric* quadric = nullptr;
    uint8_t showInfo = 0;
    int frames = 0;              // overlays drawn since the rate was last worked out
    uint64_t intervalStart = 0;  // milliseconds
    float framesPerSecond = 0;
};
extern State state;
extern lessons::glCamera camera;
extern lessons::glFont font;

// The frame rate after one more overlay at time now (milliseconds).
void CountFrame(uint64_t now);

}  // namespace lesson44
