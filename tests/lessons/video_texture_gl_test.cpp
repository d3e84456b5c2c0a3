// Lesson 35 in a real context: the video on the background and the shape,
// its timing on the lesson timer, its keys, what it keeps and releases when
// left and re-entered, and the videos it refuses.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/lesson35.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"
#include "tests/support/scratch_data.h"
#include "tests/support/video_clips.h"
#include "tools/assetgen/writers.h"

namespace {

using testing_support::GlHostTest;
using testing_support::ScratchData;
using Rgb = std::array<uint8_t, 3>;
using lesson35::state;

// The lesson's state as at program start, but for its video and GL objects.
void ResetLessonState() {
    // The state outlives each start of the lesson, so what one test leaves would show in the next.
    // The frame and its time are set together because the lesson keeps both when it is re-entered.
    // The angle is left out: starting the lesson sets it to 0.
    state.currentFrame = state.nextTime = 0;
    state.effect = 0;
    state.showBackground = state.sphereMapping = 1;
}

// Reads level 0 back from GL, so the lesson's context must be current. The texture stays bound
// afterwards. Pack alignment 1 keeps the rows tight at three bytes a texel, which is what the
// buffer size and Texel's index count on.
std::vector<uint8_t> TextureImage() {
    std::vector<uint8_t> texels(size_t(lesson35::kFrameSide) * lesson35::kFrameSide * 3);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Takes s and t from 0 up to but not including 1, since 1 would index past the row or the image.
// The position is cut down to a whole texel, without filtering, so comparisons with drawn pixels
// need some tolerance. Row 0 is t = 0.
Rgb Texel(const std::vector<uint8_t>& texels, float s, float t) {
    const int x = int(s * lesson35::kFrameSide), y = int(t * lesson35::kFrameSide);
    const uint8_t* p = &texels[(size_t(y) * lesson35::kFrameSide + x) * 3];
    return {p[0], p[1], p[2]};
}

// Where the shape's centre is drawn.
void ShapePlace() {
    // Uses the angle as it stands at the call, so it matches a picture only if no tick came
    // between the drawing and the call. At angle 0 the centre lies at z = -10 + 2 = -8.
    glTranslatef(0, 0, -10);
    glRotatef(state.angle * 2.3f, 1, 0, 0);
    glRotatef(state.angle * 1.8f, 0, 1, 0);
    glTranslatef(0, 0, 2);
}
// Adds no transform, for background points that are given directly at z = -20.
void Nothing() {}

// Runs from 0 to 765. The bytes are added as ints, so the sum does not wrap at 255.
int Brightness(Rgb c) {
    return c[0] + c[1] + c[2];
}

class VideoLessonTest : public GlHostTest {
  protected:
    // Textured pixels within 60 of where the shape's centre lands (on a black
    // background, that is the shape).
    int ShapeCoverage() {
        // The box follows the centre as the shape turns. It is about 120 pixels on a side, some
        // 14400 in all, so the 1500 that the tests ask for is roughly a tenth of it. Turn the
        // background off and draw first, or the video's own pixels are counted too.
        auto [x, y] = Project(ShapePlace, 0, 0, 0);
        const testing_support::FrameGrab frame = testing_support::FrameGrab::Read();
        return frame.Find([](Rgb c) { return Brightness(c) > 60; }, x - 60, y - 60, x + 60, y + 60)
            .count;
    }
};

TEST_F(VideoLessonTest, Lesson35ShowsTheVideoOnTheBackgroundAndTheShape) {
    ResetLessonState();
    // A value other than 0, so that the check after the start proves the angle was reset.
    state.angle = 50;
    ASSERT_TRUE(StartLesson("35"));
    EXPECT_EQ(state.angle, 0) << "init turns the shape back";
    EXPECT_EQ(state.videoWidth, 320);
    EXPECT_EQ(state.videoHeight, 240);
    // 90 frames of 66 ms make a loop of 5940 ms, the figures the timing tests below build on.
    EXPECT_EQ(state.lastFrame, 90);
    EXPECT_EQ(state.msPerFrame, 66);
    DrawOnly();
    const std::vector<uint8_t> texels = TextureImage();
    // Near the top-left corner of the background: s = 1/22, t = 15.3/16.6.
    Rgb corner = PixelAtObject(Nothing, -10, 7, -20);
    // The fractions take the background as 22 wide and 16.6 high about the centre: (-10 + 11) / 22
    // and (7 + 8.3) / 16.6. This only shows that screen and texture agree. A video stored upside
    // down would pass here, and the two sky colours below catch that.
    EXPECT_TRUE(ColourNear(corner, Texel(texels, 1.0f / 22, 15.3f / 16.6f), 16))
        << "the background shows the video's top-left";
    EXPECT_GT(corner[2], corner[0]) << "blue sky at the top of the clip";
    Rgb bottom = PixelAtObject(Nothing, 0, -7.5, -20);
    EXPECT_GT(bottom[0], bottom[2]) << "orange sky at the bottom: the picture is upright";

    // The key goes down before the commands are processed, because that call reads the key flags,
    // and is released after it.
    KeyDown('B');
    host::ProcessFrameCommands();
    KeyUp('B');
    EXPECT_EQ(state.showBackground, 0);
    DrawOnly();
    EXPECT_TRUE(ColourNear(PixelAtObject(Nothing, -10, 7, -20), Rgb{0, 0, 0}))
        << "without the background, the clear colour";
    EXPECT_GT(ShapeCoverage(), 1500) << "the textured cube";
}

TEST_F(VideoLessonTest, Lesson35TextureChangesWhilePlayingAndHoldsWhilePaused) {
    ResetLessonState();
    ASSERT_TRUE(StartLesson("35"));
    DrawOnly();
    const std::vector<uint8_t> first = TextureImage();
    for (int i = 0; i < 9; ++i) host::TickCurrentLesson();  // 135 ms: two frames on
    // Two frames take 2 * 66 = 132 ms, which the ninth tick passes at 135. Eight ticks, 120 ms,
    // would still show frame 1.
    EXPECT_EQ(state.currentFrame, 2);
    DrawOnly();
    const std::vector<uint8_t> playing = TextureImage();
    EXPECT_NE(first, playing) << "a new video frame in the texture";

    host::SetAnimationRunning(false);
    const float angle = state.angle;
    // Time passes through the clock, the message pump and the idle pass, not through direct ticks,
    // so the host itself has to hold the lesson back. The 300 ms would otherwise move the video on
    // by four frames or more.
    for (int i = 0; i < 20; ++i) {
        clock.Advance(15);
        PumpMessages();
        IdlePass();
    }
    EXPECT_EQ(state.currentFrame, 2) << "no ticks while paused";
    EXPECT_EQ(state.angle, angle);
    EXPECT_EQ(TextureImage(), playing) << "the picture holds";
    host::SetAnimationRunning(true);
}

// At 66 ms a frame and 15 ms a tick, the frame changes every 4 or 5 ticks
// and wraps to 0 on the tick that reaches the end.
TEST_F(VideoLessonTest, Lesson35StepsFramesOnTheTimerAndLoops) {
    ResetLessonState();
    ASSERT_TRUE(StartLesson("35"));
    int lastChange = 0, previous = 0;
    bool wrapped = false;
    // The limit of 420 ticks, 6300 ms, lies past the 5940 ms loop, so a video that never wraps
    // ends the loop and fails the check after it.
    for (int tick = 1; tick <= 420 && !wrapped; ++tick) {
        host::TickCurrentLesson();
        if (state.currentFrame == previous) continue;
        if (state.currentFrame == 0) {
            EXPECT_EQ(previous, 89) << "the last frame is shown before the wrap";
            EXPECT_EQ(state.nextTime, 0);
            // Division rounded up: 90 * 66 = 5940 ms, and 5940 / 15 is exactly 396 ticks.
            EXPECT_EQ(tick, (90 * 66 + 14) / 15) << "the first tick whose time reaches frame 90";
            wrapped = true;
        } else {
            EXPECT_EQ(state.currentFrame, previous + 1);
            // Frame 1 comes at tick 5 (75 ms), frame 2 at tick 9 (135 ms) and frame 3 at tick 14
            // (210 ms), hence gaps of 4 or 5. The step away from frame 0 is let through at any
            // distance.
            EXPECT_TRUE(tick - lastChange == 4 || tick - lastChange == 5 || previous == 0)
                << "frame " << state.currentFrame << " after " << tick - lastChange << " ticks";
        }
        previous = state.currentFrame;
        lastChange = tick;
    }
    EXPECT_TRUE(wrapped);
    // 396 ticks of 0.25 degrees make 99, so the wrap of the video leaves the angle alone. The
    // tolerance covers the rounding of many small float additions.
    EXPECT_NEAR(state.angle, 396 * 15 / 60.0f, 0.01f) << "the shape turns a quarter degree a tick";
}

TEST_F(VideoLessonTest, Lesson35KeysToggleBackgroundAndReflectionAndStepTheShape) {
    ResetLessonState();
    ASSERT_TRUE(StartLesson("35"));
    DrawOnly();
    // No tick runs between this picture and the later one, so the video frame and the angle are
    // the same in both. That is why the background can be compared for equality and a changed
    // picture put down to the reflection.
    const Rgb background = PixelAtObject(Nothing, 9, -6, -20);
    const std::vector<uint8_t> mapped = testing_support::FrameGrab::Read().pixels;

    auto press = [this](int key) {
        KeyDown(key);
        host::ProcessFrameCommands();
        KeyUp(key);
    };
    // E goes down first, yet B acts, so the order of the table decides and not the order of
    // pressing. E's flag is cleared although E did nothing, so it does not act on the next pass
    // either.
    KeyDown('E');
    KeyDown('B');  // both down: B comes first in the table and acts alone
    host::ProcessFrameCommands();
    EXPECT_EQ(state.showBackground, 0);
    EXPECT_EQ(state.sphereMapping, 1);
    EXPECT_FALSE(host::keyState['E']) << "every flag cleared";
    KeyUp('E');
    KeyUp('B');

    press('B');
    press('E');
    EXPECT_EQ(state.showBackground, 1);
    EXPECT_EQ(state.sphereMapping, 0);
    DrawOnly();
    EXPECT_EQ(PixelAtObject(Nothing, 9, -6, -20), background)
        << "the background is never sphere-mapped";
    EXPECT_NE(testing_support::FrameGrab::Read().pixels, mapped)
        << "the cube's own texture coordinates differ from the reflection";

    // ShapeCoverage needs the black background. The angle is written by hand and no tick follows,
    // so it holds for all three shapes.
    state.showBackground = 0;
    state.angle = 30;  // the cylinder seen from the side, not down its tube
    for (int expected : {1, 2, 0}) {
        press(platform::vk::Space);
        DrawOnly();
        EXPECT_EQ(state.effect, expected) << "cube, sphere, cylinder, and round again";
        EXPECT_GT(ShapeCoverage(), 1500) << "the shape " << expected << ", textured";
    }
}

TEST_F(VideoLessonTest, Lesson35KeepsItsPlaceAndReleasesEverythingWhenLeft) {
    ResetLessonState();
    ASSERT_TRUE(StartLesson("35"));
    // 200 ticks are 3000 ms, which is frame 45 (45 * 66 = 2970). The check below makes sure the
    // position kept is far from the 0 of a fresh start.
    for (int i = 0; i < 200; ++i) host::TickCurrentLesson();
    const int frame = state.currentFrame, time = state.nextTime;
    ASSERT_GT(frame, 10);
    // Both values differ from those of ResetLessonState, so finding them again later proves they
    // were kept.
    state.effect = 2;
    state.sphereMapping = 0;
    // The name is copied now, to ask GL about this very texture after the lesson has let go of it.
    const GLuint texture = state.texture;
    ASSERT_TRUE(glIsTexture(texture));

    // The lesson is ended before the window is closed: glIsTexture needs a current context to tell
    // that the texture was deleted.
    host::KillCurrentLesson();
    EXPECT_FALSE(state.video.IsOpen());
    EXPECT_EQ(state.quadric, nullptr);
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_TRUE(state.framePixels.empty());
    host::CloseMainWindow();

    // ResetLessonState is left out here on purpose, as it would wipe the very values checked
    // below. Of these only the angle starts again at 0.
    ASSERT_TRUE(StartLesson("35"));
    EXPECT_EQ(state.currentFrame, frame) << "the video goes on where it stopped";
    EXPECT_EQ(state.nextTime, time);
    EXPECT_EQ(state.effect, 2);
    EXPECT_EQ(state.sphereMapping, 0);
    EXPECT_EQ(state.angle, 0);

    // Ctrl+Enter twice: a new context each time, one decoder and one texture in it.
    for (int i = 0; i < 2; ++i) {
        // Ctrl with Return is the host's full-screen combination. The flags are set anew on each
        // turn because processing a command clears the key flags.
        host::ctrlHeld = 1;
        host::keyState[platform::vk::Return] = 1;
        host::ProcessFrameCommands();
        // Stops the test if no window came back, since the GL calls below need its context.
        ASSERT_NE(host::mainWindow, nullptr);
        EXPECT_TRUE(state.video.IsOpen());
        EXPECT_TRUE(glIsTexture(state.texture));
        EXPECT_NE(state.quadric, nullptr);
    }
    state.showBackground = 0;
    state.angle = 30;
    DrawOnly();
    EXPECT_GT(ShapeCoverage(), 1500) << "the cylinder, textured";
}

TEST_F(VideoLessonTest, Lesson35StartsWithoutAVideoItCannotPlay) {
    const std::string stageClip = testing_support::StageDirectory() + "/Data/face2.avi";
    const std::vector<uint8_t> clip = testing_support::ReadBytes(stageClip);
    ASSERT_FALSE(clip.empty());
    std::vector<uint8_t> noFrames = clip, unknownCodec = clip, junkFrames = clip;
    ASSERT_TRUE(testing_support::PatchStreamHeader(noFrames, testing_support::kStrhLength, 0));
    // The new tag is also four bytes long, so sizes and offsets in the file still hold and only
    // the codec is unknown.
    for (long at = testing_support::FindTag(unknownCodec, "MJPG"); at >= 0;
         at = testing_support::FindTag(unknownCodec, "MJPG", size_t(at) + 4))
        std::copy_n("QQ9Z", 4, unknownCodec.begin() + at);
    // Every frame chunk keeps its size but holds no picture.
    const long movi = testing_support::FindTag(junkFrames, "movi");
    // Starts at the movie data. The test against the file size keeps the size field that follows
    // the tag inside the buffer. Each search resumes at contents already overwritten, so picture
    // bytes are not mistaken for a tag.
    for (long at = testing_support::FindTag(junkFrames, "00dc", size_t(movi));
         at >= 0 && size_t(at) + 8 < junkFrames.size();
         at = testing_support::FindTag(junkFrames, "00dc", size_t(at) + 8)) {
        // The size is stored lowest byte first: 34 12 00 00 in hex is 0x1234, or 4660 bytes. The
        // top byte is made unsigned before the shift, since 0x80 or more shifted by 24 would not
        // fit an int.
        const uint32_t size = junkFrames[at + 4] | junkFrames[at + 5] << 8 |
                              junkFrames[at + 6] << 16 | uint32_t(junkFrames[at + 7]) << 24;
        for (size_t i = size_t(at) + 8; i < size_t(at) + 8 + size && i < junkFrames.size(); ++i)
            junkFrames[i] = 0x5A;
    }
    assetgen::Picture picture(8, 8);
    // One bad file and the message it must give. Files refused as a whole, or with no frames, name
    // the stream. Those whose stream opens but whose pictures cannot be decoded name the frame.
    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"missing", false, {}, "Failed To Open The AVI Stream"},
        {"a bitmap", true, assetgen::EncodeBmp24(picture), "Failed To Open The AVI Stream"},
        {"cut inside its header",
         true,
         {clip.begin(), clip.begin() + 200},
         "Failed To Open The AVI Stream"},
        {"zero frames", true, noFrames, "Failed To Open The AVI Stream"},
        {"a codec nothing decodes", true, unknownCodec, "Failed To Open The AVI Frame"},
        {"frames that do not decode", true, junkFrames, "Failed To Open The AVI Frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchData scratch("lesson35_bad");
        if (c.present) {
            ASSERT_TRUE(testing_support::WriteBytes(scratch.Path("Data/face2.avi"), c.bytes));
        }
        // The lesson looks for Data/face2.avi under the current directory, so this move decides
        // which file it gets.
        platform::ChangeDirectory(scratch.Root());
        // Emptied before the start, so the count of one below belongs to this case alone.
        messages.entries.clear();
        ResetLessonState();
        ASSERT_TRUE(StartLesson("35")) << "the lesson starts without its video";
        ASSERT_EQ(messages.entries.size(), 1u) << "the one open failure, nothing more";
        EXPECT_EQ(messages.entries[0].text, c.message);
        EXPECT_EQ(messages.entries[0].caption, "Error");
        EXPECT_EQ(messages.entries[0].icon, platform::MessageIcon::Warning);
        EXPECT_FALSE(state.video.IsOpen());
        // It draws and turns on, with the texture left as it was made.
        const std::vector<uint8_t> blank = TextureImage();
        const float angle = state.angle;
        // Draws after every tick, so a frame that wrongly got through would have reached the
        // texture by the comparison below.
        for (int i = 0; i < 10; ++i) {
            host::TickCurrentLesson();
            DrawOnly();
        }
        EXPECT_GT(state.angle, angle);
        EXPECT_EQ(state.currentFrame, 0);
        EXPECT_EQ(TextureImage(), blank) << "no frame ever reaches the texture";
        // The two points lie in the same row, one in a dark square and one in a light one.
        const Rgb square = Texel(blank, 0.05f, 0.05f), next = Texel(blank, 0.17f, 0.05f);
        EXPECT_GT(Brightness(next) - Brightness(square), 100) << "a chequerboard stands in";
        EXPECT_TRUE(
            ColourNear(PixelAtObject(Nothing, -10, 7, -20), Texel(blank, 1.0f / 22, 0.92f), 16))
            << "the stand-in picture on the background";
        host::KillCurrentLesson();
        host::CloseMainWindow();
    }
    // Back to the good clip, which shows that earlier failures do not keep the lesson from opening
    // a video.
    platform::ChangeDirectory(testing_support::StageDirectory());
    ASSERT_TRUE(StartLesson("35"));
    EXPECT_TRUE(state.video.IsOpen()) << "and the video plays once the file is good";
}

// A file cut off in the middle plays the frames it holds and loops over them;
// a position past the end of a shorter file wraps before it is asked for.
TEST_F(VideoLessonTest, Lesson35LoopsOverWhatACutOffFileHolds) {
    ScratchData scratch("lesson35_cut");
    ASSERT_TRUE(testing_support::WriteTestClip(scratch.Path("whole.avi"), 12, 10));
    std::vector<uint8_t> bytes = testing_support::ReadBytes(scratch.Path("whole.avi"));
    const long movi = testing_support::FindTag(bytes, "movi");
    // Keeps the headers and half of what follows the tag: with movi at 300 in a file of 1300
    // bytes, 300 + 500 = 800 remain. The header still promises 12 frames, so the lesson learns the
    // real count only by playing.
    bytes.resize(size_t(movi) + (bytes.size() - size_t(movi)) / 2);
    ASSERT_TRUE(testing_support::WriteBytes(scratch.Path("Data/face2.avi"), bytes));
    platform::ChangeDirectory(scratch.Root());
    ResetLessonState();
    state.currentFrame = 80;  // from the longer clip
    state.nextTime = 80 * 66;
    ASSERT_TRUE(StartLesson("35"));
    EXPECT_EQ(state.currentFrame, 0);
    EXPECT_EQ(state.nextTime, 0);
    EXPECT_EQ(state.msPerFrame, 100);
    int highest = 0;
    // 3000 ms is more than two rounds of even the full 12 frames of 100 ms, so the end is reached
    // and passed. The check comes after the draw, so it also covers the turn on which the count
    // shrinks.
    for (int i = 0; i < 200; ++i) {
        host::TickCurrentLesson();
        DrawOnly();
        ASSERT_LT(state.currentFrame, state.lastFrame);
        highest = std::max(highest, int(state.currentFrame));
    }
    EXPECT_LT(state.lastFrame, 12) << "the count shrank to the frames there are";
    EXPECT_EQ(highest, state.lastFrame - 1);
    // The current directory belongs to the whole process, so it is put back before the next test.
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// Frames of a hundredth of a millisecond take one millisecond each.
TEST_F(VideoLessonTest, Lesson35PlaysFramesShorterThanAMillisecond) {
    ScratchData scratch("lesson35_fast");
    ASSERT_TRUE(testing_support::WriteTestClip(scratch.Path("clip.avi"), 12, 10));
    std::vector<uint8_t> bytes = testing_support::ReadBytes(scratch.Path("clip.avi"));
    // 1000 / 100000 is 0 in whole milliseconds, and a frame time of 0 could not be used as a
    // divisor, hence the least value of 1.
    ASSERT_TRUE(testing_support::PatchStreamHeader(bytes, testing_support::kStrhRate, 100000));
    ASSERT_TRUE(testing_support::WriteBytes(scratch.Path("Data/face2.avi"), bytes));
    platform::ChangeDirectory(scratch.Root());
    ResetLessonState();
    ASSERT_TRUE(StartLesson("35"));
    EXPECT_EQ(state.msPerFrame, 1);
    host::TickCurrentLesson();
    EXPECT_EQ(state.currentFrame, 0) << "15 ms is past the 12 frames: wrapped";
    DrawOnly();
    platform::ChangeDirectory(testing_support::StageDirectory());
}

}  // namespace
