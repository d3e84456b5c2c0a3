// Every lesson compiled into Vistrel, one row each: ID, init, draw, keys,
// tick (with the step it is told), mouse, kill. nullptr is an empty slot.
#include "host/registry_tables.h"
#include "lessons/lessons.h"

namespace host {

namespace {

constexpr LessonEntry kVistrelLessons[] = {
    // id   init              draw              keys     tick     step mouse    kill
    {"01", lesson01::Init, lesson01::Draw, nullptr, nullptr, 0, nullptr, nullptr},
    {"02", lesson02::Init, lesson02::Draw, nullptr, nullptr, 0, nullptr, nullptr},
    {"03", lesson03::Init, lesson03::Draw, nullptr, nullptr, 0, nullptr, nullptr},
    {"04", lesson04::Init, lesson04::Draw, nullptr, nullptr, 0, nullptr, nullptr},
    {"05", lesson05::Init, lesson05::Draw, nullptr, nullptr, 0, nullptr, nullptr},
};

}  // namespace

std::span<const LessonEntry> VistrelLessons() { return kVistrelLessons; }

}  // namespace host
