// Lesson 40: rope physics. Eighty masses joined by stiff damped springs hang
// from an anchor the keys push; the rope falls under gravity onto a floor
// that pushes back, rubs and absorbs impacts. Each 15 ms tick is cut into
// eight small steps, because stiff springs need short ones to stay stable.
#include "lessons/lesson40.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson40 {

State state;

namespace {

using lessons::Vec3;
namespace vk = platform::vk;

constexpr float kMaxStep = 0.002f;

// Each press nudges the anchor's velocity by half a unit per second on one
// axis: the first key of the table that is down wins.
struct SteerKey {
    int key;
    Vec3 change;
};
constexpr SteerKey kKeys[] = {
    {vk::Home, {0, kSteerStep, 0}},  {vk::End, {0, -kSteerStep, 0}},
    {vk::Up, {0, 0, kSteerStep}},    {vk::Down, {0, 0, -kSteerStep}},
    {vk::Left, {-kSteerStep, 0, 0}}, {vk::Right, {kSteerStep, 0, 0}},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

// A line between each pair of neighbouring masses; flattened onto height
// *flatY when given (the shadow).
void DrawSegments(const lessons::RopeSimulation& rope, const float* flatY) {
    glBegin(GL_LINES);
    for (int i = 0; i + 1 < rope.massCount; ++i)
        for (const lessons::PointMass* m : {rope.massAt(i), rope.massAt(i + 1)})
            glVertex3f(m->position.x, flatY ? *flatY : m->position.y, m->position.z);
    glEnd();
}

}  // namespace

void BuildRope() {
    if (!state.rope)
        state.rope = std::make_unique<lessons::RopeSimulation>(lessons::RopeParameters{});
}

int Init() {
    lessons::ClaimLessonId("40");
    // Built here rather than once at start-up, so a visit after kill has a
    // rope again; a full-screen toggle (init without kill) keeps it.
    BuildRope();
    if (lessons::PointMass* last = state.rope->massAt(state.rope->massCount - 1))
        last->velocity.z = 10.0f;
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return 1;
}

int Draw() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 4, 0, 0, 0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!state.rope) return 1;
    const lessons::RopeSimulation& rope = *state.rope;
    const float floorY = rope.floorLevel;

    glBegin(GL_QUADS);
    glColor3ub(0, 0, 255);
    glVertex3f(20, floorY, 20);
    glVertex3f(-20, floorY, 20);
    glColor3ub(0, 0, 0);
    glVertex3f(-20, floorY, -20);
    glVertex3f(20, floorY, -20);
    glEnd();

    glColor3ub(0, 0, 0);
    glLineWidth(2);
    DrawSegments(rope, &floorY);
    glColor3ub(255, 255, 0);
    glLineWidth(4);
    DrawSegments(rope, nullptr);
    glLineWidth(1);
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

// The change builds on the velocity the anchor has now, and the keys are
// cleared, so every key-down counts once and the anchor drifts on after it.
int Keys() {
    for (const SteerKey& entry : kKeys) {
        if (!lessons::KeyIsDown(entry.key)) continue;
        const lessons::PointMass* anchor = state.rope ? state.rope->massAt(0) : nullptr;
        state.commandedAnchorVelocity = (anchor ? anchor->velocity : Vec3{}) + entry.change;
        lessons::ClearAllKeys();
        return 1;
    }
    return 0;
}

void Tick(int milliseconds) {
    if (!state.rope) return;
    state.rope->anchorVelocity = state.commandedAnchorVelocity;
    const float seconds = float(unsigned(milliseconds)) / 1000.0f;
    lessons::AdvanceInSteps(seconds, kMaxStep, {state.rope.get()});
}

void Kill() {
    if (state.rope) state.rope->freeMasses();
    state.rope.reset();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// What init gives a new rope, read while there is none.
lessons::RopeParameters ropeStart;
constexpr lessons::LessonValue kValues[] = {
    {"gravity.y",
     +[]() -> float* { return state.rope ? &state.rope->gravity.y : &ropeStart.gravity.y; }, Number,
     -20, 0, "the pull on every mass, units a second squared"},
    {"airDrag", +[]() -> float* { return state.rope ? &state.rope->airDrag : &ropeStart.airDrag; },
     Number, 0, 0.5, "air friction on every mass"},
    {"floorFriction",
     +[]() -> float* { return state.rope ? &state.rope->floorFriction : &ropeStart.floorFriction; },
     Number, 0, 1, "how the floor rubs"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson40
