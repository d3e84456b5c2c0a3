// Every lesson Vistrel knows, in catalogue order: one row each, the
// compiled-in lessons with their operations, and the lessons that are
// programs of their own. An operation left out is an empty slot.
#include "host/registry_tables.h"
#include "lessons/lessons.h"

namespace host {

namespace {

constexpr LessonEntry kVistrelLessons[] = {
    {.id = "01", .init = lesson01::Init, .draw = lesson01::Draw},
    {.id = "02", .init = lesson02::Init, .draw = lesson02::Draw},
    {.id = "03", .init = lesson03::Init, .draw = lesson03::Draw},
    {.id = "04", .init = lesson04::Init, .draw = lesson04::Draw},
    {.id = "05", .init = lesson05::Init, .draw = lesson05::Draw},
    {.id = "06", .init = lesson06::Init, .draw = lesson06::Draw, .kill = lesson06::Kill},
    {.id = "07", .init = lesson07::Init, .draw = lesson07::Draw, .keys = lesson07::Keys, .tick = lesson07::Tick, .kill = lesson07::Kill, .handledKeys = lesson07::HandledKeys},
    {.id = "08", .init = lesson08::Init, .draw = lesson08::Draw, .keys = lesson08::Keys, .tick = lesson08::Tick, .kill = lesson08::Kill, .handledKeys = lesson08::HandledKeys},
    {.id = "10", .init = lesson10::Init, .draw = lesson10::Draw, .keys = lesson10::Keys, .kill = lesson10::Kill, .handledKeys = lesson10::HandledKeys},
    {.id = "13", .init = lesson13::Init, .draw = lesson13::Draw, .kill = lesson13::Kill},
    {.id = "14", .init = lesson14::Init, .draw = lesson14::Draw, .kill = lesson14::Kill},
    {.id = "15", .init = lesson15::Init, .draw = lesson15::Draw, .kill = lesson15::Kill},
    {.id = "16", .init = lesson16::Init, .draw = lesson16::Draw, .keys = lesson16::Keys, .tick = lesson16::Tick, .kill = lesson16::Kill, .handledKeys = lesson16::HandledKeys},
    {.id = "17", .init = lesson17::Init, .draw = lesson17::Draw, .kill = lesson17::Kill},
    {.id = "18", .init = lesson18::Init, .draw = lesson18::Draw, .keys = lesson18::Keys, .tick = lesson18::Tick, .kill = lesson18::Kill, .handledKeys = lesson18::HandledKeys},
    {.id = "19", .init = lesson19::Init, .draw = lesson19::Draw, .keys = lesson19::Keys, .tick = lesson19::Tick, .kill = lesson19::Kill, .handledKeys = lesson19::HandledKeys},
    {.id = "21", .init = lesson21::Init, .draw = lesson21::Draw, .keys = lesson21::Keys, .tick = lesson21::Tick, .kill = lesson21::Kill, .handledKeys = lesson21::HandledKeys},
    {.id = "22", .init = lesson22::Init, .draw = lesson22::Draw, .keys = lesson22::Keys, .tick = lesson22::Tick, .kill = lesson22::Kill, .handledKeys = lesson22::HandledKeys},
    {.id = "25", .init = lesson25::Init, .draw = lesson25::Draw, .keys = lesson25::Keys, .tick = lesson25::Tick, .handledKeys = lesson25::HandledKeys},
    {.id = "30", .init = lesson30::Init, .draw = lesson30::Draw, .keys = lesson30::Keys, .tick = lesson30::Tick, .kill = lesson30::Kill, .handledKeys = lesson30::HandledKeys},
    {.id = "34", .init = lesson34::Init, .draw = lesson34::Draw, .keys = lesson34::Keys, .handledKeys = lesson34::HandledKeys},
    {.id = "35", .init = lesson35::Init, .draw = lesson35::Draw, .keys = lesson35::Keys, .tick = lesson35::Tick, .tickLength = 15, .kill = lesson35::Kill, .handledKeys = lesson35::HandledKeys},
    {.id = "44", .init = lesson44::Init, .draw = lesson44::Draw, .keys = lesson44::Keys, .kill = lesson44::Kill, .handledKeys = lesson44::HandledKeys},
    {.id = "45", .init = lesson45::Init, .draw = lesson45::Draw, .tick = lesson45::Tick, .tickLength = 15, .kill = lesson45::Kill},
    {.id = "43", .separateProgram = true},
    {.id = "47", .separateProgram = true},
    {.id = "X4", .init = flight::Init, .draw = flight::Draw, .keys = flight::Keys, .tick = flight::Tick, .tickLength = 15, .mouse = flight::Mouse, .kill = flight::Kill, .handledKeys = flight::HandledKeys},
    {.id = "X5", .separateProgram = true},
};

}  // namespace

std::span<const LessonEntry> VistrelLessons() { return kVistrelLessons; }

}  // namespace host
