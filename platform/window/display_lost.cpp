#include "platform/window/display_lost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace platform {

namespace {

FinishIfDisplayLost* top = nullptr;

// Xlib's own handler prints its complaint and exits on the spot; ours must
// not return either, and must not make another display call.
int DisplayLost(void*) {
    static bool once = false;
    if (!once) {
        once = true;
        RunDisplayLostFinishers();
        std::fprintf(stderr, "the connection to the X display was lost: the run ends\n");
    }
    std::fflush(nullptr);
    // No exit handlers: the toolkit's would talk to the display that is gone.
    _exit(1);
}

}  // namespace

void WatchDisplayConnection() {
    // Through the library the toolkit loaded, so nothing here links against it.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(DisplayLost);
    dlclose(x11);
}

FinishIfDisplayLost::FinishIfDisplayLost(std::function<void()> finish)
    : finish_(std::move(finish)), below_(top) {
    top = this;
}

FinishIfDisplayLost::~FinishIfDisplayLost() {
    // Usually the top one; unlinked wherever it stands.
    for (FinishIfDisplayLost** link = &top; *link; link = &(*link)->below_)
        if (*link == this) {
            *link = below_;
            break;
        }
}

void RunDisplayLostFinishers() {
    while (FinishIfDisplayLost* f = top) {
        top = f->below_;
        if (f->finish_) f->finish_();
    }
}

}  // namespace platform
