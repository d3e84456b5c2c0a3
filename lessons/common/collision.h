// Double-precision vectors, rays and exact intersection tests for spheres
// moving through planes and infinite cylinders (stored already enlarged by
// the sphere radius), and the first contact of two moving spheres. Every
// vector carries a status: operations on an invalid vector stay invalid,
// and a normalised vector is known to have length 1.
#pragma once

namespace lessons {

constexpr double kCollisionEpsilon = 1e-8;

struct CollisionVector {
    static constexpr int kInvalid = 0, kPlain = 1, kUnit = 2;
    double x = 0, y = 0, z = 0;
    int status = kInvalid;

    CollisionVector() = default;
    CollisionVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_), status(kPlain) {}
    bool valid() const { return status != kInvalid; }
    static CollisionVector Invalid() { return CollisionVector(); }
};

CollisionVector add(const CollisionVector& a, const CollisionVector& b);
CollisionVector subtract(const CollisionVector& a, const CollisionVector& b);
CollisionVector scale(const CollisionVector& a, double k);
CollisionVector negate(const CollisionVector& a);
CollisionVector cross(const CollisionVector& a, const CollisionVector& b);
double dot(const CollisionVector& a, const CollisionVector& b);
double length(const CollisionVector& a);
double distanceTo(const CollisionVector& a, const CollisionVector& b);
void normalize(CollisionVector& a);

struct CollisionRay {
    CollisionVector origin, direction;
    CollisionRay() = default;
    // From p towards the point q, or along q when q is already a unit vector.
    CollisionRay(const CollisionVector& p, const CollisionVector& q);
};
double distanceToPoint(const CollisionRay& ray, const CollisionVector& point);

struct CollisionPlane {
    CollisionVector position, normal;
};

struct CollisionCylinder {
    CollisionVector position, axis;
    double radius = 0;
};

// Each returns 1 on a hit and writes its outputs only then.
int IntersectPlane(const CollisionPlane& plane, const CollisionVector& position,
                   const CollisionVector& direction, double& distance, CollisionVector& normal);
int IntersectCylinder(const CollisionCylinder& cylinder, const CollisionVector& position,
                      const CollisionVector& direction, double& distance, CollisionVector& normal,
                      CollisionVector& hitPosition);

// Spheres of radius 20: the earliest sampled contact of any pair within
// interval, one step (interval / 150) before the first touching sample.
constexpr double kBallRadius = 20.0;
int FindBallPairContact(const CollisionVector* oldPositions, const CollisionVector* velocities,
                        int count, double interval, double& contactTime, int& first, int& second);

}  // namespace lessons
