// Lesson 19's particles and state, for tests that watch and steer them.
#pragma once
#include <GL/gl.h>

#include "lessons/common/random_source.h"

namespace lesson19 {

constexpr int kParticleCount = 1000;

struct Particle {
    bool active = false;
    float life = 0, fade = 0;
    float r = 0, g = 0, b = 0;
    float x = 0, y = 0, z = 0;
    float xi = 0, yi = 0, zi = 0;
    float xg = 0, yg = 0, zg = 0;
};

struct State {
    float slowdown = 2.0f;
    float zoom = -40.0f;
    float xSpeed = 0.0f, ySpeed = 0.0f;
    unsigned colourIndex = 0;
    bool rainbow = true;
    unsigned updateCounter = 0;  // saturates; the rainbow consumes it
    GLuint texture = 0;
    lessons::RandomSource random = lessons::DefaultRandom;
    Particle particles[kParticleCount];
};
extern State state;
void Update();  // one step of every particle

}  // namespace lesson19
