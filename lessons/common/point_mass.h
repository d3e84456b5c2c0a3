// A small point-mass engine: a simulation owns its masses, and each step
// clears their forces, adds this simulation's forces and moves every mass by
// semi-implicit Euler. Subclasses differ only in the forces they add (and the
// rope also drags its first mass along with an anchor).
#pragma once
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace lessons {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct PointMass {
    float mass = 1;
    Vec3 position, velocity, force;
    explicit PointMass(float m) : mass(m) {}
};

class Simulation {
  public:
    Simulation(int count, float massValue);
    virtual ~Simulation() = default;

    // Frees the masses (and whatever a subclass keeps beside them); the
    // simulation then holds none.
    virtual void freeMasses();
    virtual void resetForces();
    virtual void computeForces() {}
    virtual void integrate(float dt);
    void advance(float dt);

    // The mass at index, or null outside 0 .. massCount - 1.
    PointMass* massAt(int index) const;

    int massCount = 0;
    std::vector<std::unique_ptr<PointMass>> masses;
};

class ConstantVelocity : public Simulation {
  public:
    ConstantVelocity() : Simulation(1, 1.0f) {}
};

class MotionUnderGravitation : public Simulation {
  public:
    explicit MotionUnderGravitation(Vec3 g) : Simulation(1, 1.0f), gravity(g) {}
    void computeForces() override;
    Vec3 gravity;
};

class MassConnectedWithSpring : public Simulation {
  public:
    MassConnectedWithSpring(float k, Vec3 anchorAt)
        : Simulation(1, 1.0f), springConstant(k), anchor(anchorAt) {}
    void computeForces() override;
    float springConstant;
    Vec3 anchor;
};

struct RopeSpring {
    PointMass* first = nullptr;
    PointMass* second = nullptr;
    float stiffness = 0, restLength = 0, damping = 0;
    void apply() const;
};

struct RopeParameters {
    int count = 80;
    float massValue = 0.05f, stiffness = 10000.0f, restLength = 0.05f, damping = 0.2f;
    Vec3 gravity{0, -9.81f, 0};
    float airDrag = 0.02f, floorStiffness = 100.0f, floorFriction = 0.2f, floorDamping = 2.0f,
          floorLevel = -1.5f;
};

class RopeSimulation : public Simulation {
  public:
    explicit RopeSimulation(const RopeParameters& p);
    void freeMasses() override;
    void computeForces() override;
    void integrate(float dt) override;

    std::vector<std::unique_ptr<RopeSpring>> springs;
    Vec3 gravity, anchorPosition, anchorVelocity;
    float floorStiffness, floorFriction, floorDamping, floorLevel, airDrag;
};

// Cuts an interval of seconds into equal steps no longer than maxStep (one
// more than whole multiples fit, so a tick is never a single long step) and
// advances each simulation by every step, in order.
void AdvanceInSteps(float seconds, float maxStep, std::initializer_list<Simulation*> simulations);

}  // namespace lessons
