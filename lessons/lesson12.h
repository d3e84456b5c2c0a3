// Lesson 12's lists and angles, for the lesson and its tests.
#pragma once
#include <GL/gl.h>

namespace lesson12 {

struct State {
    float xAngle = 0, yAngle = 0;
    GLuint boxList = 0, topList = 0;  // two consecutive names
    GLuint texture = 0;
};
extern State state;

}  // namespace lesson12
