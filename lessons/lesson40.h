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

// Speed of the anchor while a steering key is held, units per second.
constexpr float kAnchorSpeed = 1.0f;

// The rope as it starts (straight along x from the anchor), when there is none.
void BuildRope();

}  // namespace lesson40
