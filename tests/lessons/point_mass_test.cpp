// The point-mass engine against closed forms (constant velocity, a throw
// under gravity, a spring's period), the rope's forces at their edges, its
// anchor and floor, and its stability over many steps.
#include "lessons/common/point_mass.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using lessons::Vec3;

// 1000 steps of 0.015 s make 15 s, so a speed of 1 ends at x = 15. Only x needs a tolerance, for
// the rounding of 1000 additions; y and the speed are never changed and must match exactly.
TEST(PointMass, ConstantVelocityMovesInAStraightLine) {
    lessons::ConstantVelocity s;
    s.massAt(0)->velocity = {1, 0, 0};
    for (int i = 0; i < 1000; ++i) s.advance(0.015f);
    EXPECT_NEAR(s.massAt(0)->position.x, 15.0f, 1e-3);
    EXPECT_EQ(s.massAt(0)->position.y, 0.0f);
    EXPECT_EQ(s.massAt(0)->velocity.x, 1.0f);
}

// Semi-implicit Euler under constant acceleration g: after n steps of dt,
// v = v0 + n g dt and p = p0 + n v0 dt + g dt^2 n (n + 1) / 2.
TEST(PointMass, GravityFollowsTheSemiImplicitEulerClosedForm) {
    lessons::MotionUnderGravitation s(Vec3{0, -9.81f, 0});
    s.massAt(0)->position = {-10, 0, 0};
    s.massAt(0)->velocity = {10, 15, 0};
    const int n = 200;
    const double dt = 0.01;
    for (int i = 0; i < n; ++i) s.advance(float(dt));
    // With n = 200 and dt = 0.01 this is 30 - 9.81 * 2.01 = 10.28. The true parabola gives 30 -
    // 19.62 = 10.38, so the integrator's own error is about 0.098, just inside the 0.1 allowed at
    // the end.
    const double y = 15.0 * n * dt - 9.81 * dt * dt * n * (n + 1) / 2.0;
    EXPECT_NEAR(s.massAt(0)->position.y, y, 1e-3);
    EXPECT_NEAR(s.massAt(0)->position.x, -10 + 10 * n * dt, 1e-3);
    EXPECT_NEAR(s.massAt(0)->velocity.y, 15 - 9.81 * n * dt, 1e-3);
    // Within a step's error of the exact parabola.
    EXPECT_NEAR(s.massAt(0)->position.y, 15.0 * 2 - 0.5 * 9.81 * 4, 0.1);
}

TEST(PointMass, SpringOscillatesWithItsPeriodAndKeepsItsAmplitude) {
    lessons::MassConnectedWithSpring s(2.0f, Vec3{0, -5, 0});
    s.massAt(0)->position = {10, -5, 0};
    // A crossing is timed to within one step, so the step must be far smaller than the 0.01 s
    // allowed for the period.
    const float dt = 0.0015f;
    // Count upward zero crossings of x over 40 s: the period is 2 pi / sqrt(k / m).
    float previous = s.massAt(0)->position.x, maxAbs = 0;
    int crossings = 0;
    double firstCrossing = -1, lastCrossing = -1;
    for (int i = 1; i * dt <= 40.0f; ++i) {
        s.advance(dt);
        const float x = s.massAt(0)->position.x;
        // Counting upward crossings alone gives one per period; counting both directions would
        // give two.
        if (previous < 0 && x >= 0) {
            ++crossings;
            if (firstCrossing < 0) firstCrossing = i * dt;
            lastCrossing = i * dt;
        }
        maxAbs = std::max(maxAbs, std::fabs(x));
        previous = x;
    }
    // The period is about 4.44 s, so 40 s leave room for this many crossings. Stopping here also
    // keeps the division below from using zero periods.
    ASSERT_GE(crossings, 8);
    // Crossings bound the periods, so n of them span n - 1. Measuring from the first crossing
    // removes the part of a swing before it.
    const double period = (lastCrossing - firstCrossing) / (crossings - 1);
    EXPECT_NEAR(period, 2 * M_PI / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(maxAbs, 10.0f, 0.05f) << "no damping: the amplitude stays";
    // The mass starts level with the spring's fixed end, so nothing should pull it up or down.
    EXPECT_NEAR(s.massAt(0)->position.y, -5.0f, 1e-5);
}

// Valid indices run from 0 to the count less one; anything else gives null, which callers can test
// for.
TEST(PointMass, MassAtGivesNoMassOutsideItsRange) {
    lessons::Simulation s(3, 2.0f);
    EXPECT_NE(s.massAt(0), nullptr);
    EXPECT_NE(s.massAt(2), nullptr);
    EXPECT_EQ(s.massAt(3), nullptr);
    EXPECT_EQ(s.massAt(-1), nullptr);
    EXPECT_EQ(s.massAt(1)->mass, 2.0f);
    // Freeing also sets the count to zero, so index 0 falls out of range and later steps find no
    // masses.
    s.freeMasses();
    EXPECT_EQ(s.massCount, 0);
    EXPECT_EQ(s.massAt(0), nullptr);
    s.advance(0.1f);  // nothing left to move
}

// Counts the steps the splitting asks for.
class StepCounter : public lessons::Simulation {
  public:
    StepCounter() : Simulation(1, 1.0f) {}
    // This takes the place of moving the masses and keeps the length of the latest step, which
    // shows how the tick was divided.
    void integrate(float dt) override {
        ++steps;
        last = dt;
    }
    int steps = 0;
    float last = 0;
};

// The number of steps is the whole part of seconds / maxStep plus one, and all have equal length.
// For 0.015 and 0.002 that is 7 + 1 = 8 steps of 0.001875 s; for 0.25 and 0.1 it is 2 + 1 = 3.
TEST(PointMass, TicksAreCutIntoOneMoreStepThanWholeMaximumsFit) {
    struct Case {
        float seconds, maxStep;
        int steps;
    };
    const Case cases[] = {
        {0.015f, 0.002f, 8}, {0.0015f, 0.1f, 1}, {0.015f, 0.1f, 1}, {0.25f, 0.1f, 3}};
    for (const Case& c : cases) {
        StepCounter counter;
        // The null entry checks that an absent simulation in the list is skipped.
        lessons::AdvanceInSteps(c.seconds, c.maxStep, {&counter, nullptr});
        EXPECT_EQ(counter.steps, c.steps) << c.seconds << " s in steps of at most " << c.maxStep;
        EXPECT_NEAR(counter.last * float(c.steps), c.seconds, 1e-6);
    }
}

// Gravity and air drag are off, so what remains comes from the spring between the two masses and
// from the floor.
lessons::RopeParameters TwoMasses() {
    lessons::RopeParameters p;
    p.count = 2;
    p.gravity = {0, 0, 0};
    p.airDrag = 0;
    return p;
}

TEST(Rope, TwoMassesInOnePlaceFeelOnlyDamping) {
    lessons::RopeSimulation rope(TwoMasses());
    // At zero distance the spring has no direction, and normalising it would divide by zero. Only
    // damping may act: -(1 - 0) * 0.2 = -0.2 on the first mass and the opposite on the second.
    rope.massAt(0)->position = rope.massAt(1)->position = {0.3f, 0.2f, 0.1f};
    rope.massAt(0)->velocity = {1, 0, 0};
    rope.resetForces();
    rope.computeForces();
    const Vec3 f = rope.massAt(0)->force;
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
    EXPECT_FLOAT_EQ(f.x, -0.2f) << "-(v1 - v2) * damping";
    EXPECT_FLOAT_EQ(rope.massAt(1)->force.x, 0.2f);
    EXPECT_EQ(f.y, 0.0f);
}

TEST(Rope, OnlyAMassStrictlyBelowTheFloorIsPushedRubbedAndDamped) {
    lessons::RopeParameters p = TwoMasses();
    // Without stiffness and damping the spring is silent, so every force read below comes from the
    // floor.
    p.stiffness = 0;
    p.damping = 0;
    lessons::RopeSimulation rope(p);
    lessons::PointMass& at = *rope.massAt(0);
    lessons::PointMass& below = *rope.massAt(1);
    at.position = {0, -1.5f, 0};
    at.velocity = {1, -1, 1};
    below.position = {1, -1.6f, 0};
    below.velocity = {1, -1, 2};
    rope.resetForces();
    rope.computeForces();
    EXPECT_EQ(at.force.x, 0.0f);
    EXPECT_EQ(at.force.y, 0.0f) << "exactly on the floor: no floor force";
    EXPECT_FLOAT_EQ(below.force.x, -0.2f);
    EXPECT_FLOAT_EQ(below.force.z, -0.4f);
    // Falling at 1 gives 2 of absorption, and a depth of 0.1 times 100 gives 10 of push-back, 12
    // in all. Friction is 0.2 times the sideways speed, which gives the -0.2 and -0.4 above.
    EXPECT_NEAR(below.force.y, 2.0f + 100 * 0.1f, 1e-4)
        << "absorption while falling, and push-back";
    below.velocity.y = 1;  // rising: no absorption
    rope.resetForces();
    rope.computeForces();
    EXPECT_NEAR(below.force.y, 100 * 0.1f, 1e-4);
}

TEST(Rope, AnchorSteeredIntoTheFloorStopsOnIt) {
    lessons::RopeSimulation rope(lessons::RopeParameters{});
    for (int tick = 0; tick < 100; ++tick) {
        // The floor clears the downward speed on contact, so it is set again on each tick to keep
        // pushing. Unhindered, 1.5 s at -3 would reach -4.5, well under the floor.
        rope.anchorVelocity = {0.5f, -3.0f, 0};  // as the tick copies in the command
        lessons::AdvanceInSteps(0.015f, 0.002f, {&rope});
        EXPECT_GE(rope.anchorPosition.y, rope.floorLevel);
    }
    EXPECT_EQ(rope.anchorPosition.y, rope.floorLevel);
    EXPECT_EQ(rope.anchorVelocity.y, 0.0f);
    // Only the vertical motion stops; the anchor still slides sideways for the full 1.5 s.
    EXPECT_NEAR(rope.anchorPosition.x, 0.5f * 1.5f, 1e-3);
    EXPECT_EQ(rope.massAt(0)->position.y, rope.floorLevel) << "the first mass follows the anchor";
    EXPECT_EQ(rope.massAt(0)->velocity.x, 0.5f);
}

TEST(Rope, FallsOntoTheFloorAndSettlesWithoutBlowingUp) {
    lessons::RopeSimulation rope(lessons::RopeParameters{});
    // The sideways kick on the free end brings in motion along z, which gravity alone would never
    // cause.
    rope.massAt(79)->velocity.z = 10;
    for (int tick = 0; tick < 2000; ++tick) {  // 30 simulated seconds
        rope.anchorVelocity = {};
        lessons::AdvanceInSteps(0.015f, 0.002f, {&rope});
    }
    // The lowest point starts from 0, the anchor's height, and the rope can only bring it down.
    float lowest = 0, fastest = 0;
    for (int i = 0; i < rope.massCount; ++i) {
        const lessons::PointMass& m = *rope.massAt(i);
        // This comes before the comparisons because a NaN could slip through min and max
        // unnoticed.
        ASSERT_TRUE(std::isfinite(m.position.x) && std::isfinite(m.position.y) &&
                    std::isfinite(m.position.z))
            << "mass " << i;
        lowest = std::min(lowest, m.position.y);
        fastest = std::max(fastest, m.velocity.length());
        if (i > 0) {
            const float link = (m.position - rope.massAt(i - 1)->position).length();
            EXPECT_NEAR(link, 0.05f, 0.01f) << "spring " << i - 1 << " keeps near its rest length";
        }
    }
    EXPECT_LT(lowest, -1.45f) << "the rope reaches the floor";
    EXPECT_GT(lowest, -1.6f) << "and the floor holds it up";
    EXPECT_LT(fastest, 0.5f) << "friction and drag bring it nearly to rest";
    EXPECT_EQ(rope.massAt(0)->position.y, 0.0f) << "hanging from the anchor";
}

TEST(Rope, FreeMassesReleasesMassesAndSprings) {
    lessons::RopeSimulation rope(lessons::RopeParameters{});
    // 80 masses in a row need 79 springs, and at 0.05 apart the last starts at x = 3.95.
    EXPECT_EQ(rope.springs.size(), 79u);
    EXPECT_FLOAT_EQ(rope.massAt(79)->position.x, 79 * 0.05f);
    rope.freeMasses();
    EXPECT_TRUE(rope.springs.empty());
    EXPECT_EQ(rope.massCount, 0);
    // A step normally places the first mass at the anchor, so stepping an emptied rope shows that
    // it copes without one.
    rope.advance(0.002f);
}

}  // namespace
