// Lesson 04's angles, for the lesson and the tests that read it.
#pragma once

namespace lesson04 {

struct State {
    float triangleAngle = 0.0f;
    float squareAngle = 0.0f;
};
extern State state;

}  // namespace lesson04
