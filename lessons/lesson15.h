// Lesson 15's state, for tests that watch it.
#pragma once
#include <GL/gl.h>

namespace lesson15 {

struct State {
    float r = 0.0f;  // rotation and position counter
    unsigned fontBase = 0;
    GLuint texture = 0;
};
extern State state;

}  // namespace lesson15
