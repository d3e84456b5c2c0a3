// Lesson 09's stars and view, for the lesson and the tests that read them.
#pragma once
#include <GL/gl.h>

#include "lessons/common/random_source.h"

namespace lesson09 {

constexpr int kStars = 50;

struct Star {
    int r = 0, g = 0, b = 0;  // 0 to 255
    float distance = 0, angle = 0;
};

struct State {
    Star stars[kStars];
    float zoom = -15, tilt = 90, spin = 0;
    bool twinkle = false;
    GLuint texture = 0;
    lessons::RandomSource random = nullptr;  // the C library's generator when empty
};
extern State state;

}  // namespace lesson09
