// Skyrand: the same shell with the space flight alone. The last-lesson file
// is neither read nor written, and every lesson chosen in its selection
// dialog is started as a program of its own, after which Skyrand ends.
#include "host/program.h"
#include "host/registry_tables.h"

int main(int argc, char** argv) {
    return host::RunHostProgram(
        argc, argv,
        {.name = "skyrand", .lessons = host::SkyrandLessons(), .match = host::RegistryMatch::AnyId});
}
