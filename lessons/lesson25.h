// Lesson 25's shapes and morph, for tests that watch the points flow.
#pragma once
#include <vector>

#include "lessons/common/random_source.h"
#include "lessons/common/text_data.h"

namespace lesson25 {

// The sphere file, which sets how many points are drawn, holds at most this many.
constexpr int kMaxPoints = 486;
constexpr int kMorphSteps = 200;

struct State {
    // Sphere, torus, tube and the random cloud.
    std::vector<lessons::Point3> objects[4];
    std::vector<lessons::Point3> shown;  // the points that move and are drawn
    int source = 0, target = 0;          // indices into objects
    bool morphing = false;
    int step = 0;
    float x = 0, y = 0, z = -15;
    float xAngle = 0, yAngle = 0, zAngle = 0;
    float xSpeed = 0, ySpeed = 0.5f, zSpeed = 0;
};
extern State state;

// One frame's move of every shown point, and the morph's bookkeeping.
void MorphStep();

}  // namespace lesson25
