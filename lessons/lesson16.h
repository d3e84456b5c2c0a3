// Lesson 16's crate in the fog, for the lesson and the tests that read it.
#pragma once
#include <GL/gl.h>

namespace lesson16 {

struct State {
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.1f;
    float z = -5;
    unsigned filter = 0;
    bool lighting = false;
    unsigned fogMode = 0;
    GLuint textures[3] = {};
};
extern State state;

}  // namespace lesson16
