// The lesson tables of the programs built from this host.
#pragma once
#include <span>

#include "host/registry.h"

namespace host {

std::span<const LessonEntry> VistrelLessons();
std::span<const LessonEntry> SkyrandLessons();  // the space flight alone

}  // namespace host
