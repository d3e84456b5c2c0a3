// Lesson 46's switches and angle, for tests.
#pragma once

namespace lesson46 {

constexpr int kSamples = 4;  // what the lesson's pixel format asks for

struct State {
    bool useMultisample = true;
    bool rotating = true;
    float squareAngle = 0;  // reset by init
    int sampleBuffers = 0;  // what the context got: 0 when it has no multisample buffer
    int samples = 0;
};
extern State state;

}  // namespace lesson46
