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
    {"06", lesson06::Init, lesson06::Draw, nullptr, nullptr, 0, nullptr, lesson06::Kill},
    {"07", lesson07::Init, lesson07::Draw, lesson07::Keys, lesson07::Tick, 0, nullptr, lesson07::Kill},
    {"08", lesson08::Init, lesson08::Draw, lesson08::Keys, lesson08::Tick, 0, nullptr, lesson08::Kill},
    {"13", lesson13::Init, lesson13::Draw, nullptr, nullptr, 0, nullptr, lesson13::Kill},
    {"14", lesson14::Init, lesson14::Draw, nullptr, nullptr, 0, nullptr, lesson14::Kill},
    {"15", lesson15::Init, lesson15::Draw, nullptr, nullptr, 0, nullptr, lesson15::Kill},
    {"16", lesson16::Init, lesson16::Draw, lesson16::Keys, lesson16::Tick, 0, nullptr, lesson16::Kill},
    {"17", lesson17::Init, lesson17::Draw, nullptr, nullptr, 0, nullptr, lesson17::Kill},
    {"18", lesson18::Init, lesson18::Draw, lesson18::Keys, lesson18::Tick, 0, nullptr, lesson18::Kill},
    {"19", lesson19::Init, lesson19::Draw, lesson19::Keys, lesson19::Tick, 0, nullptr, lesson19::Kill},
    {"21", lesson21::Init, lesson21::Draw, lesson21::Keys, lesson21::Tick, 0, nullptr, lesson21::Kill},
    {"30", lesson30::Init, lesson30::Draw, lesson30::Keys, lesson30::Tick, 0, nullptr, lesson30::Kill},
    {"34", lesson34::Init, lesson34::Draw, lesson34::Keys, nullptr, 0, nullptr, nullptr},
    {"45", lesson45::Init, lesson45::Draw, nullptr, lesson45::Tick, 15, nullptr, lesson45::Kill},
    {"X4", flight::Init, flight::Draw, flight::Keys, flight::Tick, 15, flight::Mouse, flight::Kill},
};

}  // namespace

std::span<const LessonEntry> VistrelLessons() { return kVistrelLessons; }

}  // namespace host
