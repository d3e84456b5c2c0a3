// Lesson 30's state, for tests.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/ball_scene.h"
#include "lessons/common/collision.h"

namespace lesson30 {

constexpr int kBallCount = 10;
constexpr int kExplosionCount = 20;

struct State {
    // The room, enlarged by the ball radius.
    lessons::CollisionPlane planes[5];
    lessons::CollisionCylinder cylinders[3];
    int ballCount = kBallCount;
    lessons::CollisionVector ballPositions[kBallCount];
    lessons::CollisionVector ballOldPositions[kBallCount];
    lessons::CollisionVector ballVelocities[kBallCount];
    lessons::Explosion explosions[kExplosionCount];

    // Settings that survive re-entry.
    double stepTime = 0.6;
    int soundOn = 1;
    int followBall = 0;
    lessons::CollisionVector cameraPosition{0, -50, 1000};
    lessons::CollisionVector cameraDirection{0, 0, -10};
    float cameraAngle = 0.0f;
    lessons::CollisionVector gravityStep{0, -0.05, 0};

    GLuint textures[4] = {0, 0, 0, 0};  // marble, spark, floor, wall
    GLUquadric* quadric = nullptr;
    GLuint explosionList = 0;
};
extern State state;

// Obstacles, balls and explosions as init sets them.
void ResetCollisionScene();
// One tick of simulated time (stepTime).
lessons::StepReport StepCollisionScene();

}  // namespace lesson30
