// Skyrand's one lesson: the space flight, dispatched whatever the ID says.
#include "flight/flight.h"
#include "host/registry_tables.h"

namespace host {

namespace {

constexpr LessonEntry kSkyrandLessons[] = {
    // id   init          draw          keys          tick          step mouse          kill
    {"X4", flight::Init, flight::Draw, flight::Keys, flight::Tick, 15, flight::Mouse, flight::Kill},
};

}  // namespace

std::span<const LessonEntry> SkyrandLessons() {
    return kSkyrandLessons;
}

}  // namespace host
