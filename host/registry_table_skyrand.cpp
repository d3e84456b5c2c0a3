// Skyrand's one lesson: the space flight, dispatched whatever the ID says.
#include "flight/flight.h"
#include "host/registry_tables.h"

namespace host {

namespace {

constexpr LessonEntry kSkyrandLessons[] = {
    {.id = "X4",
     .init = flight::Init,
     .draw = flight::Draw,
     .keys = flight::Keys,
     .tick = flight::Tick,
     .toldTickStep = true,
     .mouse = flight::Mouse,
     .kill = flight::Kill,
     .handledKeys = flight::HandledKeys,
     .values = flight::Values},
};

}  // namespace

std::span<const LessonEntry> SkyrandLessons() {
    return kSkyrandLessons;
}

}  // namespace host
