// Skyrand: the same shell with the space flight alone. The last-lesson file
// is neither read nor written, and every lesson chosen in its selection
// dialog is started as a program of its own, after which Skyrand ends.
#include "host/host.h"
#include "host/options.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/ui.h"

int main(int argc, char** argv) {
    switch (host::ParseCommandLine(argc, argv, "skyrand")) {
        case host::ParseResult::ExitOk:
            return 0;
        case host::ParseResult::ExitError:
            return 2;
        case host::ParseResult::Run:
            break;
    }
    host::SetRegistry(host::SkyrandLessons(), host::RegistryMatch::AnyId);
    host::InstallHostUi();
    return host::RunMainLoop();
}
