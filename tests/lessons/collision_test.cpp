// Vectors with status, rays, and the plane, cylinder and ball-pair tests.
#include "lessons/common/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace lessons;
using V = CollisionVector;

TEST(CollisionVectors, InvalidSpreadsAndMeasuresZero) {
    V bad = V::Invalid(), a(1, 2, 3);
    EXPECT_FALSE(add(a, bad).valid());
    EXPECT_FALSE(subtract(bad, a).valid());
    EXPECT_FALSE(scale(bad, 2).valid());
    EXPECT_FALSE(cross(a, bad).valid());
    EXPECT_FALSE(negate(bad).valid());
    // Measuring an invalid vector gives a plain 0, the same as for a real zero vector or a right
    // angle. A caller that must tell them apart has to ask valid() first.
    EXPECT_EQ(length(bad), 0.0);
    EXPECT_EQ(dot(a, bad), 0.0);
    EXPECT_EQ(add(a, a).status, V::kPlain);
    V c = cross(V(1, 0, 0), V(0, 1, 0));
    EXPECT_EQ(c.z, 1.0);
}

TEST(CollisionVectors, NormaliseMarksUnitAndShortVectorsBecomeZero) {
    // A 3-4-5 triangle: the length is 5, so the parts become 3 / 5 = 0.6 and 4 / 5 = 0.8.
    V a(3, 0, 4);
    normalize(a);
    EXPECT_EQ(a.status, V::kUnit);
    EXPECT_DOUBLE_EQ(a.x, 0.6);
    EXPECT_DOUBLE_EQ(a.z, 0.8);
    EXPECT_EQ(scale(a, 2).status, V::kPlain) << "a scaled unit vector is plain";
    EXPECT_EQ(negate(a).status, V::kUnit) << "a negated unit vector stays unit";
    // Too short to give a direction, so the parts become zero instead of being divided by almost
    // nothing. The mark is still kUnit, so length() cannot reveal such a vector; only its
    // components can.
    V tiny(0, 0, 1e-9);
    normalize(tiny);
    EXPECT_EQ(tiny.status, V::kUnit);
    EXPECT_EQ(tiny.z, 0.0);
    EXPECT_EQ(length(tiny), 1.0) << "a unit-marked vector reports 1 without recomputing";
    // A default-made vector is invalid, and normalising does not make it valid.
    V bad;
    normalize(bad);
    EXPECT_FALSE(bad.valid());
}

TEST(CollisionRays, DistanceToTheInfiniteLine) {
    // The direction is given with length 10 and stored with length 1, so the distances below come
    // out in plain units, not scaled by 10.
    CollisionRay ray(V(0, 0, 0), V(10, 0, 0));
    EXPECT_EQ(ray.direction.status, V::kUnit);
    EXPECT_DOUBLE_EQ(distanceToPoint(ray, V(5, 3, 0)), 3.0);
    EXPECT_DOUBLE_EQ(distanceToPoint(ray, V(-5, 0, 4)), 4.0) << "behind the origin counts too";
    CollisionRay invalid;
    EXPECT_EQ(distanceToPoint(invalid, V(1, 1, 1)), 0.0);
}

TEST(CollisionPlanes, HitsParallelAndBehind) {
    CollisionPlane floor{V(0, 0, 0), V(0, 1, 0)};
    // Directions are normalised first, so the distance returned is a length along the path.
    V down(0, -1, 0);
    normalize(down);
    struct Case {
        V position, direction;
        int hit;
        double distance;
    };
    V sideways(1, 0, 0), up(0, 1, 0);
    normalize(sideways);
    normalize(up);
    const Case cases[] = {
        {V(0, 5, 0), down, 1, 5.0},     {V(0, 0, 0), down, 1, 0.0},  // on the plane, moving into it
        {V(0, 5, 0), sideways, 0, 0.0},                              // parallel
        {V(0, 5, 0), up, 0, 0.0},                                    // the plane lies behind
        {V(0, -5, 0), up, 1, 5.0},  // from the other side: same normal
    };
    for (const Case& c : cases) {
        // A value no hit can produce, so an output written on a miss is noticed.
        double distance = -1;
        V normal;
        EXPECT_EQ(IntersectPlane(floor, c.position, c.direction, distance, normal), c.hit);
        if (c.hit) {
            EXPECT_DOUBLE_EQ(distance, c.distance);
            // The last case reaches the plane from below and still gets the upward normal: it is
            // the plane's own and is not turned towards the mover.
            EXPECT_EQ(normal.y, 1.0);
        } else {
            EXPECT_EQ(distance, -1) << "outputs untouched without a hit";
        }
    }
}

TEST(CollisionCylinders, EntryInsideParallelAndMiss) {
    V axis(0, 1, 0);
    normalize(axis);
    CollisionCylinder pillar{V(0, 0, 0), axis, 2.0};
    V east(1, 0, 0);
    normalize(east);
    double distance = -1;
    V normal, hit;
    // The ray runs from x = -10 towards a surface of radius 2, meeting it at x = -2 after 8 units.
    // The height of 3 is carried through to the hit point.
    ASSERT_EQ(IntersectCylinder(pillar, V(-10, 3, 0), east, distance, normal, hit), 1);
    EXPECT_NEAR(distance, 8.0, 1e-9);
    EXPECT_NEAR(normal.x, -1.0, 1e-9) << "normal points from the axis to the hit";
    EXPECT_NEAR(hit.x, -2.0, 1e-9);
    EXPECT_NEAR(hit.y, 3.0, 1e-9);

    // From x = 0.5 the near crossing lies behind the start, so the far one at x = 2 counts: 2 -
    // 0.5 = 1.5.
    ASSERT_EQ(IntersectCylinder(pillar, V(0.5, 0, 0), east, distance, normal, hit), 1);
    EXPECT_NEAR(distance, 1.5, 1e-9) << "from inside: the exit point";
    EXPECT_NEAR(normal.x, 1.0, 1e-9);

    // Moving along the axis keeps the distance to it constant, so the surface is never crossed and
    // there is no distance to report.
    EXPECT_EQ(IntersectCylinder(pillar, V(0.5, 0, 0), axis, distance, normal, hit), 0)
        << "parallel to the axis, even from inside";
    // At z = 3 the path comes no closer to the axis than 3, more than the radius of 2.
    EXPECT_EQ(IntersectCylinder(pillar, V(-10, 0, 3), east, distance, normal, hit), 0)
        << "passes by";
    EXPECT_EQ(IntersectCylinder(pillar, V(10, 0, 0), east, distance, normal, hit), 0) << "behind";
}

TEST(BallPairs, ApproachingSeparatingTouchingOverlapping) {
    struct Case {
        const char* name;
        std::vector<V> positions, velocities;
        int contact;
        double time;
    };
    // The search samples the interval in 150 steps, here 0.01 each, so a contact time is only as
    // fine as one step.
    const double T = 1.5, step = T / 150;
    // Two balls touch when their centres are 40 apart or less: 40 counts as contact and 41 does
    // not. The wide pass keeps a gap of 50 in y, so it never gets that near.
    const Case cases[] = {
        {"head-on", {V(0, 0, 0), V(100, 0, 0)}, {V(30, 0, 0), V(-30, 0, 0)}, 1, 0},
        {"separating", {V(0, 0, 0), V(100, 0, 0)}, {V(-30, 0, 0), V(30, 0, 0)}, 0, 0},
        {"passing wide", {V(0, 0, 0), V(100, 50, 0)}, {V(30, 0, 0), V(-30, 0, 0)}, 0, 0},
        {"overlapping", {V(0, 0, 0), V(30, 0, 0)}, {V(1, 0, 0), V(0, 0, 0)}, 1, 0.0},
        {"at rest, touching", {V(0, 0, 0), V(40, 0, 0)}, {V(0, 0, 0), V(0, 0, 0)}, 1, 0.0},
        {"at rest, apart", {V(0, 0, 0), V(41, 0, 0)}, {V(0, 0, 0), V(0, 0, 0)}, 0, 0},
        {"one", {V(0, 0, 0)}, {V(1, 0, 0)}, 0, 0},
    };
    for (const Case& c : cases) {
        double time = -1;
        int i = -1, j = -1;
        int got = FindBallPairContact(c.positions.data(), c.velocities.data(),
                                      static_cast<int>(c.positions.size()), T, time, i, j);
        EXPECT_EQ(got, c.contact) << c.name;
        // The head-on time falls on a sample, not on an exact value, so the 0 in its row is not
        // used and the time is checked on its own below.
        if (got && std::string(c.name) != "head-on") {
            EXPECT_DOUBLE_EQ(time, c.time) << c.name;
        }
    }
    // Head-on: centres 100 apart close at 60 per unit: touch (gap 40) after 1.0.
    double time = -1;
    int i = -1, j = -1;
    std::vector<V> p{V(0, 0, 0), V(100, 0, 0)}, v{V(30, 0, 0), V(-30, 0, 0)};
    ASSERT_EQ(FindBallPairContact(p.data(), v.data(), 2, T, time, i, j), 1);
    // The expected value is 1.0 - 0.01 = 0.99. Rounding decides whether the sample at 1.0 already
    // touches, so a full step of error is allowed either way.
    EXPECT_NEAR(time, 1.0 - step, step * 1.01) << "one step before the first touching sample";
    // std::remainder measures the distance to the nearest whole number, so both 98.9999 and
    // 99.0001 pass.
    EXPECT_NEAR(std::remainder(time / step, 1.0), 0.0, 1e-6) << "a whole number of steps";
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
}

TEST(BallPairs, TheEarliestPairWinsAndTiesKeepTheFirst) {
    // Pair (1,2) touches first; (0,3) and (0,4) tie later; a zero interval finds nothing.
    std::vector<V> p{V(0, 0, 0), V(1000, 0, 0), V(1045, 0, 0), V(0, 100, 0), V(0, -100, 0)};
    // Pair (1,2) has 45 - 40 = 5 to close at 10, so it touches at 0.5. Balls 3 and 4 each have 60
    // to close at 60 and reach ball 0 at 1.0. They meet each other only at 160 / 120, about 1.33.
    std::vector<V> v{V(0, 0, 0), V(10, 0, 0), V(0, 0, 0), V(0, -60, 0), V(0, 60, 0)};
    double time = -1;
    int i = -1, j = -1;
    ASSERT_EQ(FindBallPairContact(p.data(), v.data(), 5, 1.5, time, i, j), 1);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 2);
    // Moving ball 2 far away removes the earliest contact and leaves the tie to decide.
    p[2] = V(5000, 0, 0);
    ASSERT_EQ(FindBallPairContact(p.data(), v.data(), 5, 1.5, time, i, j), 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 3) << "an equal time later does not replace the first pair";
    EXPECT_EQ(FindBallPairContact(p.data(), v.data(), 5, 0.0, time, i, j), 0);
    // Comparisons with NaN are false, so a loop waiting for the time to pass the interval's end
    // could run forever; the call must return without a contact.
    EXPECT_EQ(FindBallPairContact(p.data(), v.data(), 5, std::nan(""), time, i, j), 0)
        << "a broken interval ends too";
}

}  // namespace
