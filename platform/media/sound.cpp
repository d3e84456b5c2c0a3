// The SDL player: one device opened on first use, one sound buffer in the
// device's own format, filled by the audio thread's callback.
#include "platform/media/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/files/files.h"
#include "platform/media/audio_output.h"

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
// The longest sound played, whatever its format: six minutes, at most about
// 61 MiB once converted to 44.1 kHz stereo 16-bit. A synchronous sound holds
// the program for its length.
constexpr uint64_t kLongestSoundSeconds = 6 * 60;
// What real files use; outside it the conversion alone could take gigabytes.
constexpr uint32_t kLowestRate = 4000, kHighestRate = 384000;
constexpr uint32_t kMostChannels = 8;
constexpr uint16_t kSampleBits[] = {4, 8, 16, 24, 32, 64};
// The converter works in place in a buffer larger than its result.
constexpr size_t kLargestConversionBytes = size_t(512) << 20;

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool PlayableLength(uint64_t frames, uint32_t rate) {
    return frames <= kLongestSoundSeconds * rate;
}

// Every chunk of the RIFF file lies inside the bytes there are, there is a
// format and a data chunk, and the format and length are those of a sound
// that can be played: the decoder allocates what the chunks declare. False
// with the reason otherwise.
bool WaveFits(const uint8_t* bytes, size_t size, std::string& why) {
    if (size >= 4 && std::memcmp(bytes, "RF64", 4) == 0) {
        why = "an RF64 file (a WAV file's form for sounds over 4 GiB) is not supported";
        return false;
    }
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        why = "not a WAV file";
        return false;
    }
    const uint8_t* format = nullptr;
    uint32_t formatLength = 0;
    uint64_t dataBytes = 0;
    bool data = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const uint32_t length = Le32(bytes + at + 4);
        if (length > size - at - 8) {
            why = "the file is damaged: a chunk runs past its end";
            return false;
        }
        if (std::memcmp(bytes + at, "fmt ", 4) == 0 && length >= 16) {
            format = bytes + at + 8;
            formatLength = length;
        }
        if (std::memcmp(bytes + at, "data", 4) == 0) {
            data = true;
            dataBytes += length;
        }
        at += 8 + size_t(length) + (length & 1);
    }
    if (!format || !data) {
        why = !format ? "no format chunk" : "no data chunk";
        return false;
    }
    const uint16_t channels = Le16(format + 2), bits = Le16(format + 14);
    const uint32_t rate = Le32(format + 4);
    // An extensible format names its encoding in the first bytes of its GUID.
    uint16_t encoding = Le16(format);
    if (encoding == 0xFFFE && formatLength >= 26) encoding = Le16(format + 24);
    if (encoding == 0x31 || encoding == 0x32) {
        why = "GSM 6.10 compressed sound is not supported";
        return false;
    }
    if (encoding == 3 && bits == 64) {
        why = "64-bit floating-point samples are not supported";
        return false;
    }
    if (rate < kLowestRate || rate > kHighestRate) {
        why = "a sample rate of " + std::to_string(rate) + " Hz, outside the 4 to 384 kHz played";
        return false;
    }
    if (channels < 1 || channels > kMostChannels) {
        why = std::to_string(channels) + " channels (at most 8 are played)";
        return false;
    }
    if (std::find(std::begin(kSampleBits), std::end(kSampleBits), bits) == std::end(kSampleBits)) {
        why = std::to_string(bits) + "-bit samples are not supported";
        return false;
    }
    if (!PlayableLength(dataBytes * 8 / (uint64_t(bits) * channels), rate)) {
        why = "longer than six minutes";
        return false;
    }
    return true;
}

// A WAV file's samples converted to the target format; empty when the bytes
// are not a WAV file, hold no samples or a sound too long to play.
std::vector<uint8_t> DecodeWave(const uint8_t* bytes, size_t size, const SDL_AudioSpec& target,
                                std::string& why) {
    std::vector<uint8_t> result;
    if (!bytes || size > kLongestWaveBytes) {
        why = "larger than 64 MiB";
        return result;
    }
    if (!WaveFits(bytes, size, why)) return result;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        why = SDL_GetError();
        return result;
    }
    // What was decoded, not what the header said, decides the length.
    const uint64_t frameBytes = uint64_t(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (!data || length == 0 || frameBytes == 0 || spec.freq < int(kLowestRate) ||
        spec.freq > int(kHighestRate) ||
        !PlayableLength(length / frameBytes, uint32_t(spec.freq))) {
        why = "no samples to play";
        SDL_FreeWAV(data);
        return result;
    }

    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, target.format,
                                  target.channels, target.freq);
    if (built < 0 || cvt.len_mult < 1 ||
        uint64_t(length) * uint64_t(cvt.len_mult) > kLargestConversionBytes) {
        why = "a format that cannot be converted for the sound device";
        SDL_FreeWAV(data);
        return result;
    }
    cvt.len = static_cast<int>(length);
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    if (built > 0) {
        cvt.buf = work.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            why = SDL_GetError();
            return result;
        }
        work.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        work.resize(length);
    }
    int frame = FrameBytes(target);
    work.resize(work.size() / static_cast<size_t>(frame) * static_cast<size_t>(frame));
    return work;
}

// The whole file; a file there that cannot be played is named on standard
// error with the reason (a missing one plays nothing without a word).
bool ReadWave(const std::string& path, std::string& bytes) {
    std::string why;
    switch (ReadWholeFile(path, kLongestWaveBytes, bytes)) {
        case ReadResult::Ok:
            if (WaveFits(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), why))
                return true;
            break;
        case ReadResult::Missing:
            return false;
        case ReadResult::TooLarge:
            why = "larger than 64 MiB";
            break;
        case ReadResult::ReadError:
            why = "the file cannot be read";
            break;
    }
    std::fprintf(stderr, "cannot play %s: %s\n", path.c_str(), why.c_str());
    return false;
}

class SdlPlayer : public SoundPlayer {
  public:
    bool Play(const std::string& path, SoundMode mode) override {
        Stop();  // a new sound replaces the old, even one that cannot play
        // The file is looked at first: one that cannot play is said even
        // where there is no device.
        std::string file, why;
        if (!ReadWave(path, file) || !OpenDevice()) return false;
        Device& d = D();
        std::vector<uint8_t> samples =
            DecodeWave(reinterpret_cast<const uint8_t*>(file.data()), file.size(), d.spec, why);
        std::string().swap(file);
        if (samples.empty()) {
            std::fprintf(stderr, "cannot play %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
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
    // gives up a second after that length should a device stall, and at once
    // when the program is asked to end (a signal, the desktop), which then
    // reads that request from its own queue.
    static void WaitForEnd(uint64_t bytes) {
        Device& d = D();
        uint64_t bytesPerSecond = static_cast<uint64_t>(d.spec.freq) * FrameBytes(d.spec);
        uint64_t limitMs = bytes * 1000 / (bytesPerSecond ? bytesPerSecond : 1) + 1000;
        uint64_t start = SDL_GetTicks64();
        for (;;) {
            SDL_LockAudioDevice(d.id);
            bool playing = d.playing;
            SDL_UnlockAudioDevice(d.id);
            if (!playing) return;
            if (SDL_GetTicks64() - start > limitMs || SDL_QuitRequested()) {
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
    std::string why;
    return DecodeWave(bytes, size, target, why).size() / size_t(FrameBytes(target));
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
