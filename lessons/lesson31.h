// Lesson 31's state, for tests that watch it.
#pragma once
#include <memory>

#include "lessons/common/model.h"

namespace lesson31 {

struct State {
    std::unique_ptr<lessons::MilkshapeModel> model;
    float modelAngle = 0.0f;  // degrees about y, kept across visits
};
extern State state;

}  // namespace lesson31
