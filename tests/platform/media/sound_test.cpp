// The sound layer with SDL's dummy audio driver: what plays, for how long,
// and that nothing a lesson asks for can stop it.
#include "platform/media/sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::CurrentSound;
using platform::PlaySound;
using platform::SoundMode;
using Clock = std::chrono::steady_clock;

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A mono 16-bit tone of the given length, written where the test runs.
std::string WriteTone(const std::string& name, double seconds, int rate = 22050) {
    // The length is cut to whole frames: 0.2 s at 22050 Hz gives 4410 frames and 8820 data bytes.
    // Zero seconds gives a file with a header and no samples.
    int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    // WAV numbers are little-endian, so the low byte goes out first whatever the byte order of the
    // host.
    auto le32 = [](std::FILE* f, uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f);
    };
    auto le16 = [](std::FILE* f, uint16_t v) {
        std::fputc(v & 0xFF, f);
        std::fputc(v >> 8, f);
    };
    std::string path = ::testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    uint32_t dataBytes = static_cast<uint32_t>(frames * 2);
    std::fputs("RIFF", f);
    // The RIFF size leaves out its own eight bytes. The 36 is made of 4 for WAVE, 24 for the fmt
    // chunk with its header and 8 for the data chunk's header.
    le32(f, 36 + dataBytes);
    std::fputs("WAVEfmt ", f);
    le32(f, 16);
    le16(f, 1);
    le16(f, 1);
    le32(f, static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per frame, so 22050 Hz gives 44100.
    le32(f, static_cast<uint32_t>(rate * 2));
    le16(f, 2);
    le16(f, 16);
    std::fputs("data", f);
    le32(f, dataBytes);
    if (!samples.empty()) std::fwrite(samples.data(), 2, samples.size(), f);
    std::fclose(f);
    return path;
}

// The tests share one process and one sound layer. TearDown stops the sound and shuts the layer
// down, so the next test opens its device afresh and the driver name set in SetUp takes effect
// again, even after a test that changed it.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        platform::StopSound();
        platform::ShutdownSound();
    }
    static void WaitFrames(uint64_t frames) {
        // Waits in steps of 5 ms for at most about 2 seconds (400 steps). It returns without a
        // failure when the time runs out, so the caller has to check the count itself.
        for (int i = 0; i < 400 && CurrentSound().framesPlayed < frames; ++i) Sleep(5);
    }
};

TEST_F(SoundTest, SyncReturnsOnlyAfterTheSoundHasPlayed) {
    std::string tone = WriteTone("sync.wav", 0.2);
    ASSERT_TRUE(PlaySound(tone, SoundMode::Sync));
    platform::SoundStatus s = CurrentSound();
    EXPECT_TRUE(s.deviceOpen);
    EXPECT_FALSE(s.playing) << "a synchronous sound has ended when the call returns";
    EXPECT_GT(s.frames, 0u);
    EXPECT_GE(s.framesPlayed, s.frames) << "every frame went to the device";
}

TEST_F(SoundTest, AsyncReturnsWhileTheSoundGoesOn) {
    // Two seconds is far longer than the call and the status query take, so the sound is still
    // under way when its state is read.
    std::string tone = WriteTone("async.wav", 2.0);
    ASSERT_TRUE(PlaySound(tone, SoundMode::Async));
    platform::SoundStatus s = CurrentSound();
    EXPECT_TRUE(s.playing);
    EXPECT_FALSE(s.looping);
    EXPECT_LT(s.framesPlayed, s.frames);
}

TEST_F(SoundTest, ANewSoundReplacesTheOld) {
    std::string first = WriteTone("first.wav", 2.0), second = WriteTone("second.wav", 0.5);
    // The first sound loops, so it could not have ended by itself before the second one starts.
    ASSERT_TRUE(PlaySound(first, SoundMode::AsyncLoop));
    ASSERT_TRUE(PlaySound(second, SoundMode::Async));
    platform::SoundStatus s = CurrentSound();
    EXPECT_EQ(s.path, second);
    EXPECT_FALSE(s.looping) << "the loop of the first sound is gone";
    EXPECT_TRUE(s.playing);
}

TEST_F(SoundTest, ALoopPlaysOnUntilStopped) {
    std::string tone = WriteTone("loop.wav", 0.05);
    ASSERT_TRUE(PlaySound(tone, SoundMode::AsyncLoop));
    uint64_t length = CurrentSound().frames;
    // framesPlayed goes on counting over the repeats, so three times the length is reached after
    // about 0.15 s for this 0.05 s tone.
    WaitFrames(3 * length);
    platform::SoundStatus s = CurrentSound();
    EXPECT_TRUE(s.playing) << "still sounding after three lengths";
    EXPECT_GE(s.framesPlayed, 3 * length);
    platform::StopSound();
    s = CurrentSound();
    EXPECT_FALSE(s.playing);
    uint64_t played = s.framesPlayed;
    // 100 ms is two lengths of the tone, so a loop still running would have raised the count by
    // then.
    Sleep(100);
    EXPECT_EQ(CurrentSound().framesPlayed, played) << "nothing plays after the stop";
}

TEST_F(SoundTest, MissingOrBrokenFilesPlayNothingAndStopTheOldSound) {
    std::string tone = WriteTone("old.wav", 2.0);
    std::string broken = ::testing::TempDir() + "broken.wav";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("RIFF\x10\0\0\0WAVEfmt junk", f);
    std::fclose(f);
    const std::string fifo = ::testing::TempDir() + "fifo.wav";
    // A file left by an earlier run would make mkfifo fail with EEXIST; the link below is removed
    // first for the same reason.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero has no end, so a reader that tried to take in the whole file would not come back.
    // The FIFO above has no writer, and a plain open for reading would wait for one.
    const std::string endless = ::testing::TempDir() + "endless.wav";
    unlink(endless.c_str());
    ASSERT_EQ(symlink("/dev/zero", endless.c_str()), 0);
    const std::string noSamples = WriteTone("header_only.wav", 0.0);
    for (const std::string& path :
         {::testing::TempDir() + "no_such.wav", broken, fifo, endless, noSamples}) {
        // The loop is started again for every path, so a false from isPlaying state afterwards can
        // be put down to the failed request and not to an earlier one.
        ASSERT_TRUE(PlaySound(tone, SoundMode::AsyncLoop));
        EXPECT_FALSE(PlaySound(path, SoundMode::Sync)) << path;
        EXPECT_FALSE(CurrentSound().playing) << path;
    }
}

TEST_F(SoundTest, ExitWhileASoundLoopsClosesTheDeviceFirst) {
    std::string tone = WriteTone("exit.wav", 0.05);
    // The exit runs in a child process while the loop is sounding, so its exit handlers meet an
    // open device. A crash or a signal there would not give the exit code 0. The 50 ms let the
    // loop get going first.
    EXPECT_EXIT(
        {
            PlaySound(tone, SoundMode::AsyncLoop);
            Sleep(50);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SoundTest, WithoutAnAudioDeviceEveryModeReturnsAtOnce) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // SetUp has already named the dummy driver. Shutting down after the change makes the next
    // request open the device anew, under the name that does not exist.
    platform::ShutdownSound();
    std::string tone = WriteTone("silent.wav", 5.0);
    auto start = Clock::now();
    EXPECT_FALSE(PlaySound(tone, SoundMode::Sync));
    EXPECT_FALSE(PlaySound(tone, SoundMode::AsyncLoop));
    platform::StopSound();
    // The limit lies below the tone's five seconds, so a Sync call that waited for the full length
    // would break it.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4))
        << "a five-second sync sound did not block";
    EXPECT_FALSE(CurrentSound().deviceOpen);
}

TEST_F(SoundTest, ARequestToEndTheProgramEndsASynchronousSound) {
    std::string tone = WriteTone("quit_request.wav", 5.0);
    // The signal has to come from another thread because the Sync call holds this one. No ASSERT
    // may stand between here and the join: it would return early and destroy a joinable thread,
    // which ends the program.
    std::thread signaller([] {
        Sleep(300);
        kill(getpid(), SIGTERM);  // SDL makes it a quit request
    });
    auto start = Clock::now();
    PlaySound(tone, SoundMode::Sync);
    // The time is taken before the join, so it covers the PlaySound call alone: about 0.3 s until
    // the signal, plus the time needed to stop.
    auto held = Clock::now() - start;
    signaller.join();
    EXPECT_LT(held, std::chrono::seconds(3)) << "a five-second sound held on after SIGTERM";
    EXPECT_FALSE(CurrentSound().playing);
}

// A WAV file of silence with the format fields given.
std::vector<uint8_t> WaveBytes(uint32_t rate, uint16_t channels, uint16_t bits,
                               uint32_t dataBytes) {
    std::vector<uint8_t> b;
    auto text = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    // Appends the n lowest bytes of v, low byte first: le(44100, 4) gives 44 AC 00 00.
    auto le = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    // Bytes in one frame over all channels. Six channels of 24 bits give 18; a bit depth of 0
    // counts as 8, so the block does not become zero.
    const uint16_t block = uint16_t(channels * std::max(8, int(bits)) / 8);
    text("RIFF");
    le(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    le(16, 4);
    le(1, 2);
    le(channels, 2);
    le(rate, 4);
    le(rate * block, 4);
    le(block, 2);
    le(bits, 2);
    text("data");
    le(dataBytes, 4);
    // 8-bit WAV samples are unsigned with their middle at 0x80, while 16-bit samples are signed
    // with their middle at 0. Silence therefore needs a different fill byte.
    b.resize(b.size() + dataBytes, bits == 8 ? 0x80 : 0);
    return b;
}

TEST(WaveCheckTest, FormatsNoRealFileHasAndSoundsOverSixMinutesAreRefused) {
    struct Case {
        const char* what;
        uint32_t rate;
        uint16_t channels, bits;
        uint32_t dataBytes;
        double seconds;  // at 44.1 kHz once played; 0 when refused
    };
    // The data size sets the length: 4800 * 18 bytes at 18 bytes a frame are 4800 frames, a tenth
    // of a second at 48 kHz. The two long rows, 300 and 420 seconds, lie on either side of the
    // six-minute limit.
    const Case cases[] = {
        {"a rate of 1 Hz (50 s of samples)", 1, 1, 16, 100, 0},
        {"a rate of 1 MHz", 1000000, 1, 16, 20000, 0},
        {"nine channels", 44100, 9, 16, 9 * 2 * 4410, 0},
        {"12-bit samples", 44100, 1, 12, 2 * 4410, 0},
        {"seven minutes at 8 kHz mono 8-bit", 8000, 1, 8, 8000 * 420, 0},
        {"five minutes at 8 kHz mono 8-bit", 8000, 1, 8, 8000 * 300, 300},
        {"a second at 384 kHz stereo 16-bit", 384000, 2, 16, 384000 * 4, 1},
        {"a tenth of a second of six channels at 48 kHz, 24-bit", 48000, 6, 24, 4800 * 18, 0.1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> wave = WaveBytes(c.rate, c.channels, c.bits, c.dataBytes);
        const double frames = double(platform::WaveFrames(wave.data(), wave.size()));
        // WaveFrames counts frames at the output rate of 44100 Hz, so one second at 384 kHz should
        // give about 44100 and not 384000. The tolerance is 441 frames, which leaves room for the
        // resampler's rounding.
        EXPECT_NEAR(frames, c.seconds * 44100, 44100 * 0.01) << c.what;
    }
}

// Files of kinds real recorders make that this player cannot play: each
// is named on standard error with the reason, and nothing plays.
TEST_F(SoundTest, AnUnplayableSoundIsNamedWithWhy) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    std::vector<uint8_t> f64 = WaveBytes(44100, 1, 64, 8 * 4410);
    // The format tag starts at byte 20: 12 bytes of RIFF header, then 8 of the fmt chunk's header.
    // WaveBytes writes 1 (PCM) there, and changing the low byte is enough for these small tags.
    f64[20] = 3;  // IEEE floating point
    std::vector<uint8_t> gsm = WaveBytes(8000, 1, 0, 650);
    gsm[20] = 0x31;
    std::vector<uint8_t> rf64 = WaveBytes(44100, 1, 16, 2 * 4410);
    std::memcpy(rf64.data(), "RF64", 4);
    const Case cases[] = {
        {"f64.wav", f64, "64-bit floating-point samples are not supported"},
        {"gsm.wav", gsm, "GSM 6.10 compressed sound is not supported"},
        {"rf64.wav", rf64,
         "an RF64 file (a WAV file's form for sounds over 4 GiB) is not supported"},
        {"slow.wav", WaveBytes(2000, 1, 16, 2 * 2000),
         "a sample rate of 2000 Hz, outside the 4 to 384 kHz played"},
    };
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + c.name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(PlaySound(path, SoundMode::Async)) << c.name;
        // The comparison is of the whole output, so a second line or a differently worded one
        // fails as well.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "cannot play " + path + ": " + c.why + "\n");
        EXPECT_FALSE(CurrentSound().playing) << c.name;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PlaySound(::testing::TempDir() + "none.wav", SoundMode::Async));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing sound is not said";
}

TEST(WaveCheckTest, EveryStagedSoundHoldsSamplesAndAHugeDeclaredChunkNone) {
    // The staged tree is given by the environment; without it the whole test is skipped, including
    // the forged header at the end.
    const char* stage = std::getenv("VISTREL_STAGE");
    if (!stage) GTEST_SKIP() << "no staged tree";
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(stage) + "/Data")) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_GT(platform::WaveFrames(bytes.data(), bytes.size()), 0u) << entry.path();
        ++sounds;
    }
    // Without this a folder that holds no .wav file would pass, since the loop would have checked
    // nothing.
    EXPECT_GT(sounds, 0);
    // A data chunk that claims a gigabyte in a 56-byte file is refused unread.
    const char header[] =
        "RIFF\x30\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0"
        "\x44\xac\0\0\x02\0\x10\0data\x0c\0RIF";
    // The size field after "data" is 0C 00 and the letters R and I, read little-endian as
    // 0x4952000C, about 1.23 billion bytes. The array's 46 bytes, its closing zero included, fit
    // in the 56, and the rest stays zero.
    std::vector<uint8_t> liar(56, 0);
    std::memcpy(liar.data(), header, sizeof header);
    EXPECT_EQ(platform::WaveFrames(liar.data(), liar.size()), 0u);
}

TEST(SoundRecorderTest, RecordsRequestsInsteadOfPlaying) {
    // The recorder is declared first, so it outlives the scoped player that holds a pointer to it.
    // Requests made through the ordinary functions land in its entries, and stops are counted
    // apart from them.
    platform::SoundRecorder recorder;
    platform::ScopedSoundPlayer scoped(&recorder);
    EXPECT_TRUE(PlaySound("Data/Die.wav", SoundMode::Sync));
    platform::StopSound();
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].path, "Data/Die.wav");
    EXPECT_EQ(recorder.entries[0].mode, SoundMode::Sync);
    EXPECT_EQ(recorder.stops, 1);
}

}  // namespace
