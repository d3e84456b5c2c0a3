/*
 * Holds the active lesson table and sends each operation to the row that currentLessonId selects.
 * The dispatchers share one pattern: look the row up, give up quietly if the slot is empty, raise
 * the depth, start the timer, call. SetRegistry has to come first, as the lookup finds nothing in
 * an empty table.
 */
#include "host/registry.h"

#include <GL/gl.h>

#include <cstring>

#include "host/host.h"
#include "host/shared_state.h"
#include "platform/window/clock.h"

namespace host {

namespace {

// A view of the caller's rows, not a copy.
std::span<const LessonEntry> registry;
RegistryMatch registryMatch = RegistryMatch::ExactId;
bool measuring = false;
uint64_t lessonTimeNs = 0;
// Counts nested operations: 1 inside a lesson's draw, 2 when that draw makes the host run the
// keys.
int operationDepth = 0;

// Has to be declared before the LessonTimer in each dispatcher, since the timer recognises the
// outermost call by a depth of exactly 1. The count drops again on every way out.
struct OperationScope {
    OperationScope() { ++operationDepth; }
    ~OperationScope() { --operationDepth; }
};

// Adds the time of one lesson operation to the benchmark's lesson share.
// GL work is finished inside, so a lazy driver's rendering is not booked to the swap.
// Only the outermost operation counts: a lesson that calls back into the host
// (which runs its keys) is not booked twice.
struct LessonTimer {
    // Fixed at construction, so nested calls that change the depth meanwhile do not alter it.
    bool outermost = operationDepth == 1;
    uint64_t start = measuring && outermost ? platform::PerformanceCounter() : 0;
    ~LessonTimer() {
        // The early return also spares the glFinish, so ordinary runs do not wait for the GL at
        // each operation.
        if (!measuring || !outermost) return;
        glFinish();
        lessonTimeNs += platform::PerformanceCounter() - start;
    }
};

}  // namespace

void SetRegistry(std::span<const LessonEntry> rows, RegistryMatch match) {
    registry = rows;
    registryMatch = match;
}

// Rows of separate programs are skipped before the ID is looked at. With AnyId the first remaining
// row is returned and `id` is not read; otherwise the first equal ID wins, and nullptr means no
// match.
const LessonEntry* FindLesson(const char* id) {
    for (const LessonEntry& row : registry) {
        if (row.separateProgram) continue;
        if (registryMatch == RegistryMatch::AnyId || std::strcmp(row.id, id) == 0) return &row;
    }
    return nullptr;
}

bool IsSeparateProgram(const std::string& id) {
    for (const LessonEntry& row : registry)
        if (row.separateProgram && id == row.id) return true;
    return false;
}

std::span<const LessonEntry> RegistryRows() {
    return registry;
}

// Looked up anew at each call, so a change of currentLessonId takes effect at the next operation.
const LessonEntry* CurrentLesson() {
    return FindLesson(currentLessonId);
}

// Returns 0 when there is no such lesson or no init slot, which the caller cannot tell from an
// init that itself returned 0.
int InitCurrentLesson() {
    const LessonEntry* lesson = CurrentLesson();
    if (!lesson || !lesson->init) return 0;
    OperationScope scope;
    LessonTimer timer;
    return lesson->init();
}

int DrawCurrentLesson() {
    const LessonEntry* lesson = CurrentLesson();
    if (!lesson || !lesson->draw) return 0;
    OperationScope scope;
    LessonTimer timer;
    return lesson->draw();
}

int KeysCurrentLesson() {
    const LessonEntry* lesson = CurrentLesson();
    if (!lesson || !lesson->keys) return 0;
    OperationScope scope;
    LessonTimer timer;
    return lesson->keys();
}

static_assert(kToldTickStepMs == kLessonTimerPeriodMs, "a told tick is one timer period");

void TickCurrentLesson() {
    const LessonEntry* lesson = CurrentLesson();
    if (!lesson || !lesson->tick) return;
    OperationScope scope;
    LessonTimer timer;
    // A lesson that does not ask for the step gets 0, not the real elapsed time.
    lesson->tick(lesson->toldTickStep ? kToldTickStepMs : 0);
}

void MouseCurrentLesson(int x, int y) {
    const LessonEntry* lesson = CurrentLesson();
    if (!lesson || !lesson->mouse) return;
    OperationScope scope;
    LessonTimer timer;
    lesson->mouse(x, y);
}

// Not timed, but it still counts as an operation for InsideLessonOperation. The shared GL state is
// reset even when the lesson has no kill slot, and after the kill when it has one.
void KillCurrentLesson() {
    const LessonEntry* lesson = CurrentLesson();
    if (lesson && lesson->kill) {
        OperationScope scope;
        lesson->kill();
    }
    ResetSharedGLState();
}

bool InsideLessonOperation() {
    return operationDepth > 0;
}

// Clears the sum when switching either way, so a new measurement starts from zero.
void MeasureLessonTime(bool on) {
    measuring = on;
    lessonTimeNs = 0;
}

// Reads and clears in one step: each call gives the nanoseconds added since the previous one.
uint64_t TakeLessonTimeNs() {
    uint64_t t = lessonTimeNs;
    lessonTimeNs = 0;
    return t;
}

}  // namespace host
