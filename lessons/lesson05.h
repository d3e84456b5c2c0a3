// Lesson 05's angles, for the lesson and the tests that read it.
#pragma once

namespace lesson05 {

struct State {
    float pyramidAngle = 0.0f;
    float cubeAngle = 0.0f;
};
extern State state;

}  // namespace lesson05
