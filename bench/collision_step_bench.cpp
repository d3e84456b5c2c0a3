// Collision steps per second: lesson 30's ten balls in their room, and the
// space flight with its full fifteen targets.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "flight/flight.h"
#include "lessons/lesson30.h"

namespace {

void BouncingBallsStep(benchmark::State& st) {
    lesson30::ResetCollisionScene();
    lesson30::state.soundOn = 0;
    for (int i = 0; i < 500; ++i) lesson30::StepCollisionScene();  // balls down and bouncing
    for (auto _ : st) benchmark::DoNotOptimize(lesson30::StepCollisionScene());
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BouncingBallsStep);

void FlightStepFifteenTargets(benchmark::State& st) {
    std::srand(5);
    flight::SetWalls();
    flight::state.targetCount = 0;
    for (int i = 0; i < flight::kMaxTargets; ++i) flight::AddTargetColour();
    flight::ResetTargets();
    flight::state.flightSoundOn = 0;
    flight::state.flightStepTime = 0.6;
    for (auto _ : st) benchmark::DoNotOptimize(flight::StepFlight());
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(FlightStepFifteenTargets);

}  // namespace
