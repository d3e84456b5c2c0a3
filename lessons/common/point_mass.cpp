/*
 * Steps point masses through time. AdvanceInSteps cuts an interval into equal slices and passes
 * each to advance, which zeroes the forces, lets the virtual computeForces add to them and then
 * integrates. The force code works by addition, so springs, gravity, drag and floor simply sum up
 * on a mass. A rope's springs hold raw pointers to masses that the base class owns, so springs
 * must not be applied once those masses are freed.
 */
#include "lessons/common/point_mass.h"

namespace lessons {

// A negative count becomes 0; converted to size_t in reserve it would ask for an enormous block.
Simulation::Simulation(int count, float massValue) : massCount(count > 0 ? count : 0) {
    masses.reserve(size_t(massCount));
    for (int i = 0; i < massCount; ++i) masses.push_back(std::make_unique<PointMass>(massValue));
}

void Simulation::freeMasses() {
    masses.clear();
    massCount = 0;
}

void Simulation::resetForces() {
    for (auto& m : masses) m->force = {};
}

void Simulation::integrate(float dt) {
    for (auto& m : masses) {
        // Velocity changes first and the new value moves the mass. From rest with force 2, mass 1
        // and dt 0.5, velocity becomes 1 and position 0.5 within the same step.
        m->velocity += (m->force / m->mass) * dt;
        m->position += m->velocity * dt;
    }
}

void Simulation::advance(float dt) {
    resetForces();
    computeForces();
    integrate(dt);
}

PointMass* Simulation::massAt(int index) const {
    // massCount and masses are both public and can drift apart, so the index is checked against
    // each.
    if (index < 0 || index >= massCount || size_t(index) >= masses.size()) return nullptr;
    return masses[size_t(index)].get();
}

void MotionUnderGravitation::computeForces() {
    for (auto& m : masses) m->force += gravity * m->mass;
}

void MassConnectedWithSpring::computeForces() {
    for (auto& m : masses) m->force += -(m->position - anchor) * springConstant;
}

// Pulls the two masses together when stretched and apart when squeezed. With stiffness 10000, rest
// length 0.05 and distance 0.06, first is drawn towards second with a force of 100.
void RopeSpring::apply() const {
    Vec3 d = first->position - second->position;
    float r = d.length();
    Vec3 f;
    // Two masses in one place pull along no direction: damping alone acts.
    if (r != 0.0f) f += (d / r) * (r - restLength) * (-stiffness);
    f += -(first->velocity - second->velocity) * damping;
    // Equal and opposite forces, so a spring does not change the pair's total momentum.
    first->force += f;
    second->force += -f;
}

RopeSimulation::RopeSimulation(const RopeParameters& p)
    : Simulation(p.count, p.massValue),
      gravity(p.gravity),
      floorStiffness(p.floorStiffness),
      floorFriction(p.floorFriction),
      floorDamping(p.floorDamping),
      floorLevel(p.floorLevel),
      airDrag(p.airDrag) {
    // Neighbours start exactly one rest length apart along x, so no spring pulls at first.
    for (int i = 0; i < massCount; ++i)
        masses[size_t(i)]->position = {p.restLength * float(i), 0, 0};
    // One spring fewer than masses, and none for a rope of 0 or 1 mass.
    for (int i = 0; i + 1 < massCount; ++i) {
        auto spring = std::make_unique<RopeSpring>();
        spring->first = masses[size_t(i)].get();
        spring->second = masses[size_t(i) + 1].get();
        spring->stiffness = p.stiffness;
        spring->restLength = p.restLength;
        spring->damping = p.damping;
        springs.push_back(std::move(spring));
    }
}

void RopeSimulation::freeMasses() {
    // The springs go first because they point into the masses freed next.
    springs.clear();
    Simulation::freeMasses();
}

void RopeSimulation::computeForces() {
    for (auto& spring : springs) spring->apply();
    for (auto& m : masses) {
        m->force += gravity * m->mass;
        m->force += -m->velocity * airDrag;
        if (m->position.y < floorLevel) {
            m->force.x += -m->velocity.x * floorFriction;
            m->force.z += -m->velocity.z * floorFriction;
            // Damps only a falling mass, so the floor's push upwards is not slowed. At stiffness
            // 100, a mass 0.1 below the floor is pushed up by 10.
            if (m->velocity.y < 0) m->force.y += -m->velocity.y * floorDamping;
            m->force.y += floorStiffness * (floorLevel - m->position.y);
        }
    }
}

void RopeSimulation::integrate(float dt) {
    Simulation::integrate(dt);
    // Runs after the base step so that the anchor overrides whatever the forces did to the first
    // mass.
    anchorPosition += anchorVelocity * dt;
    if (anchorPosition.y < floorLevel) {
        anchorPosition.y = floorLevel;
        anchorVelocity.y = 0;
    }
    if (!masses.empty()) {
        masses[0]->position = anchorPosition;
        masses[0]->velocity = anchorVelocity;
    }
}

void AdvanceInSteps(float seconds, float maxStep, std::initializer_list<Simulation*> simulations) {
    // 0.5 seconds with a maxStep of 0.25 gives 3 steps of about 0.167; 0 seconds gives one step
    // with dt 0. maxStep must be above 0.
    const int iterations = 1 + int(seconds / maxStep);
    const float dt = seconds / float(iterations);
    for (int i = 0; i < iterations; ++i)
        for (Simulation* s : simulations)
            if (s) s->advance(dt);
}

}  // namespace lessons
