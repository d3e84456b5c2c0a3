/*
 * Supplies the vector arithmetic and the hit tests that a collision step is built from. The status
 * travels with the values: arithmetic on an invalid vector yields an invalid one, measurements
 * yield 0, and normalize marks its result so that length and CollisionRay can rely on it. The
 * plane and cylinder tests return a distance along a unit direction, while the ball test returns a
 * time.
 */
#include "lessons/common/collision.h"

#include <cmath>

namespace lessons {

namespace {
using V = CollisionVector;
V Plain(double x, double y, double z) {
    return V(x, y, z);
}
}  // namespace

V add(const V& a, const V& b) {
    return a.valid() && b.valid() ? Plain(a.x + b.x, a.y + b.y, a.z + b.z) : V::Invalid();
}

V subtract(const V& a, const V& b) {
    return a.valid() && b.valid() ? Plain(a.x - b.x, a.y - b.y, a.z - b.z) : V::Invalid();
}

V scale(const V& a, double k) {
    return a.valid() ? Plain(a.x * k, a.y * k, a.z * k) : V::Invalid();
}

// Keeps the status, since turning a unit vector round leaves its length at 1; the other arithmetic
// returns plain vectors.
V negate(const V& a) {
    if (!a.valid()) return V::Invalid();
    V r = Plain(-a.x, -a.y, -a.z);
    r.status = a.status;
    return r;
}

V cross(const V& a, const V& b) {
    if (!a.valid() || !b.valid()) return V::Invalid();
    return Plain(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dot(const V& a, const V& b) {
    return a.valid() && b.valid() ? a.x * b.x + a.y * b.y + a.z * b.z : 0.0;
}

double length(const V& a) {
    if (!a.valid()) return 0.0;
    // Trusts the mark without measuring, so code that edits the components of a unit vector must
    // also reset its status.
    if (a.status == V::kUnit) return 1.0;
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

double distanceTo(const V& a, const V& b) {
    return length(subtract(a, b));
}

void normalize(V& a) {
    if (a.status != V::kPlain) return;
    double l = length(a);
    // Too short to divide by: the vector becomes zero but is still marked kUnit, so later dot
    // products with it give 0.
    if (l < kCollisionEpsilon) {
        a.x = a.y = a.z = 0.0;
    } else {
        double inv = 1.0 / l;
        a.x *= inv;
        a.y *= inv;
        a.z *= inv;
    }
    a.status = V::kUnit;
}

CollisionRay::CollisionRay(const V& p, const V& q) : origin(p) {
    // The status decides, not the measured length: (1, 0, 0) straight from the constructor is
    // plain and is taken as a point.
    if (q.status == V::kUnit) {
        direction = q;
    } else {
        direction = subtract(q, p);
        normalize(direction);
    }
}

double distanceToPoint(const CollisionRay& ray, const V& point) {
    if (ray.direction.status != V::kUnit || !ray.origin.valid() || !point.valid()) return 0.0;
    // Projects the point onto the line, which runs both ways, so lambda may be negative. From the
    // origin along x, the point (3, 4, 0) gives lambda 3 and distance 4.
    double lambda = dot(ray.direction, subtract(point, ray.origin));
    V closest = add(ray.origin, scale(ray.direction, lambda));
    return distanceTo(point, closest);
}

int IntersectPlane(const CollisionPlane& plane, const V& position, const V& direction,
                   double& distance, V& normal) {
    if (!direction.valid() || !plane.normal.valid()) return 0;
    double d = dot(direction, plane.normal);
    if (d > -kCollisionEpsilon && d < kCollisionEpsilon) return 0;
    // From height 50 straight down to a plane at 0 with normal (0, 1, 0), d is -1 and the dot
    // product -50, so lambda is 50. Parallel directions were turned away above, which keeps d from
    // being near zero.
    double lambda = dot(plane.normal, subtract(plane.position, position)) / d;
    if (lambda < -kCollisionEpsilon) return 0;
    distance = lambda;
    normal = plane.normal;
    return 1;
}

// Expects a unit axis and direction. With the axis along z, radius 5, a start at (-10, 3, 0) and
// direction x, the line passes the axis at d = 3, t is 10 and s is 4, so it enters at 6. The hit
// is (-4, 3, 0) with normal (-0.8, 0.6, 0).
int IntersectCylinder(const CollisionCylinder& cylinder, const V& position, const V& direction,
                      double& distance, V& normal, V& hitPosition) {
    V rc = subtract(position, cylinder.position);
    V n = cross(direction, cylinder.axis);
    if (!n.valid()) return 0;
    double ln = length(n);
    if (ln < kCollisionEpsilon) return 0;
    normalize(n);
    double d = std::fabs(dot(rc, n));
    // Also keeps the square root below from getting a negative argument.
    if (d > cylinder.radius) return 0;
    double t = -dot(cross(rc, cylinder.axis), n) / ln;
    V o = cross(n, cylinder.axis);
    normalize(o);
    double s = std::fabs(std::sqrt(cylinder.radius * cylinder.radius - d * d) / dot(direction, o));
    double in = t - s, out = t + s;
    double lambda;
    // The entry lies behind the start, so the start is inside and the exit counts, unless that is
    // behind as well.
    if (in < -kCollisionEpsilon) {
        if (out < -kCollisionEpsilon) return 0;
        lambda = out;
    } else if (out < -kCollisionEpsilon) {
        lambda = in;
    } else {
        lambda = in < out ? in : out;
    }
    V hp = add(position, scale(direction, lambda));
    V hb = subtract(hp, cylinder.position);
    // Taking out the part along the axis leaves the outward radius, even for a hit from inside.
    V radial = subtract(hb, scale(cylinder.axis, dot(hb, cylinder.axis)));
    normalize(radial);
    hitPosition = hp;
    normal = radial;
    distance = lambda;
    return 1;
}

int FindBallPairContact(const V* oldPositions, const V* velocities, int count, double interval,
                        double& contactTime, int& first, int& second) {
    if (count < 2 || !oldPositions || !velocities) return 0;
    constexpr double kNone = 10000.0;
    const double touching = 2.0 * kBallRadius;
    const double step = interval / 150.0;
    double best = kNone;
    int bestI = -1, bestJ = -1;
    for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Treats ball j as standing still and gives ball i the relative velocity, so one
            // moving point is enough.
            V rel = subtract(velocities[i], velocities[j]);
            V unit = rel;
            normalize(unit);
            CollisionRay ray(oldPositions[i], unit);
            // Cheap rejection: if the whole line of relative motion stays more than two radii
            // away, there is nothing to sample.
            if (distanceToPoint(ray, oldPositions[j]) > touching) continue;
            // Marching by a count of steps always ends, whatever the interval.
            for (int k = 1; step > 0 && k <= 150; ++k) {
                double time = k * step;
                V pos = add(oldPositions[i], scale(rel, time));
                if (distanceTo(pos, oldPositions[j]) <= touching) {
                    // Stepping back one sample leaves the pair just short of touching. With
                    // interval 1.5 the step is 0.01, so a first touch at 0.80 is reported as 0.79;
                    // a touch at the first sample gives 0.
                    double touchTime = time - step;
                    if (touchTime < best) {
                        best = touchTime;
                        bestI = i;
                        bestJ = j;
                    }
                    break;
                }
            }
        }
    }
    if (best == kNone) return 0;
    contactTime = best;
    first = bestI;
    second = bestJ;
    return 1;
}

}  // namespace lessons
