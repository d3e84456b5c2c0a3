// WAV playback as the lessons expect of the system's play-sound call: one
// sound at a time (a new one replaces the old), synchronous (returns when it
// ends), asynchronous, or asynchronous and looping, and a stop for all sound.
// A missing file, one in a format no real file has (a rate outside 4 to
// 384 kHz, more than 8 channels, an odd sample size), a sound longer than six
// minutes, or a machine without an audio device plays nothing, and the caller
// goes on. A request to end the program ends a synchronous sound.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class SoundMode { Sync, Async, AsyncLoop };

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // True when the sound started (and, for Sync, has played to its end).
    virtual bool Play(const std::string& path, SoundMode mode) = 0;
    virtual void Stop() = 0;
};

bool PlaySound(const std::string& path, SoundMode mode);
void StopSound();

// nullptr restores the real (SDL) player. The player must outlive its use.
void SetSoundPlayer(SoundPlayer* player);

// Keeps every request and plays nothing (tests of what a lesson asks for).
class SoundRecorder : public SoundPlayer {
  public:
    struct Entry {
        std::string path;
        SoundMode mode;
    };
    bool Play(const std::string& path, SoundMode mode) override;
    void Stop() override { ++stops; }
    std::vector<Entry> entries;
    int stops = 0;
};

class ScopedSoundPlayer {
  public:
    explicit ScopedSoundPlayer(SoundPlayer* p) { SetSoundPlayer(p); }
    ~ScopedSoundPlayer() { SetSoundPlayer(nullptr); }
};

// What the SDL player is doing now.
struct SoundStatus {
    std::string path;      // the last sound started, empty if none
    bool playing = false;  // still sounding
    bool looping = false;
    uint64_t frames = 0;  // length of the sound in device frames
    uint64_t framesPlayed = 0;
    bool deviceOpen = false;
};
SoundStatus CurrentSound();

// The sample frames a WAV file's bytes hold at 44.1 kHz stereo; 0 for
// anything that is not a WAV file with samples.
size_t WaveFrames(const uint8_t* bytes, size_t size);

// Closes the audio device (the next sound opens it again).
void ShutdownSound();

}  // namespace platform
