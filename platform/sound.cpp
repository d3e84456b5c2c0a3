// The SDL player: one device opened on first use, one sound buffer in the
// device's own format, filled by the audio thread's callback.
#include "platform/sound.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio_output.h"
#include "platform/files.h"

namespace platform {

bool SoundRecorder::Play(const std::string& path, SoundMode mode) {
    entries.push_back({path, mode});
    return true;
}

namespace {

struct Device {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec spec{};
    bool failed = false;  // no audio on this machine: stay silent, do not retry
    bool subsystemStarted = false;
    // Shared with the audio thread, guarded by the device lock.
    std::vector<uint8_t> samples;
    size_t position = 0;
    bool looping = false;
    bool playing = false;
    uint64_t bytesPlayed = 0;
    std::string path;
};

Device& D() {
    static Device device;
    return device;
}

int FrameBytes(const SDL_AudioSpec& spec) {
    return SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
}

void Fill(void*, Uint8* stream, int length) {
    Device& d = D();
    size_t out = 0, want = static_cast<size_t>(length);
    while (out < want && d.playing && !d.samples.empty()) {
        size_t n = std::min(want - out, d.samples.size() - d.position);
        std::memcpy(stream + out, d.samples.data() + d.position, n);
        out += n;
        d.position += n;
        d.bytesPlayed += n;
        if (d.position >= d.samples.size()) {
            if (d.looping) {
                d.position = 0;
            } else {
                d.playing = false;
            }
        }
    }
    if (out < want) std::memset(stream + out, d.spec.silence, want - out);
}

bool OpenDevice() {
    Device& d = D();
    if (d.id) return true;
    if (d.failed) return false;
    if (!d.subsystemStarted) {
        if (!AudioOutputReachable() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            d.failed = true;
            return false;
        }
        d.subsystemStarted = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &d.spec, 0);
    if (!d.id) {
        d.failed = true;
        return false;
    }
    SDL_PauseAudioDevice(d.id, 0);
    // The audio thread reads the device state: close it before the state is
    // destroyed at exit (handlers registered after it was built run first).
    static const bool closesAtExit = std::atexit([] { ShutdownSound(); }) == 0;
    (void)closesAtExit;
    return true;
}

// Longer than any sound a lesson plays (six minutes of CD audio).
constexpr size_t kLongestWaveBytes = size_t(64) << 20;

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Every chunk of the RIFF file lies inside the bytes there are, and there is
// a format and a data chunk: the decoder allocates what the chunks declare.
bool ChunksFit(const uint8_t* bytes, size_t size) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    bool format = false, data = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint32_t length = Le32(bytes + at + 4);
        if (length > size - at - 8) return false;
        format |= std::memcmp(bytes + at, "fmt ", 4) == 0;
        data |= std::memcmp(bytes + at, "data", 4) == 0;
        at += 8 + size_t(length) + (length & 1);
    }
    return format && data;
}

// A WAV file's samples converted to the target format; empty when the bytes
// are not a WAV file or hold no samples.
std::vector<uint8_t> DecodeWave(const uint8_t* bytes, size_t size, const SDL_AudioSpec& target) {
    std::vector<uint8_t> result;
    if (!bytes || size > kLongestWaveBytes || !ChunksFit(bytes, size)) return result;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return result;
    if (!data || length == 0) {
        SDL_FreeWAV(data);
        return result;
    }

    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, target.format,
                                  target.channels, target.freq);
    if (built < 0) {
        SDL_FreeWAV(data);
        return result;
    }
    cvt.len = static_cast<int>(length);
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    if (built > 0) {
        cvt.buf = work.data();
        if (SDL_ConvertAudio(&cvt) != 0) return result;
        work.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        work.resize(length);
    }
    int frame = FrameBytes(target);
    work.resize(work.size() / static_cast<size_t>(frame) * static_cast<size_t>(frame));
    return work;
}

// The whole file, converted to the device's format.
std::vector<uint8_t> LoadWave(const std::string& path, const SDL_AudioSpec& target) {
    std::string bytes;
    if (ReadWholeFile(path, kLongestWaveBytes, bytes) != ReadResult::Ok) return {};
    return DecodeWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), target);
}

class SdlPlayer : public SoundPlayer {
  public:
    bool Play(const std::string& path, SoundMode mode) override {
        Stop();  // a new sound replaces the old, even one that cannot play
        if (!OpenDevice()) return false;
        Device& d = D();
        std::vector<uint8_t> samples = LoadWave(path, d.spec);
        if (samples.empty()) return false;
        uint64_t bytes = samples.size();
        SDL_LockAudioDevice(d.id);
        d.samples.swap(samples);
        d.position = 0;
        d.bytesPlayed = 0;
        d.looping = mode == SoundMode::AsyncLoop;
        d.playing = true;
        d.path = path;
        SDL_UnlockAudioDevice(d.id);
        if (mode == SoundMode::Sync) WaitForEnd(bytes);
        return true;
    }

    void Stop() override {
        Device& d = D();
        if (!d.id) return;
        SDL_LockAudioDevice(d.id);
        d.playing = false;
        d.looping = false;
        SDL_UnlockAudioDevice(d.id);
    }

  private:
    // Blocks the caller for the sound's length, as a synchronous play does;
    // gives up a while after that length should a device stall.
    static void WaitForEnd(uint64_t bytes) {
        Device& d = D();
        uint64_t bytesPerSecond = static_cast<uint64_t>(d.spec.freq) * FrameBytes(d.spec);
        uint64_t limitMs = bytes * 1000 / (bytesPerSecond ? bytesPerSecond : 1) + 2000;
        uint64_t start = SDL_GetTicks64();
        for (;;) {
            SDL_LockAudioDevice(d.id);
            bool playing = d.playing;
            SDL_UnlockAudioDevice(d.id);
            if (!playing) return;
            if (SDL_GetTicks64() - start > limitMs) {
                SDL_LockAudioDevice(d.id);
                d.playing = false;
                SDL_UnlockAudioDevice(d.id);
                return;
            }
            SDL_Delay(2);
        }
    }
};

SdlPlayer& RealPlayer() {
    static SdlPlayer player;
    return player;
}

SoundPlayer* current = nullptr;

SoundPlayer& Player() {
    return current ? *current : RealPlayer();
}

}  // namespace

bool PlaySound(const std::string& path, SoundMode mode) {
    return Player().Play(path, mode);
}

void StopSound() {
    Player().Stop();
}

void SetSoundPlayer(SoundPlayer* player) {
    current = player;
}

SoundStatus CurrentSound() {
    Device& d = D();
    SoundStatus s;
    s.deviceOpen = d.id != 0;
    if (!d.id) return s;
    int frame = FrameBytes(d.spec);
    SDL_LockAudioDevice(d.id);
    s.path = d.path;
    s.playing = d.playing;
    s.looping = d.looping;
    s.frames = d.samples.size() / static_cast<size_t>(frame);
    s.framesPlayed = d.bytesPlayed / static_cast<uint64_t>(frame);
    SDL_UnlockAudioDevice(d.id);
    return s;
}

size_t WaveFrames(const uint8_t* bytes, size_t size) {
    SDL_AudioSpec target{};
    target.freq = 44100;
    target.format = AUDIO_S16SYS;
    target.channels = 2;
    return DecodeWave(bytes, size, target).size() / size_t(FrameBytes(target));
}

void ShutdownSound() {
    Device& d = D();
    if (d.id) SDL_CloseAudioDevice(d.id);
    std::vector<uint8_t>().swap(d.samples);
    d.id = 0;
    d.position = 0;
    d.bytesPlayed = 0;
    d.playing = d.looping = false;
    d.path.clear();
    d.failed = false;
    if (d.subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.subsystemStarted = false;
}

}  // namespace platform
