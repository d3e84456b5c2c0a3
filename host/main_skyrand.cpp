// Skyrand: the same shell with the space flight alone. The last-lesson file
// is neither read nor written, and every lesson chosen in its selection
// dialog is started as a program of its own, after which Skyrand ends.
#include "flight/view_dialog.h"
#include "host/program.h"
#include "host/registry_tables.h"

namespace {

// The flight's camera dialog shows bitmap 108.
const platform::Picture* const kPictures[] = {&flight::kChaseViewPicture};

}  // namespace

int main(int argc, char** argv) {
    return host::RunHostProgram(argc, argv,
                                {.name = "skyrand",
                                 .lessons = host::SkyrandLessons(),
                                 .match = host::RegistryMatch::AnyId,
                                 .pictures = kPictures});
}
