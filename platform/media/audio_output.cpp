/*
 * Judges whether sound has somewhere to go from environment variables, socket paths and device
 * names, without opening an audio device.
 */
#include "platform/media/audio_output.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The directory can exist without a card, so a pcm device node in it is what counts.
bool HasSoundCard() {
    DIR* dir = ::opendir("/dev/snd");
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = ::readdir(dir))
        if (!std::strncmp(entry->d_name, "pcm", 3)) found = true;
    ::closedir(dir);
    return found;
}

}  // namespace

bool AudioOutputReachable() {
    for (const char* chosen : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE"}) {
        // A variable set to nothing counts as unset.
        const char* value = std::getenv(chosen);
        if (value && *value) return true;
    }
    std::string runtime = "/run/user/" + std::to_string(::getuid());
    // Replaces the usual path, such as /run/user/1000 for user 1000.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) runtime = xdg;
    for (const char* server : {"/pulse/native", "/pipewire-0"})
        if (Exists(runtime + server)) return true;
    return Exists("/var/run/pulse/native") || HasSoundCard();
}

}  // namespace platform
