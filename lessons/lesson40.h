// Lesson 40's state, for tests that watch it.
#pragma once
#include <memory>

#include "lessons/common/point_mass.h"

namespace lesson40 {

struct State {
    std::unique_ptr<lessons::RopeSimulation> rope;
    lessons::Vec3 commandedAnchorVelocity;
};
extern State state;

// What one press of a steering key adds to the anchor's velocity on its axis,
// units per second.
constexpr float kSteerStep = 0.5f;

// The rope as it starts (straight along x from the anchor), when there is none.
void BuildRope();

}  // namespace lesson40
