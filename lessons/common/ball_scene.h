// Spheres of radius 20 moving through enlarged planes and cylinders and
// colliding with each other: one timer step consumed event by event (every
// body is moved to the earliest hit, it is resolved, and the rest of the
// interval goes on), and the spark bursts that each collision starts.
// Shared by the bouncing-balls room and the space flight.
#pragma once
#include <GL/gl.h>

#include <span>

#include "lessons/common/collision.h"

namespace lessons {

struct Explosion {
    CollisionVector position;
    float alpha = 0.0f;
    float scale = 1.0f;
};

// The first free record (alpha <= 0) starts at alpha 1, scale 1; none when all are busy.
// The depth, shading, light and blending state of a scene of lit, textured
// balls with additive explosions.
void SetUpBallSceneState();

void StartExplosion(std::span<Explosion> explosions, const CollisionVector& position);

struct BallScene {
    std::span<const CollisionPlane> planes;
    std::span<const CollisionCylinder> cylinders;
    CollisionVector* positions = nullptr;
    CollisionVector* oldPositions = nullptr;
    CollisionVector* velocities = nullptr;
    int count = 0;
    std::span<Explosion> explosions;
    void (*pairContactFound)() = nullptr;  // the collision sound
};

// What one step did (for tests and benchmarks).
struct StepReport {
    int passes = 0;
    int obstacleHits = 0;
    int pairHits = 0;
    bool passLimitReached = false;
};

// More passes than this in one step means bodies are wedged (resting in a
// corner against each other); the rest of the interval is then flown without
// further events so the step always ends.
constexpr int kMaxPassesPerStep = 2000;

StepReport StepBallScene(BallScene& scene, double stepTime, const CollisionVector& gravity);

// The earliest contact of a pair that is closing in at that moment; an
// overlapping pair that already moves apart is left to separate.
int FindClosingPairContact(const CollisionVector* oldPositions, const CollisionVector* velocities,
                           int count, double interval, double& contactTime, int& first,
                           int& second);

// Two crossed, two-sided rectangles 100 wide and 80 high with texture
// coordinates: one quad batch in a new display list.
GLuint BuildExplosionList();
// Fades and grows every record whose alpha is at least 0 and draws it with
// the spark texture, additively and without depth writes.
void DrawExplosions(std::span<Explosion> explosions, GLuint sparkTexture, GLuint list);

}  // namespace lessons
