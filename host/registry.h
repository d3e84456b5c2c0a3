// The compiled-in lessons: one constant row per lesson, six operations,
// an empty slot where a lesson has none. The host reaches the current
// lesson only through the dispatch operations below.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace lessons {
struct LessonValue;
}

namespace host {

// The step a tick is told of, when its lesson asks to be told: the lesson
// timer's period.
constexpr int kToldTickStepMs = 15;

struct LessonEntry {
    const char* id = nullptr;
    int (*init)() = nullptr;
    int (*draw)() = nullptr;
    int (*keys)() = nullptr;
    void (*tick)(int milliseconds) = nullptr;
    bool toldTickStep = false;  // the tick is given kToldTickStepMs, else 0
    void (*mouse)(int x, int y) = nullptr;
    void (*kill)() = nullptr;
    // The virtual keys the lesson acts on (its key tables); the help file's
    // key lines must name only these (and the mouse buttons when it has a
    // mouse operation).
    std::span<const int> (*handledKeys)() = nullptr;
    // The lesson's table of values (lesson_kit.h), for the values panel.
    std::span<const lessons::LessonValue> (*values)() = nullptr;
    // Multisample count the lesson's pixel format asks for (0: none); a
    // display without such a format gives a window without.
    int samples = 0;
    // Its draw leaves nothing a later frame reads but the lesson's own
    // variables: it sets every GL state it draws with, and builds no texture
    // or list. The timer's unseen draws then run it without its GL calls.
    bool drawAdvancesStateOnly = false;
    // Not compiled in: started as a program of its own from "DemoLessons".
    bool separateProgram = false;
};

enum class RegistryMatch {
    ExactId,  // the row whose ID equals currentLessonId
    AnyId,    // a single-lesson program: its one row, whatever the ID says
};

// The table stays owned by the caller and must outlive its use.
void SetRegistry(std::span<const LessonEntry> rows, RegistryMatch match = RegistryMatch::ExactId);
// The compiled-in row of this ID (never a separate program's row).
const LessonEntry* FindLesson(const char* id);
// True for a lesson the registry knows as a program of its own.
bool IsSeparateProgram(const std::string& id);
std::span<const LessonEntry> RegistryRows();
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
