// Vistrel: the lesson host with every compiled-in lesson.
#include <cstring>

#include "host/catalogue.h"
#include "host/host.h"
#include "host/options.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "host/ui.h"

int main(int argc, char** argv) {
    switch (host::ParseCommandLine(argc, argv, "vistrel")) {
        case host::ParseResult::ExitOk: return 0;
        case host::ParseResult::ExitError: return 2;
        case host::ParseResult::Run: break;
    }
    host::SetRegistry(host::VistrelLessons());
    host::hostMode = 1;
    host::InstallHostUi();
    host::ReadLastLesson();
    if (!host::Options().lesson.empty())
        std::memcpy(host::currentLessonId, host::Options().lesson.c_str(), 3);
    return host::RunMainLoop();
}
