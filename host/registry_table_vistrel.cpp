// Every lesson Vistrel knows, in catalogue order: one row each, the
// compiled-in lessons with their operations, and the lessons that are
// programs of their own. An operation left out is an empty slot.
#include "host/registry_tables.h"
#include "lessons/lessons.h"

namespace host {

namespace {

// clang-format off
constexpr LessonEntry kVistrelLessons[] = {
    {.id = "01", .init = lesson01::Init, .draw = lesson01::Draw},
    {.id = "02", .init = lesson02::Init, .draw = lesson02::Draw, .values = lesson02::Values},
    {.id = "03", .init = lesson03::Init, .draw = lesson03::Draw, .values = lesson03::Values},
    {.id = "04", .init = lesson04::Init, .draw = lesson04::Draw, .values = lesson04::Values},
    {.id = "05", .init = lesson05::Init, .draw = lesson05::Draw, .values = lesson05::Values},
    {.id = "06", .init = lesson06::Init, .draw = lesson06::Draw, .kill = lesson06::Kill, .values = lesson06::Values},
    {.id = "07", .init = lesson07::Init, .draw = lesson07::Draw, .keys = lesson07::Keys, .tick = lesson07::Tick, .kill = lesson07::Kill, .handledKeys = lesson07::HandledKeys, .values = lesson07::Values},
    {.id = "08", .init = lesson08::Init, .draw = lesson08::Draw, .keys = lesson08::Keys, .tick = lesson08::Tick, .kill = lesson08::Kill, .handledKeys = lesson08::HandledKeys, .values = lesson08::Values},
    {.id = "09", .init = lesson09::Init, .draw = lesson09::Draw, .keys = lesson09::Keys, .tick = lesson09::Tick, .kill = lesson09::Kill, .handledKeys = lesson09::HandledKeys, .values = lesson09::Values},
    {.id = "10", .init = lesson10::Init, .draw = lesson10::Draw, .keys = lesson10::Keys, .kill = lesson10::Kill, .handledKeys = lesson10::HandledKeys, .values = lesson10::Values},
    {.id = "11", .init = lesson11::Init, .draw = lesson11::Draw, .kill = lesson11::Kill, .values = lesson11::Values},
    {.id = "12", .init = lesson12::Init, .draw = lesson12::Draw, .keys = lesson12::Keys, .kill = lesson12::Kill, .handledKeys = lesson12::HandledKeys, .values = lesson12::Values},
    {.id = "13", .init = lesson13::Init, .draw = lesson13::Draw, .kill = lesson13::Kill, .values = lesson13::Values},
    {.id = "14", .init = lesson14::Init, .draw = lesson14::Draw, .kill = lesson14::Kill, .values = lesson14::Values},
    {.id = "15", .init = lesson15::Init, .draw = lesson15::Draw, .kill = lesson15::Kill, .values = lesson15::Values},
    {.id = "16", .init = lesson16::Init, .draw = lesson16::Draw, .keys = lesson16::Keys, .tick = lesson16::Tick, .kill = lesson16::Kill, .handledKeys = lesson16::HandledKeys, .values = lesson16::Values},
    {.id = "17", .init = lesson17::Init, .draw = lesson17::Draw, .kill = lesson17::Kill, .values = lesson17::Values},
    {.id = "18", .init = lesson18::Init, .draw = lesson18::Draw, .keys = lesson18::Keys, .tick = lesson18::Tick, .kill = lesson18::Kill, .handledKeys = lesson18::HandledKeys, .values = lesson18::Values},
    {.id = "19", .init = lesson19::Init, .draw = lesson19::Draw, .keys = lesson19::Keys, .tick = lesson19::Tick, .kill = lesson19::Kill, .handledKeys = lesson19::HandledKeys, .values = lesson19::Values},
    {.id = "20", .init = lesson20::Init, .draw = lesson20::Draw, .keys = lesson20::Keys, .tick = lesson20::Tick, .kill = lesson20::Kill, .handledKeys = lesson20::HandledKeys, .values = lesson20::Values},
    {.id = "21", .init = lesson21::Init, .draw = lesson21::Draw, .keys = lesson21::Keys, .tick = lesson21::Tick, .kill = lesson21::Kill, .handledKeys = lesson21::HandledKeys, .values = lesson21::Values},
    {.id = "22", .init = lesson22::Init, .draw = lesson22::Draw, .keys = lesson22::Keys, .tick = lesson22::Tick, .kill = lesson22::Kill, .handledKeys = lesson22::HandledKeys, .values = lesson22::Values},
    {.id = "23", .init = lesson23::Init, .draw = lesson23::Draw, .keys = lesson23::Keys, .tick = lesson23::Tick, .kill = lesson23::Kill, .handledKeys = lesson23::HandledKeys, .values = lesson23::Values},
    {.id = "24", .init = lesson24::Init, .draw = lesson24::Draw, .keys = lesson24::Keys, .kill = lesson24::Kill, .handledKeys = lesson24::HandledKeys, .values = lesson24::Values},
    {.id = "25", .init = lesson25::Init, .draw = lesson25::Draw, .keys = lesson25::Keys, .tick = lesson25::Tick, .handledKeys = lesson25::HandledKeys, .values = lesson25::Values},
    {.id = "26", .init = lesson26::Init, .draw = lesson26::Draw, .keys = lesson26::Keys, .tick = lesson26::Tick, .kill = lesson26::Kill, .handledKeys = lesson26::HandledKeys, .values = lesson26::Values},
    {.id = "27", .init = lesson27::Init, .draw = lesson27::Draw, .keys = lesson27::Keys, .tick = lesson27::Tick, .kill = lesson27::Kill, .handledKeys = lesson27::HandledKeys, .values = lesson27::Values},
    {.id = "28", .init = lesson28::Init, .draw = lesson28::Draw, .keys = lesson28::Keys, .kill = lesson28::Kill, .handledKeys = lesson28::HandledKeys, .values = lesson28::Values},
    {.id = "29", .init = lesson29::Init, .draw = lesson29::Draw, .kill = lesson29::Kill, .values = lesson29::Values},
    {.id = "30", .init = lesson30::Init, .draw = lesson30::Draw, .keys = lesson30::Keys, .tick = lesson30::Tick, .kill = lesson30::Kill, .handledKeys = lesson30::HandledKeys, .values = lesson30::Values},
    {.id = "31", .init = lesson31::Init, .draw = lesson31::Draw, .kill = lesson31::Kill, .values = lesson31::Values},
    {.id = "32", .init = lesson32::Init, .draw = lesson32::Draw, .keys = lesson32::Keys, .tick = lesson32::Tick, .toldTickStep = true, .mouse = lesson32::Mouse, .kill = lesson32::Kill, .handledKeys = lesson32::HandledKeys, .values = lesson32::Values},
    {.id = "33", .init = lesson33::Init, .draw = lesson33::Draw, .kill = lesson33::Kill, .values = lesson33::Values},
    {.id = "34", .init = lesson34::Init, .draw = lesson34::Draw, .keys = lesson34::Keys, .handledKeys = lesson34::HandledKeys, .values = lesson34::Values},
    {.id = "35", .init = lesson35::Init, .draw = lesson35::Draw, .keys = lesson35::Keys, .tick = lesson35::Tick, .toldTickStep = true, .kill = lesson35::Kill, .handledKeys = lesson35::HandledKeys, .values = lesson35::Values},
    {.id = "36", .init = lesson36::Init, .draw = lesson36::Draw, .tick = lesson36::Tick, .toldTickStep = true, .kill = lesson36::Kill, .values = lesson36::Values},
    {.id = "37", .init = lesson37::Init, .draw = lesson37::Draw, .keys = lesson37::Keys, .tick = lesson37::Tick, .toldTickStep = true, .kill = lesson37::Kill, .handledKeys = lesson37::HandledKeys, .values = lesson37::Values},
    {.id = "38", .init = lesson38::Init, .draw = lesson38::Draw, .tick = lesson38::Tick, .values = lesson38::Values},
    {.id = "39", .init = lesson39::Init, .draw = lesson39::Draw, .keys = lesson39::Keys, .tick = lesson39::Tick, .toldTickStep = true, .kill = lesson39::Kill, .handledKeys = lesson39::HandledKeys, .values = lesson39::Values},
    {.id = "40", .init = lesson40::Init, .draw = lesson40::Draw, .keys = lesson40::Keys, .tick = lesson40::Tick, .toldTickStep = true, .kill = lesson40::Kill, .handledKeys = lesson40::HandledKeys, .values = lesson40::Values},
    {.id = "41", .init = lesson41::Init, .draw = lesson41::Draw, .keys = lesson41::Keys, .kill = lesson41::Kill, .handledKeys = lesson41::HandledKeys, .values = lesson41::Values},
    {.id = "42", .init = lesson42::Init, .draw = lesson42::Draw, .keys = lesson42::Keys, .tick = lesson42::Tick, .toldTickStep = true, .kill = lesson42::Kill, .handledKeys = lesson42::HandledKeys, .values = lesson42::Values},
    {.id = "43", .separateProgram = true},
    {.id = "44", .init = lesson44::Init, .draw = lesson44::Draw, .keys = lesson44::Keys, .kill = lesson44::Kill, .handledKeys = lesson44::HandledKeys, .values = lesson44::Values},
    {.id = "45", .init = lesson45::Init, .draw = lesson45::Draw, .tick = lesson45::Tick, .toldTickStep = true, .kill = lesson45::Kill, .values = lesson45::Values, .drawAdvancesStateOnly = true},
    {.id = "46", .init = lesson46::Init, .draw = lesson46::Draw, .keys = lesson46::Keys, .handledKeys = lesson46::HandledKeys, .values = lesson46::Values, .samples = 4},
    {.id = "47", .separateProgram = true},
    {.id = "48", .init = lesson48::Init, .draw = lesson48::Draw, .tick = lesson48::Tick, .toldTickStep = true, .mouse = lesson48::Mouse, .kill = lesson48::Kill, .values = lesson48::Values},
    {.id = "X4", .init = flight::Init, .draw = flight::Draw, .keys = flight::Keys, .tick = flight::Tick, .toldTickStep = true, .mouse = flight::Mouse, .kill = flight::Kill, .handledKeys = flight::HandledKeys, .values = flight::Values},
    {.id = "X5", .separateProgram = true},
};
// clang-format on

}  // namespace

// Rules for the rows: an ID has to be unique, because FindLesson stops at the first match, and two
// characters long, because --lesson takes no other length and RunHostProgram copies three bytes
// with the terminator. Designated initialisers must follow the order of the members in
// LessonEntry, so .toldTickStep stands between .tick and .mouse. A slot left out keeps its
// default: lesson 01 has no keys, so KeysCurrentLesson returns 0 for it, and no values, so
// ListValues prints nothing for it and any --set is refused. Row order is also the order in which
// ListValues prints.
std::span<const LessonEntry> VistrelLessons() {
    // The span takes its length from the array, so a new row needs no count changed elsewhere. The
    // array has static storage, which meets SetRegistry's demand that the table outlive its use.
    // Rows marked as separate programs are part of the span: FindLesson passes over them, so 43
    // cannot become the current lesson, while IsSeparateProgram finds them and lets --lesson 43 be
    // answered with a hint to the dialog. Of the rows with a tick, those with .toldTickStep, such
    // as 32, are given 15, and the others, such as 07, are given 0.
    return kVistrelLessons;
}

}  // namespace host
