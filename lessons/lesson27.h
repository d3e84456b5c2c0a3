// Lesson 27's state, for tests that watch it.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/shadow_object.h"

namespace lesson27 {

struct State {
    float lightPosition[4] = {0, 5, -4, 1};
    float objectPosition[3] = {-2, -2, -5};
    float ballPosition[3] = {-4, -5, -6};
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.2f;
    lessons::ShadowObject object;
    GLUquadric* quadric = nullptr;
};
extern State state;

// The light in the object's own space for the current angles and position.
void LightInObjectSpace(float w[4]);

}  // namespace lesson27
