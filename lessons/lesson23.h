// Lesson 23's shape, flags and textures, for the lesson and its tests.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

namespace lesson23 {

struct State {
    bool environment = true;  // sphere-map coordinates on the shape
    bool lighting = false;
    int shape = 1;  // 0 cube, 1 cylinder, 2 sphere, 3 cone
    unsigned filter = 0;
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.02f;
    float z = -10;
    // By filter index: linear (the lesson's own), nearest, mipmapped.
    GLuint backgrounds[3] = {}, reflections[3] = {};
    GLUquadric* quadric = nullptr;
};
extern State state;

}  // namespace lesson23
