// Whether this machine has anywhere to send sound: a sound server's socket
// or a sound card. Without one the audio libraries only print complaints
// (one line each per attempt) before failing.
#pragma once

namespace platform {

// True also when the user chose a driver (SDL_AUDIODRIVER): it is tried.
bool AudioOutputReachable();

}  // namespace platform
