// The sound layer with SDL's dummy audio driver: what plays, for how long,
// and that nothing a lesson asks for can stop it.
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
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

// Plays short tones through SDL's dummy audio driver and judges the result by CurrentSound, whose
// frame counts and flags tell whether a sound runs, loops or has ended. The SoundTest cases mostly
// write their own WAV files with WriteTone; the fixture selects the driver before each test and
// shuts the sound layer down after it, so every test opens the device afresh. Timing matters:
// tones are made long enough to be caught still playing, or short enough to loop several times
// within a wait. The last two tests need no device, one reading WAV bytes directly and the other
// recording requests.
void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A mono 16-bit tone of the given length, written where the test runs.
std::string WriteTone(const std::string& name, double seconds, int rate = 22050) {
    // The fraction is cut off: 0.05 seconds at 22050 samples a second gives 1102 frames, not
    // 1102.5.
    int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    // WAV numbers are stored low byte first. Writing them byte by byte gives the same file
    // whatever the byte order of the machine.
    auto le32 = [](std::FILE* f, uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f);
    };
    auto le16 = [](std::FILE* f, uint16_t v) {
        std::fputc(v & 0xFF, f);
        std::fputc(v >> 8, f);
    };
    std::string path = ::testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Two bytes for each frame, as the tone is mono and 16-bit.
    uint32_t dataBytes = static_cast<uint32_t>(frames * 2);
    std::fputs("RIFF", f);
    // The RIFF size leaves out its own first 8 bytes, so a 44-byte header counts as 36. A tone of
    // 4410 frames has 8820 data bytes and 8856 here.
    le32(f, 36 + dataBytes);
    std::fputs("WAVEfmt ", f);
    le32(f, 16);
    // Format 1 is plain PCM, and the second 1 is the channel count.
    le16(f, 1);
    le16(f, 1);
    le32(f, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample; the three have to agree with the
    // mono 16-bit data.
    le32(f, static_cast<uint32_t>(rate * 2));
    le16(f, 2);
    le16(f, 16);
    std::fputs("data", f);
    le32(f, dataBytes);
    // A tone of zero seconds has no samples, which leaves a file that is a header and nothing
    // more.
    if (!samples.empty()) std::fwrite(samples.data(), 2, samples.size(), f);
    std::fclose(f);
    return path;
}

class SoundTest : public ::testing::Test {
  protected:
    // The value is overwritten each time because one test sets a driver that does not exist, and
    // the environment outlives the test.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        platform::StopSound();
        platform::ShutdownSound();
    }
    // Polls for at most 400 times 5 ms, about two seconds, and then returns without a word.
    // Callers must check the count themselves.
    static void WaitFrames(uint64_t frames) {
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

// The tone lasts two seconds, so the status read straight after the call should find it
// unfinished.
TEST_F(SoundTest, AsyncReturnsWhileTheSoundGoesOn) {
    std::string tone = WriteTone("async.wav", 2.0);
    ASSERT_TRUE(PlaySound(tone, SoundMode::Async));
    platform::SoundStatus s = CurrentSound();
    EXPECT_TRUE(s.playing);
    EXPECT_FALSE(s.looping);
    EXPECT_LT(s.framesPlayed, s.frames);
}

TEST_F(SoundTest, ANewSoundReplacesTheOld) {
    std::string first = WriteTone("first.wav", 2.0), second = WriteTone("second.wav", 0.5);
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
    // The length is taken from the status and not worked out from the tone, so the test uses the
    // same unit as framesPlayed. That count runs on across rounds of the loop and can pass the
    // length.
    uint64_t length = CurrentSound().frames;
    WaitFrames(3 * length);
    platform::SoundStatus s = CurrentSound();
    EXPECT_TRUE(s.playing) << "still sounding after three lengths";
    EXPECT_GE(s.framesPlayed, 3 * length);
    platform::StopSound();
    s = CurrentSound();
    EXPECT_FALSE(s.playing);
    uint64_t played = s.framesPlayed;
    // Twice the length of the tone: a loop still running would have moved the count by then.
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
    // The names carry no process ID, so a file left by an earlier run would make mkfifo or symlink
    // fail.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string endless = ::testing::TempDir() + "endless.wav";
    unlink(endless.c_str());
    ASSERT_EQ(symlink("/dev/zero", endless.c_str()), 0);
    const std::string noSamples = WriteTone("header_only.wav", 0.0);
    for (const std::string& path :
         {::testing::TempDir() + "no_such.wav", broken, fifo, endless, noSamples}) {
        // The old loop is started again for every path, so each failure has a sound of its own to
        // stop.
        ASSERT_TRUE(PlaySound(tone, SoundMode::AsyncLoop));
        EXPECT_FALSE(PlaySound(path, SoundMode::Sync)) << path;
        EXPECT_FALSE(CurrentSound().playing) << path;
    }
}

TEST_F(SoundTest, ExitWhileASoundLoopsClosesTheDeviceFirst) {
    std::string tone = WriteTone("exit.wav", 0.05);
    // The statement runs in a child process, where std::exit performs the normal clean-up while
    // the loop is still sounding. A crash or another exit code there fails the test without taking
    // the test program down.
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
    // Any open device is closed, so the next PlaySound has to open one under the new driver name.
    platform::ShutdownSound();
    std::string tone = WriteTone("silent.wav", 5.0);
    auto start = Clock::now();
    EXPECT_FALSE(PlaySound(tone, SoundMode::Sync));
    EXPECT_FALSE(PlaySound(tone, SoundMode::AsyncLoop));
    platform::StopSound();
    // The limit of four seconds lies below the tone's five, so a call that waited for the tone
    // would be caught.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4))
        << "a five-second sync sound did not block";
    EXPECT_FALSE(CurrentSound().deviceOpen);
}

TEST(WaveCheckTest, EveryStagedSoundHoldsSamplesAndAHugeDeclaredChunkNone) {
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
    // Without this an empty folder would pass with nothing checked.
    EXPECT_GT(sounds, 0);
    // A data chunk that claims a gigabyte in a 56-byte file is refused unread.
    const char header[] =
        "RIFF\x30\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0"
        "\x44\xac\0\0\x02\0\x10\0data\x0c\0RIF";
    // The buffer is longer than the header copied into it, and the rest stays zero. The claimed
    // chunk size therefore runs far beyond the bytes given to WaveFrames.
    std::vector<uint8_t> liar(56, 0);
    std::memcpy(liar.data(), header, sizeof header);
    EXPECT_EQ(platform::WaveFrames(liar.data(), liar.size()), 0u);
}

TEST(SoundRecorderTest, RecordsRequestsInsteadOfPlaying) {
    platform::SoundRecorder recorder;
    platform::ScopedSoundPlayer scoped(&recorder);
    EXPECT_TRUE(PlaySound("Data/Die.wav", SoundMode::Sync));
    platform::StopSound();
    // Only the play request becomes an entry; the stop is counted apart in stops.
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].path, "Data/Die.wav");
    EXPECT_EQ(recorder.entries[0].mode, SoundMode::Sync);
    EXPECT_EQ(recorder.stops, 1);
}

}  // namespace
