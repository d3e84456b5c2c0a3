// The space flight's logic without a display: target limits, start
// positions, the step on full and wedged sets, pick resolution over a hit
// buffer, the view dialog's buttons and the generated landscape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "flight/flight.h"
#include "flight/view_dialog.h"

namespace {

using flight::state;
using lessons::CollisionVector;
using V = CollisionVector;

// Checks the flight's rules by writing the shared `state`, calling the flight functions and
// reading the state back, with no window open. Since that state outlives each test, the target,
// step and dialog tests begin here: a fixed seed makes the start repeatable, the walls are set,
// the count grows from zero and only then are the targets placed. Step time, sound, mode and
// selection also get known values. The landscape test needs none of this and seeds the generator
// itself.
void FreshTargets(int count) {
    std::srand(7);
    flight::SetWalls();
    state.targetCount = 0;
    for (int i = 0; i < count; ++i) flight::AddTargetColour();
    flight::ResetTargets();
    state.flightStepTime = 0.6;
    state.flightSoundOn = 0;
    state.chaseMode = 0;
    state.selectedTarget = 0;
}

// The box is not symmetric in height: x and z reach 492 both ways, while y runs from -292 to 492.
// The comparisons are strict, and a NaN coordinate fails them.
bool InsideWalls(const V& p) {
    return std::fabs(p.x) < 492 && std::fabs(p.z) < 492 && p.y > -292 && p.y < 492;
}

TEST(FlightTargetsTest, AddStopsAtFifteenAndRemoveKeepsTheLastOne) {
    FreshTargets(10);
    for (int i = 0; i < 10; ++i) flight::AddTarget();
    EXPECT_EQ(state.targetCount, 15);
    for (int i = 0; i < 20; ++i) flight::RemoveTarget();
    EXPECT_EQ(state.targetCount, 1);
}

TEST(FlightTargetsTest, RemovingTheSelectedLastTargetSelectsTargetZero) {
    FreshTargets(10);
    // Index 9 is the last of ten, so its removal would leave the selection past the end. The
    // second removal takes index 8 and must leave selection 3 alone.
    state.selectedTarget = 9;
    flight::RemoveTarget();
    EXPECT_EQ(state.selectedTarget, 0);
    state.selectedTarget = 3;
    flight::RemoveTarget();
    EXPECT_EQ(state.selectedTarget, 3);
}

TEST(FlightTargetsTest, EveryTargetStartsInsideTheWallsWhateverTheCount) {
    FreshTargets(15);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(InsideWalls(state.targetPositions[i])) << i;
    // Compares each pair once, 105 pairs for 15 targets, so no two of them start within 40 of each
    // other.
    for (int i = 0; i < 15; ++i)
        for (int j = i + 1; j < 15; ++j)
            EXPECT_GT(lessons::distanceTo(state.targetPositions[i], state.targetPositions[j]), 40)
                << i << "," << j;
    for (int i = 0; i < 5; ++i) {
        flight::AddTarget();
        EXPECT_TRUE(InsideWalls(state.targetPositions[state.targetCount - 1]));
    }
}

TEST(FlightStepTest, FullSetFliesForAMinuteInsideTheBox) {
    FreshTargets(15);
    // Stops at the first tick in which a step runs into its pass limit, and prints that tick.
    for (int tick = 0; tick < 4000; ++tick)
        ASSERT_FALSE(flight::StepFlight().passLimitReached) << tick;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(InsideWalls(state.targetPositions[i])) << i;
}

TEST(FlightStepTest, StepEndsWithAllTargetsInOnePlace) {
    FreshTargets(15);
    // Targets with the same centre have no direction between them, which invites a division by
    // zero. The finite checks at the end would catch a NaN or infinity that came from it.
    for (int i = 0; i < 15; ++i) state.targetPositions[i] = V(0, 0, 0);
    for (int tick = 0; tick < 200; ++tick)
        ASSERT_FALSE(flight::StepFlight().passLimitReached) << tick;
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(std::isfinite(state.targetPositions[i].x) &&
                    std::isfinite(state.targetVelocities[i].y));
}

TEST(FlightStepTest, ZeroStepTimeKeepsTargetsStill) {
    FreshTargets(5);
    state.flightStepTime = 0;
    V before = state.targetPositions[2];
    flight::StepFlight();
    EXPECT_EQ(state.targetPositions[2].x, before.x);
    EXPECT_EQ(state.targetPositions[2].z, before.z);
}

TEST(FlightStepTest, CameraAngleWrapsUpwardsOnlyInFreeMode) {
    FreshTargets(3);
    // With rotation off, a change of the angle can only come from the wrap.
    state.autoRotate = 0;
    // Past 360 the angle goes back to 0 and not to the remainder, so 361 gives 0 rather than 1.
    state.flightCameraAngle = 361;
    flight::StepFlight();
    EXPECT_EQ(state.flightCameraAngle, 0);
    state.flightCameraAngle = -50;
    flight::StepFlight();
    EXPECT_EQ(state.flightCameraAngle, -50);
    state.chaseMode = 1;
    state.flightCameraAngle = 400;
    flight::StepFlight();
    EXPECT_EQ(state.flightCameraAngle, 400);
    // Puts the shared state back to the free camera for whatever test runs next.
    state.chaseMode = 0;
}

TEST(FlightViewDialogTest, ButtonsMoveTheChaseOffsetAlongAcrossAndUp) {
    FreshTargets(3);
    state.selectedTarget = 1;
    state.targetVelocities[1] = V(3, 7, 4);  // horizontal direction (0.6, 0, 0.8)
    // Each button moves the offset by 10. Fore adds (6, 0, 8) to (25, 25, 0) and gives (31, 25,
    // 8); Port goes across, along (0.8, 0, -0.6), to (33, 25, -6). Top lowers y and Btm raises it.
    struct Case {
        int id;
        V expected;
    } cases[] = {
        {flight::kViewFore, V(31, 25, 8)},  {flight::kViewAft, V(19, 25, -8)},
        {flight::kViewPort, V(33, 25, -6)}, {flight::kViewStbd, V(17, 25, 6)},
        {flight::kViewTop, V(25, 15, 0)},   {flight::kViewBtm, V(25, 35, 0)},
    };
    for (const Case& c : cases) {
        // Set again for each case, or the moves would add up.
        state.chaseOffset = V(25, 25, 0);
        flight::ApplyViewButton(c.id);
        EXPECT_NEAR(state.chaseOffset.x, c.expected.x, 1e-9) << c.id;
        EXPECT_NEAR(state.chaseOffset.y, c.expected.y, 1e-9) << c.id;
        EXPECT_NEAR(state.chaseOffset.z, c.expected.z, 1e-9) << c.id;
    }
    // The horizontal length is zero here, so there is no direction to normalize; the offset must
    // stay exactly as it was.
    state.targetVelocities[1] = V(0, 5, 0);  // no horizontal motion: no move along it
    state.chaseOffset = V(25, 25, 0);
    flight::ApplyViewButton(flight::kViewFore);
    EXPECT_EQ(state.chaseOffset.x, 25);
    EXPECT_EQ(state.chaseOffset.z, 0);
}

TEST(HeightFieldTest, HillsOnlyRaiseTheGroundAndTheSameSeedGivesTheSameLand) {
    const int size = 256;
    std::vector<uint8_t> first(size * size), second(size * size);
    std::srand(1234);
    flight::GenerateHeightField(size, 20, first.data());
    std::srand(1234);
    flight::GenerateHeightField(size, 20, second.data());
    EXPECT_EQ(first, second);
    int raised = 0;
    for (uint8_t b : first) {
        ASSERT_GE(b, 150);
        // A hill adds at most 100 to the flat 150, so 250 is the ceiling and the byte cannot
        // overflow.
        ASSERT_LE(b, 250);
        raised += b > 150;
    }
    EXPECT_GT(raised, 0);
    // The recorded hills: the highest point equals 150 plus the largest positive height.
    std::srand(1234);
    // Replays the generator's random numbers: three per hill, of which the third gives the height,
    // 100 down to -49. Starting at 0 leaves out the negative heights, which raise nothing. The
    // number and order of the draws must match GenerateHeightField: a greatest height of 73 would
    // mean a peak of 223.
    int highest = 0;
    for (int i = 0; i < 20; ++i) {
        std::rand();
        std::rand();
        highest = std::max(highest, 100 - std::rand() % 150);
    }
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 150 + highest);
}

}  // namespace
