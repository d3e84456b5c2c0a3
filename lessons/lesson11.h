// Lesson 11's grid of points and turning angles, for the lesson and its tests.
#pragma once
#include <GL/gl.h>

namespace lesson11 {

constexpr int kGrid = 45;

struct State {
    float points[kGrid][kGrid][3] = {};  // [column x][row y] = px, py, pz
    float xAngle = 0, yAngle = 0, zAngle = 0;
    int wave = 0;  // frames since the wave last moved on
    GLuint texture = 0;
};
extern State state;

}  // namespace lesson11
