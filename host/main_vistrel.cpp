// Vistrel: the lesson host with every compiled-in lesson.
#include "host/program.h"
#include "host/registry_tables.h"

int main(int argc, char** argv) {
    return host::RunHostProgram(argc, argv,
                                {.name = "vistrel",
                                 .lessons = host::VistrelLessons(),
                                 .hostMode = true,
                                 .rememberLastLesson = true});
}
