// Lesson X4's moving part: the targets' flight with exact bounce and
// collision handling each tick, the bursts and sound of collisions, picking
// a target with the mouse to ride along with it, the view dialog that moves
// the ride-along camera, and the keys.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "flight/flight.h"
#include "flight/view_dialog.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/picking.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"

namespace flight {

namespace {

using lessons::CollisionVector;
using V = CollisionVector;

// Gives 5.0 down to -4.9 in steps of 0.1: a remainder of 0 gives 5.0, 25 gives (1 - 0.5) * 5 =
// 2.5, and 99 gives -4.9.
double RandomSpeed() {
    return (1.0 - (std::rand() % 100) * 2 * 0.01) * 5.0;
}

// Named locals fix the order of the three draws; as arguments of one call they could be evaluated
// in any order, and the same seed could give different flights.
V RandomVelocity() {
    double x = RandomSpeed();
    double y = RandomSpeed();
    double z = RandomSpeed();
    return V(x, y, z);
}

// StepFlight hands this to the ball scene as its pair-contact callback, so it runs in the middle
// of a step; Async keeps the tick from waiting for the sound to end.
void PlayCollisionSound() {
    if (!state.flightSoundOn) return;
    lessons::FindDataDirectory();
    platform::PlaySound("Data/Explode.wav", platform::SoundMode::Async);
}

void ClearExplosion(int i) {
    state.flightExplosions[i].alpha = 0.0f;
    state.flightExplosions[i].scale = 1.0f;
}

void TurnLeft() {
    state.flightCameraAngle += 1.0f;
}
void TurnRight() {
    state.flightCameraAngle -= 1.0f;
}
// The step is 10 units along the world's z axis, whatever flightCameraAngle is; Back subtracts the
// same vector and so undoes it exactly.
void Forward() {
    state.flightCameraPosition = lessons::add(state.flightCameraPosition, V(0, 0, -10));
}
void Back() {
    state.flightCameraPosition = lessons::subtract(state.flightCameraPosition, V(0, 0, -10));
}
void Faster() {
    state.flightStepTime += 0.1;
}
void Slower() {
    state.flightStepTime -= 0.1;
}
void ToggleSound() {
    state.flightSoundOn = !state.flightSoundOn;
}
void ToggleChase() {
    state.chaseMode = !state.chaseMode;
    if (state.chaseMode)
        ShowViewDialog();
    else
        HideViewDialog();
}
void ToggleAutoRotate() {
    state.autoRotate = !state.autoRotate;
}
void NextSky() {
    ++state.skyIndex;
}
void NextGround() {
    ++state.groundIndex;
}
void NewLandscape() {
    // Only the flag: the timer keeps ticking, so the targets fly on.
    lessons::ClearPlayingFlag();
    // GenerateHeightField gets a bare pointer and the size 1024, so the full 1024 x 1024 bytes
    // must exist before the call. A map that is already large enough is reused.
    if (state.heightMap.size() < size_t(1024) * 1024)
        state.heightMap.assign(size_t(1024) * 1024, 0);
    GenerateHeightField(1024, 20, state.heightMap.data());
}
void ResetChaseOffset() {
    state.chaseOffset = V(25, 25, 0);
}

constexpr int kF2 = 113, kF3 = 114;
constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Left, TurnLeft},
    {platform::vk::Right, TurnRight},
    {platform::vk::Up, Forward},
    {platform::vk::Down, Back},
    {platform::vk::Add, Faster},
    {platform::vk::Subtract, Slower},
    {kF3, ToggleSound},
    {kF2, ToggleChase},
    {platform::vk::Space, ResetTargets},
    {'A', AddTarget},
    {'D', RemoveTarget},
    {'B', ToggleAutoRotate},
    {'F', NextSky},
    {'G', NextGround},
    {'L', NewLandscape},
    {'T', ResetChaseOffset},
};
// Derived from kKeys at compile time, so a key added to the table is also reported by HandledKeys
// without a second list to keep in step.
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

// Colours the slot just past the last target and then counts it in, so the caller must read
// targetCount beforehand if it needs the new index. Each channel lies between 64 and 195, which
// avoids very dark and full-bright targets. The first draw is blue and the third red.
void AddTargetColour() {
    if (state.targetCount >= kMaxTargets) return;
    int first = std::rand(), second = std::rand(), third = std::rand();
    float blue = float(64 + first % 132), green = float(64 + second % 132),
          red = float(64 + third % 132);
    state.targetColours[state.targetCount] = {red / 255.0f, green / 255.0f, blue / 255.0f};
    ++state.targetCount;
}

void ResetTargets() {
    for (int i = 0; i < 3; ++i) ClearExplosion(i);
    // Spread along a diagonal, pulled inside the walls so a full set never
    // starts behind one (where it would fly off for ever).
    const double inside = state.worldHalfSize - kTargetRadius - 1.0;
    // With the default half size of 512, inside is 491: target 0 would start at x = -500 and is
    // pulled to -491, target 1 starts at -425, and target 14 would start at 550 and is pulled to
    // 491.
    auto within = [inside](double v) { return v < -inside ? -inside : (v > inside ? inside : v); };
    for (int i = 0; i < state.targetCount && i < kMaxTargets; ++i) {
        state.targetVelocities[i] = RandomVelocity();
        state.targetPositions[i] = V(within(75.0 * i - 500.0), 300.0, within(50.0 * i - 500.0));
        // Old and current positions start equal, so the first step sees no movement left over from
        // before the reset.
        state.targetOldPositions[i] = state.targetPositions[i];
        if (i < kExplosionCount) ClearExplosion(i);
    }
    for (int i = 10; i < kExplosionCount; ++i) ClearExplosion(i);
}

void AddTarget() {
    if (state.targetCount >= kMaxTargets) return;
    // Taken before AddTargetColour raises the count; n is the new target's slot in all the arrays.
    const int n = state.targetCount;
    AddTargetColour();
    state.targetVelocities[n] = RandomVelocity();
    // With the default world a is 492. x and z then run from -492 to about 482, while y starts 200
    // higher, from -292 to about 484, so a new target does not appear near the floor.
    const float a = state.worldHalfSize - 20.0f;
    float x = float(std::rand() % 100) * 2.0f * a * 0.01f - a;
    float y = float(std::rand() % 100) * (2.0f * a - 200.0f) * 0.01f + (200.0f - a);
    float z = float(std::rand() % 100) * 2.0f * a * 0.01f - a;
    state.targetPositions[n] = V(x, y, z);
    state.targetOldPositions[n] = state.targetPositions[n];
    state.targetCount = n + 1;
}

// The last slot is dropped and one target always stays. If the ridden target was the one removed,
// the selection falls back to target 0, so it keeps pointing at a live one.
void RemoveTarget() {
    if (state.targetCount <= 1) return;
    --state.targetCount;
    if (state.selectedTarget >= state.targetCount) state.selectedTarget = 0;
}

lessons::StepReport StepFlight() {
    // The camera turns by itself only outside the chase view; the angle returns to 0 once it
    // passes 360.
    if (!state.chaseMode) {
        if (state.autoRotate) state.flightCameraAngle += 0.1f;
        if (state.flightCameraAngle > 360.0f) state.flightCameraAngle = 0.0f;
    }
    // The scene is rebuilt for every step but works on the arrays in state, so the moved targets
    // and new bursts are there for the next draw.
    lessons::BallScene scene;
    scene.planes = state.walls;
    scene.positions = state.targetPositions;
    scene.oldPositions = state.targetOldPositions;
    scene.velocities = state.targetVelocities;
    scene.count = state.targetCount;
    scene.explosions = state.flightExplosions;
    scene.pairContactFound = PlayCollisionSound;
    return lessons::StepBallScene(scene, state.flightStepTime, state.flightGravity);
}

// The elapsed time is ignored: each call advances the flight by one flightStepTime, so the
// apparent speed follows the tick rate.
void Tick(int) {
    StepFlight();
    Draw();
}

// Draws the targets again for picking, each under its own index as its GL name, so the name that
// comes back is the target number. Returns -1 when nothing was hit.
int PickTarget() {
    float fovY, zNear, zFar;
    lessons::GetPerspective(fovY, zNear, zFar);
    int picked = lessons::PickUnderMouse(fovY, zNear, zFar, [] {
        glLoadIdentity();
        PlaceFlightCamera();
        for (int i = 0; i < state.targetCount; ++i) {
            glPushMatrix();
            const V& p = state.targetPositions[i];
            glTranslated(p.x, p.y, p.z);
            // glLoadName replaces the top of the name stack, so it relies on the picker having put
            // a name there first.
            glLoadName(GLuint(i));
            DrawTargetShape();
            glPopMatrix();
        }
    });
    return picked >= 0 && picked < state.targetCount ? picked : -1;
}

// A miss changes nothing. A hit switches the chase on rather than toggling it, so clicking another
// target while riding moves over to that one.
void Mouse(int, int) {
    int picked = PickTarget();
    if (picked < 0) return;
    state.selectedTarget = picked;
    state.chaseMode = 1;
    ShowViewDialog();
}

// Shifts chaseOffset by 10 units relative to the ridden target's level heading at the moment of
// the click. The result is stored in world axes, and shifts add up until T restores the default.
void ApplyViewButton(int id) {
    if (state.selectedTarget < 0 || state.selectedTarget >= kMaxTargets) return;
    const V& v = state.targetVelocities[state.selectedTarget];
    // Height is left out so that Fore and Aft stay level. For a velocity of (3, 2, 4) h becomes
    // (0.6, 0, 0.8): Fore adds (6, 0, 8) and Port adds (8, 0, -6).
    V h(v.x, 0, v.z);
    lessons::normalize(h);
    auto along = [&](double k) {
        state.chaseOffset = lessons::add(state.chaseOffset, V(h.x * k, 0, h.z * k));
    };
    auto across = [&](double k) {
        state.chaseOffset = lessons::add(state.chaseOffset, V(h.z * k, 0, -h.x * k));
    };
    auto vertical = [&](double k) {
        state.chaseOffset = lessons::subtract(state.chaseOffset, V(0, k, 0));
    };
    switch (id) {
        case kViewFore:
            along(10);
            break;
        case kViewAft:
            along(-10);
            break;
        case kViewPort:
            across(10);
            break;
        case kViewStbd:
            across(-10);
            break;
        case kViewTop:
            vertical(10);
            break;
        case kViewBtm:
            vertical(-10);
            break;
        default:
            break;
    }
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// Each row points straight into state, so a change made through the table is what the next tick or
// draw reads. Number serves both a double and a float here; the pointer's own type tells them
// apart.
constexpr lessons::LessonValue kValues[] = {
    {"flightStepTime", &state.flightStepTime, Number, 0.1, 3,
     "simulated time a tick, the targets' speed (+, -)"},
    {"flightSoundOn", &state.flightSoundOn, Flag, 0, 1, "a sound at each explosion (F3)"},
    {"autoRotate", &state.autoRotate, Flag, 0, 1, "the camera turns by itself (B)"},
    {"skyIndex", &state.skyIndex, Integer, 0, 7, "the sky's picture (F)"},
    {"groundIndex", &state.groundIndex, Integer, 0, 7, "the ground's picture (G)"},
    {"flightCameraAngle", &state.flightCameraAngle, Number, -360, 360,
     "the camera's heading, degrees (Left, Right)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace flight
