// Lesson 06's cube and its texture, for the lesson and the tests that read it.
#pragma once
#include <GL/gl.h>

namespace lesson06 {

struct State {
    float xAngle = 0, yAngle = 0, zAngle = 0;
    GLuint texture = 0;
};
extern State state;

}  // namespace lesson06
