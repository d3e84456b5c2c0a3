// Lesson 18's quadric shapes, for the lesson and the tests that read it.
#pragma once
#include <GL/glu.h>

namespace lesson18 {

struct State {
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.1f;
    float z = -5;
    unsigned filter = 0;
    bool lighting = false;
    unsigned shape = 0;
    // The partial disk: start and end angle and their steps, in degrees.
    int p1 = 0, p2 = 0, s1 = 0, s2 = 1;
    GLuint textures[3] = {};
    GLUquadric* quadric = nullptr;
};
extern State state;

}  // namespace lesson18
