// Lesson 08's glass crate and blending, for the lesson and the tests that read it.
#pragma once
#include <GL/gl.h>

namespace lesson08 {

struct State {
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.1f;
    float z = -5;
    unsigned filter = 0;
    bool lighting = false;
    bool blending = false;
    GLuint textures[3] = {};
};
extern State state;

}  // namespace lesson08
