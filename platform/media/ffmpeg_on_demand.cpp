#define PLATFORM_FFMPEG_LOADER
#include "platform/media/ffmpeg_on_demand.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform::ffmpeg {

namespace {

// The libraries' names carry the major versions of the headers we built with.
#define PLATFORM_FFMPEG_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)

struct Loaded {
    bool ok = false;
    std::string error;
    Entries entries;
};

Loaded LoadOnce() {
    Loaded loaded;
    // libavformat brings libavcodec and libavutil, whose functions its handle finds too.
    const char* names[] = {PLATFORM_FFMPEG_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR),
                           PLATFORM_FFMPEG_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR),
                           PLATFORM_FFMPEG_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR),
                           PLATFORM_FFMPEG_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR)};
    void* handles[4] = {};
    for (int i = 0; i < 4; ++i) {
        handles[i] = dlopen(names[i], RTLD_LAZY | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            loaded.error =
                std::string("cannot load ") + names[i] + (why ? ": " : "") + (why ? why : "");
            return loaded;
        }
    }
    auto find = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* at = dlsym(handle, name)) return at;
        return nullptr;
    };
#define PLATFORM_FFMPEG_FIND(name)                                          \
    loaded.entries.name = reinterpret_cast<decltype(&::name)>(find(#name)); \
    if (!loaded.entries.name) {                                             \
        loaded.error = "FFmpeg has no " #name;                              \
        return loaded;                                                      \
    }
    PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_FIND)
#undef PLATFORM_FFMPEG_FIND
    // The libraries stay loaded to the end: their functions are in use until then.
    loaded.ok = true;
    return loaded;
}

const Loaded& Once() {
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}  // namespace

bool Load(std::string* error) {
    const Loaded& loaded = Once();
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok;
}

const Entries& Get() {
    const Loaded& loaded = Once();
    if (!loaded.ok) {
        // Only a caller that skipped Load gets here; nothing can go on without the table.
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        std::abort();
    }
    return loaded.entries;
}

}  // namespace platform::ffmpeg
