// Lesson 26's values, for tests.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

namespace lesson26 {

struct State {
    // Kept across visits.
    float zoom = -7;
    float height = 2;  // of the ball above the floor
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.2f;
    GLuint textures[3] = {0, 0, 0};  // floor, ball, reflection
    GLUquadric* quadric = nullptr;
};
extern State state;

// The floor's frame: the view transform every part of the scene is drawn in.
void PlaceScene();

}  // namespace lesson26
