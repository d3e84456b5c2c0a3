// Lesson 25: point morphing. A cloud of points flows from one shape into
// another (a sphere, a torus, a tube read from text files, and a random
// cloud) in 200 steps; while they move, each point trails two darker points
// that show where it is going.
#include "lessons/lesson25.h"

#include <GL/gl.h>

#include <algorithm>
#include <limits>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"
#include "platform/window/clock.h"

namespace lesson25 {

State state;

namespace {

// The order here fixes each shape's index in state.objects, and the keys 1 to 3 rely on it. The
// sphere must stay first because its size becomes the minimum for the other two files.
constexpr const char* kShapeFiles[3] = {"data/sphere.txt", "data/torus.txt", "data/tube.txt"};

// Every shape needs as many points as the sphere, which decides how many are
// drawn; only the sphere is capped, points past its count go unused.
bool ReadShapes() {
    for (int i = 0; i < 3; ++i) {
        const int least = i == 0 ? 1 : int(state.objects[0].size());
        const int most = i == 0 ? kMaxPoints : std::numeric_limits<int>::max();
        lessons::ReadReport report =
            lessons::ReadPointFile(kShapeFiles[i], least, most, state.objects[i]);
        if (!report.Ok()) {
            platform::ShowMessage(report.problem, "Error", platform::MessageIcon::Error,
                                  platform::MessageButtons::Ok);
            return false;
        }
    }
    return true;
}

// Fills the fourth shape with kMaxPoints points, so the cloud has no fewer points than the sphere
// and doesn't shorten the morph.
void MakeCloud() {
    std::vector<lessons::Point3>& cloud = state.objects[3];
    cloud.resize(kMaxPoints);
    auto coordinate = [] {
        // Thousandths shifted to centre on zero: a draw of 3500 gives 3.5 - 7.0 = -3.5.
        return float(lessons::RandomBelow(lessons::DefaultRandom, 14000)) / 1000.0f - 7.0f;
    };
    for (lessons::Point3& p : cloud) {
        p.x = coordinate();
        p.y = coordinate();
        p.z = coordinate();
    }
}

void Spin() {
    state.xAngle += state.xSpeed;
    state.yAngle += state.ySpeed;
    state.zAngle += state.zSpeed;
}

void MorphTo(int object) {
    state.target = object;
    state.morphing = true;
}

// The smallest of the four sizes, so one index is valid in the shown points and in both ends of
// the morph. If nothing has been loaded it is zero and MorphStep draws no points.
size_t PointCount() {
    return std::min({state.objects[0].size(), state.shown.size(),
                     state.objects[state.source].size(), state.objects[state.target].size()});
}

namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {'Q', [] { state.z -= 0.01f; }},
    {'Z', [] { state.z += 0.01f; }},
    {'W', [] { state.y += 0.01f; }},
    {'S', [] { state.y -= 0.01f; }},
    {'D', [] { state.x += 0.01f; }},
    {'A', [] { state.x -= 0.01f; }},
    {'1', [] { MorphTo(0); }},
    {'2', [] { MorphTo(1); }},
    {'3', [] { MorphTo(2); }},
    {'4', [] { MorphTo(3); }},
    {'X', [] { state.xSpeed = state.ySpeed = state.zSpeed = 0; }},
    {vk::Prior, [] { state.zSpeed -= 0.01f; }},
    {vk::Next, [] { state.zSpeed += 0.01f; }},
    {vk::Up, [] { state.ySpeed -= 0.01f; }},
    {vk::Down, [] { state.ySpeed += 0.01f; }},
    {vk::Right, [] { state.xSpeed += 0.01f; }},
    {vk::Left, [] { state.xSpeed -= 0.01f; }},
    {vk::Space, [] { state.x = state.y = 0, state.z = -15; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

// Moves and draws in one pass, so the morph advances one step per call.
void MorphStep() {
    const size_t count = PointCount();
    const std::vector<lessons::Point3>& from = state.objects[state.source];
    const std::vector<lessons::Point3>& to = state.objects[state.target];
    glBegin(GL_POINTS);
    for (size_t i = 0; i < count; ++i) {
        lessons::Point3 q{0, 0, 0};
        if (state.morphing) {
            // One step is 1/200 of the way between the two stored shapes, not from the moving
            // point, so it stays the same for the whole morph. From x = 1 to x = -1 it is 0.01,
            // and subtracting it 200 times arrives at -1.
            q.x = (from[i].x - to[i].x) / kMorphSteps;
            q.y = (from[i].y - to[i].y) / kMorphSteps;
            q.z = (from[i].z - to[i].z) / kMorphSteps;
        }
        lessons::Point3& p = state.shown[i];
        p.x -= q.x;
        p.y -= q.y;
        p.z -= q.z;
        glColor3f(0.0f, 1.0f, 1.0f);
        glVertex3f(p.x, p.y, p.z);
        glColor3f(0.0f, 0.5f, 1.0f);
        // Since a move subtracts q, subtracting more of it looks ahead along the path: two steps
        // in x and four in y here, twice that for the last point. With no morph running q is zero
        // and all three points coincide.
        glVertex3f(p.x - 2 * q.x, p.y - 4 * q.y, p.z);
        glColor3f(0.0f, 0.0f, 1.0f);
        glVertex3f(p.x - 4 * q.x, p.y - 8 * q.y, p.z);
    }
    glEnd();
    // The step is counted after the points have moved, so the 200th call makes the last move and
    // ends the morph. The target then becomes the source, from which the next morph measures its
    // steps.
    if (state.morphing && ++state.step >= kMorphSteps) {
        state.morphing = false;
        state.source = state.target;
        state.step = 0;
    }
}

int Init() {
    // The host has set the ID.
    lessons::FindDataDirectory();
    lessons::OpenSceneState();
    if (!ReadShapes()) return 0;
    MakeCloud();
    // A copy, so that morphing leaves the stored sphere intact. Source and target must name the
    // same shape that is copied here.
    state.shown = state.objects[0];
    state.source = state.target = 0;
    state.morphing = false;
    state.step = 0;
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(state.x, state.y, state.z);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(state.zAngle, 0.0f, 0.0f, 1.0f);
    // The morph goes on with every frame drawn, while the spin below waits for AnimationPlaying.
    MorphStep();
    if (lessons::AnimationPlaying()) Spin();
    platform::SleepMs(3);
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int) {
    Spin();
}

// No kill: the shapes stay in memory, and the next visit reads them again.

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Left, Right)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Up, Down)"},
    {"zSpeed", &state.zSpeed, Number, -2, 2, "turn about z, degrees a frame (Page Up, Page Down)"},
    {"x", &state.x, Number, -5, 5, "sideways position (A, D)"},
    {"y", &state.y, Number, -5, 5, "height (W, S)"},
    {"z", &state.z, Number, -40, -5, "distance into the screen (Q, Z)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson25
