// Vistrel: the lesson host with every compiled-in lesson.
#include "flight/view_dialog.h"
#include "host/program.h"
#include "host/registry_tables.h"

namespace {

// The flight's camera dialog shows bitmap 108.
const platform::Picture* const kPictures[] = {&flight::kChaseViewPicture};

}  // namespace

int main(int argc, char** argv) {
    return host::RunHostProgram(argc, argv,
                                {.name = "vistrel",
                                 .lessons = host::VistrelLessons(),
                                 .hostMode = true,
                                 .rememberLastLesson = true,
                                 .pictures = kPictures});
}
