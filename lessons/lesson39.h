// Lesson 39's state, for tests that watch it.
#pragma once
#include <memory>
#include <string>

#include "lessons/common/point_mass.h"
#include "platform/media/fonts.h"

namespace lesson39 {

struct State {
    std::unique_ptr<lessons::ConstantVelocity> constantVelocity;
    std::unique_ptr<lessons::MotionUnderGravitation> motionUnderGravitation;
    std::unique_ptr<lessons::MassConnectedWithSpring> massConnectedWithSpring;
    float slowMotionRatio = 10.0f;
    float elapsedSeconds = 0.0f;  // simulated time
    unsigned fontBase = 0;        // 256 outline lists
    platform::OutlineGlyphMetrics glyphs[256];
};
extern State state;

// The three simulations as they start: built when there are none.
void BuildSimulations();
// How far a text in the lesson's font advances, in em units.
float TextWidth(const std::string& text);

}  // namespace lesson39
