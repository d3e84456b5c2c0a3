// The compiled-in lessons: one constant row per lesson, six operations,
// an empty slot where a lesson has none. The host reaches the current
// lesson only through the dispatch operations below.
#pragma once
#include <cstdint>
#include <span>

namespace host {

struct LessonEntry {
    const char* id;
    int (*init)();
    int (*draw)();
    int (*keys)();
    void (*tick)(int milliseconds);
    int tickLength;  // 15 for lessons that are told the step, else 0
    void (*mouse)(int x, int y);
    void (*kill)();
};

enum class RegistryMatch {
    ExactId,  // the row whose ID equals currentLessonId
    AnyId,    // a single-lesson program: its one row, whatever the ID says
};

// The table stays owned by the caller and must outlive its use.
void SetRegistry(std::span<const LessonEntry> rows, RegistryMatch match = RegistryMatch::ExactId);
const LessonEntry* FindLesson(const char* id);
const LessonEntry* CurrentLesson();

int InitCurrentLesson();
int DrawCurrentLesson();
int KeysCurrentLesson();
void TickCurrentLesson();
void MouseCurrentLesson(int x, int y);
void KillCurrentLesson();

// True while a lesson operation runs (also when it calls back into the host).
bool InsideLessonOperation();

// Time spent inside lesson operations, for the frame-time benchmark.
void MeasureLessonTime(bool on);
uint64_t TakeLessonTimeNs();

}  // namespace host
