// The event-by-event step shared by the bouncing balls and the space flight:
// bounces, pair exchanges, bursts, and that every step ends.
#include "lessons/common/ball_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lessons/lesson30.h"

namespace {

using lessons::BallScene;
using lessons::CollisionPlane;
using lessons::CollisionVector;
using lessons::Explosion;
using V = CollisionVector;

// Shared by the tests in this file, and CountSound only ever raises it, so a test that checks the
// count sets it to zero before its step.
int soundRequests = 0;
void CountSound() {
    ++soundRequests;
}

// Owns the arrays that the scene only points into. Fill positions and velocities before calling
// Scene(), with one velocity for each position, and keep the fixture alive and its vectors
// unresized while the scene is in use, or the raw pointers dangle.
struct Fixture {
    std::vector<CollisionPlane> planes;
    std::vector<V> positions, old, velocities;
    Explosion explosions[20];
    BallScene Scene() {
        // The step gets a buffer for old positions, which needs one slot per body; tests fill only
        // positions and velocities.
        old.resize(positions.size());
        BallScene s;
        s.planes = planes;
        s.positions = positions.data();
        s.oldPositions = old.data();
        s.velocities = velocities.data();
        s.count = int(positions.size());
        s.explosions = explosions;
        s.pairContactFound = CountSound;
        return s;
    }
};

bool Finite(const V& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(BallSceneTest, WallHitReflectsKeepsSpeedAndStartsExplosion) {
    Fixture f;
    // A plane is a point and a normal, here a floor at y = -300 facing up. The body starts 10
    // above it and falls at 5, so it arrives after 2 of the 4 time units.
    f.planes = {{V(0, -300, 0), V(0, 1, 0)}};
    f.positions = {V(0, -290, 0)};
    f.velocities = {V(3, -5, 0)};
    BallScene scene = f.Scene();
    lessons::StepReport r = lessons::StepBallScene(scene, 4.0, V(0, 0, 0));
    EXPECT_EQ(r.obstacleHits, 1);
    EXPECT_NEAR(f.velocities[0].x, 3, 1e-9);
    EXPECT_NEAR(f.velocities[0].y, 5, 1e-9) << "mirrored about the floor";
    // Hit after 2 time units at y = -300, then 2 more units upwards.
    EXPECT_NEAR(f.positions[0].y, -290, 1e-9);
    // The bounce leaves the sideways speed alone: 3 * 4 = 12 for the whole step, and 3 * 2 = 6 at
    // the moment of the hit, where the explosion must sit.
    EXPECT_NEAR(f.positions[0].x, 12, 1e-9);
    EXPECT_FLOAT_EQ(f.explosions[0].alpha, 1.0f);
    EXPECT_NEAR(f.explosions[0].position.y, -300, 1e-9);
    EXPECT_NEAR(f.explosions[0].position.x, 6, 1e-9);
}

TEST(BallSceneTest, BodyTouchingAWallAndMovingAwayIsNotBouncedAgain) {
    Fixture f;
    f.planes = {{V(0, -300, 0), V(0, 1, 0)}};
    f.positions = {V(0, -300, 0)};
    f.velocities = {V(0, 2, 0)};
    BallScene scene = f.Scene();
    // The distance to the floor is zero, so only the direction of motion tells leaving from
    // arriving. Counting this as a hit would turn the velocity back down into the floor.
    EXPECT_EQ(lessons::StepBallScene(scene, 1.0, V(0, 0, 0)).obstacleHits, 0);
    EXPECT_NEAR(f.velocities[0].y, 2, 1e-12);
    EXPECT_NEAR(f.positions[0].y, -298, 1e-12);
}

TEST(BallSceneTest, HeadOnPairExchangesVelocitiesAlongTheLineOfCentres) {
    soundRequests = 0;
    Fixture f;
    f.positions = {V(-100, 0, 0), V(100, 0, 0)};
    // The centres are 200 apart and close at 5, so they reach the touching distance of 40 after
    // 160 / 5 = 32 of the 60 units. By then the small y and z speeds have tilted the line of
    // centres a little, which is why the x speeds below get a tolerance of 0.1.
    f.velocities = {V(2, 0.1, 0), V(-3, 0, 0.05)};
    BallScene scene = f.Scene();
    lessons::StepReport r = lessons::StepBallScene(scene, 60.0, V(0, 0, 0));
    EXPECT_EQ(r.pairHits, 1);
    EXPECT_GE(soundRequests, 1);
    // Along x (the line of centres at contact, within one sample) swapped, the rest kept.
    EXPECT_NEAR(f.velocities[0].x, -3, 0.1);
    EXPECT_NEAR(f.velocities[1].x, 2, 0.1);
    // Swapping the components along one line leaves the sum of both velocities unchanged however
    // that line is tilted, so the sums can be checked far more tightly than the single speeds.
    EXPECT_NEAR(f.velocities[0].x + f.velocities[1].x, -1, 1e-9);
    EXPECT_NEAR(f.velocities[0].y + f.velocities[1].y, 0.1, 1e-9) << "momentum kept";
    EXPECT_NEAR(f.velocities[0].z + f.velocities[1].z, 0.05, 1e-9);
    EXPECT_GT(f.positions[1].x - f.positions[0].x, 40) << "apart again after the step";
    EXPECT_FLOAT_EQ(f.explosions[0].alpha, 1.0f);
}

TEST(BallSceneTest, StepTimeZeroOrBelowMovesNothingButGravityActs) {
    for (double step : {0.0, -0.5}) {
        Fixture f;
        f.positions = {V(0, 0, 0)};
        f.velocities = {V(1, 0, 0)};
        BallScene scene = f.Scene();
        lessons::StepBallScene(scene, step, V(0, -0.05, 0));
        EXPECT_EQ(f.positions[0].x, 0) << step;
        // Gravity adds acceleration times step without regard to sign: for -0.5 the speed becomes
        // -0.05 * -0.5 = 0.025, upwards.
        EXPECT_NEAR(f.velocities[0].y, -0.05 * step, 1e-12) << step;
    }
}

TEST(BallSceneTest, ExplosionsUseTheFirstFreeRecordAndNoneWhenAllAreBusy) {
    Explosion records[3];
    // A record with alpha 0.5 is still fading and counts as busy, while freshly made ones are
    // free. The first start therefore takes record 1, the second takes record 2, and the third
    // finds none left.
    records[0].alpha = 0.5f;
    lessons::StartExplosion(records, V(1, 2, 3));
    EXPECT_FLOAT_EQ(records[1].alpha, 1.0f);
    EXPECT_EQ(records[1].position.y, 2);
    lessons::StartExplosion(records, V(0, 0, 0));
    lessons::StartExplosion(records, V(9, 9, 9));  // all busy: nothing changes
    EXPECT_FLOAT_EQ(records[0].alpha, 0.5f);
    EXPECT_EQ(records[2].position.x, 0);
}

// Wedged, overlapping or motionless bodies: every step ends, advances its
// full interval, and leaves no NaN behind.
TEST(BallSceneTest, EveryStepEndsWhateverTheBodiesDo) {
    struct Case {
        const char* name;
        std::vector<V> positions, velocities;
    };
    // Coincident centres are the hardest case for the arithmetic: the line between them has length
    // zero, so dividing by that length would give NaN. The resting bodies do the same for the
    // relative velocity.
    const std::vector<Case> cases = {
        {"coincident centres", {V(0, 0, 0), V(0, 0, 0)}, {V(1, 0, 0), V(-1, 0, 0)}},
        {"overlapping, moving apart", {V(0, 0, 0), V(10, 0, 0)}, {V(-1, 0, 0), V(1, 0, 0)}},
        {"overlapping, moving together", {V(0, 0, 0), V(10, 0, 0)}, {V(1, 0, 0), V(-1, 0, 0)}},
        {"overlapping, same velocity", {V(0, 0, 0), V(5, 0, 0)}, {V(1, 1, 0), V(1, 1, 0)}},
        {"all at rest",
         {V(0, 0, 0), V(30, 0, 0), V(0, 30, 0)},
         {V(0, 0, 0), V(0, 0, 0), V(0, 0, 0)}},
        {"pressed into the floor by a neighbour",
         {V(0, -300, 0), V(0, -280, 0)},
         {V(0, -1, 0), V(0, -2, 0)}},
        {"heap of five in one place",
         {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1, 1, 1)},
         {V(1, 0, 0), V(-1, 0, 0), V(0, 1, 0), V(0, -1, 0), V(0, 0, 0)}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.planes = {
            {V(0, -300, 0), V(0, 1, 0)}, {V(300, 0, 0), V(-1, 0, 0)}, {V(-300, 0, 0), V(1, 0, 0)}};
        f.positions = c.positions;
        f.velocities = c.velocities;
        BallScene scene = f.Scene();
        // With 0.6 units a tick this runs for 30 units, long enough for a wedged group to meet its
        // neighbours again and again.
        for (int tick = 0; tick < 50; ++tick) {
            lessons::StepReport r = lessons::StepBallScene(scene, 0.6, V(0, 0, 0));
            ASSERT_FALSE(r.passLimitReached) << c.name << " tick " << tick;
        }
        // Checking once after the last tick is enough, because a NaN that enters a position or
        // velocity stays there through later additions.
        for (size_t i = 0; i < f.positions.size(); ++i) {
            EXPECT_TRUE(Finite(f.positions[i])) << c.name;
            EXPECT_TRUE(Finite(f.velocities[i])) << c.name;
        }
    }
}

TEST(BallSceneTest, OverlappingPairThatMovesApartIsLeftToSeparate) {
    soundRequests = 0;
    Fixture f;
    f.positions = {V(0, 0, 0), V(10, 0, 0)};
    f.velocities = {V(-1, 0, 0), V(1, 0, 0)};
    BallScene scene = f.Scene();
    lessons::StepReport r = lessons::StepBallScene(scene, 0.6, V(0, 0, 0));
    EXPECT_EQ(r.pairHits, 0);
    EXPECT_EQ(soundRequests, 0);
    EXPECT_NEAR(f.velocities[0].x, -1, 1e-12);
    // The pair overlaps, since 10 is less than the touching distance of 40, but nothing may hold
    // it back: each body moves 0.6 outwards, so the gap grows to 10 + 2 * 0.6 = 11.2.
    EXPECT_NEAR(f.positions[1].x - f.positions[0].x, 11.2, 1e-9);
}

TEST(BouncingBallsTest, TenBallsRunForAMinuteInsideTheRoom) {
    lesson30::ResetCollisionScene();
    // Set after the reset, so that it holds even if the reset writes this field.
    lesson30::state.soundOn = 0;
    // At 15 ms a tick, 4000 ticks are 60 seconds.
    for (int tick = 0; tick < 4000; ++tick) {
        lessons::StepReport r = lesson30::StepCollisionScene();
        ASSERT_FALSE(r.passLimitReached) << tick;
    }
    for (int i = 0; i < lesson30::kBallCount; ++i) {
        const V& p = lesson30::state.ballPositions[i];
        ASSERT_TRUE(Finite(p));
        // Half a unit of slack beyond 300 allows for rounding at a wall. Height is checked only
        // from below, so a ball may rise freely.
        EXPECT_LE(std::fabs(p.x), 300.5) << i;
        EXPECT_LE(std::fabs(p.z), 300.5) << i;
        EXPECT_GE(p.y, -300.5) << i;
    }
}

}  // namespace
