// The particle fountain and the grid game drawn in a real context.
#include <GL/gl.h>

#include "host/host.h"
#include "host/shared_state.h"
#include "lessons/lesson19.h"
#include "lessons/lesson21.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::FrameGrab;
using testing_support::GlHostTest;
using testing_support::NotBlack;

// Runs the fountain and the grid game in a GL context, draws frames on demand and checks either
// the pixels read back or the lesson's state. Both lessons keep their state in globals, which the
// tests read and change directly between draws. The grid tests share a fixture that resets that
// state before the lesson starts and stops the animation, so the game moves on only when a test
// draws, ticks or makes an idle pass. Sound checks go through a recorder that a test installs for
// its own scope.
TEST_F(GlHostTest, Lesson19FountainGlowsFadesAndRestarts) {
    ASSERT_TRUE(StartLesson("19"));
    host::animationRunning = 0;  // draws alone drive it
    for (int i = 0; i < 40; ++i) DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    FrameGrab::Box glow = frame.Find([](FrameGrab::Rgb c) { return c[0] > 200 && c[1] > 200; });
    ASSERT_GT(glow.count, 30) << "bright where the jets leave the origin";
    // Projects the origin with the lesson's own zoom applied, giving the pixel where the jets
    // should begin.
    auto origin = Project([] { glTranslatef(0, 0, lesson19::state.zoom); }, 0, 0, 0);
    EXPECT_LE(glow.minX, origin[0]);
    EXPECT_GE(glow.maxX, origin[0]);
    EXPECT_GE(glow.maxY, origin[1] - 2) << "the fountain starts at the origin";

    // One particle through its life: it fades, then starts again at the origin.
    const lesson19::Particle& p = lesson19::state.particles[7];
    // p refers to the live particle, so p.life changes with each draw while this copy keeps the
    // previous value. A rise can then only mean a restart; the 400 draws bound the wait.
    float life = p.life;
    bool restarted = false;
    for (int i = 0; i < 400 && !restarted; ++i) {
        DrawOnly();
        if (p.life > life) {
            restarted = true;
            EXPECT_FLOAT_EQ(p.life, 1.0f);
        } else {
            EXPECT_LT(p.life, life) << "fading";
        }
        life = p.life;
    }
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(GlHostTest, Lesson19InitRestoresThePullButKeepsTheSettings) {
    ASSERT_TRUE(StartLesson("19"));
    lesson19::state.slowdown = 3.0f;
    for (lesson19::Particle& p : lesson19::state.particles) p.yg = 1.2f;
    // Leaving and coming back runs the lesson's start again on the same global state, after both a
    // setting and the pull were changed.
    host::SwitchLesson("01");
    host::SwitchLesson("19");
    ASSERT_STREQ(host::currentLessonId, "19");
    EXPECT_FLOAT_EQ(lesson19::state.particles[500].yg, -0.8f);
    EXPECT_FLOAT_EQ(lesson19::state.slowdown, 3.0f);
}

// The state is cleared after the base set-up but before StartLesson, so that what starting the
// lesson sets up is kept.
class GridGameGlTest : public GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        lesson21::state = {};
        ASSERT_TRUE(StartLesson("21"));
        host::animationRunning = 0;
    }
    // Top-left pixel coordinates, as the lesson draws.
    FrameGrab::Rgb Pixel(const FrameGrab& f, int x, int y) const {
        // FrameGrab counts rows from the bottom, so y is flipped: in a frame 480 high, y = 70 is
        // row 409.
        return f.At(x, f.height - 1 - y);
    }
    // The brightest pixel of a short vertical run, so line rasterisation does not matter.
    FrameGrab::Rgb OnLine(const FrameGrab& f, int x, int y) const {
        FrameGrab::Rgb best{0, 0, 0};
        // Looks at five rows, y - 2 to y + 2, and compares the sums of the channels; black comes
        // back if none of them is lit.
        for (int dy = -2; dy <= 2; ++dy) {
            FrameGrab::Rgb c = Pixel(f, x, y + dy);
            if (c[0] + c[1] + c[2] > best[0] + best[1] + best[2]) best = c;
        }
        return best;
    }
    platform::SoundRecorder sounds;
};

TEST_F(GridGameGlTest, DrawsTheTitleTheStatusAndTheGrid) {
    DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    int top = frame.height - 1;
    auto pink = [](FrameGrab::Rgb c) {
        return c[0] > 200 && c[1] > 90 && c[1] < 170 && c[2] > 200;
    };
    // Find takes rows from the bottom, so top - 60 to top - 20 covers y = 20 to 60 as the lesson
    // draws. The colour test allows a margin around (255, 128, 255).
    FrameGrab::Box title = frame.Find(pink, 200, top - 60, 480, top - 20);
    EXPECT_GT(title.count, 200) << "GRID CRAZY in (1, 0.5, 1)";
    auto yellow = [](FrameGrab::Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] < 80; };
    EXPECT_GT(frame.Find(yellow, 15, top - 60, 160, top - 18).count, 60) << "Level and Stage";
    auto green = [](FrameGrab::Rgb c) { return c[1] > 150 && c[0] < 80 && c[2] < 80; };
    FrameGrab::Box lives = frame.Find(green, 470, top - 55, 700, top - 25);
    EXPECT_GT(lives.maxX - lives.minX, 120) << "four life markers from x = 490";
    EXPECT_TRUE(ColourNear(OnLine(frame, 50, 70), {0, 128, 255}, 3)) << "untraced segment";
    EXPECT_TRUE(ColourNear(OnLine(frame, 620, 300), {0, 128, 255}, 3)) << "right edge of the grid";
    EXPECT_FALSE(NotBlack(Pixel(frame, 50, 90))) << "an open box is empty";
}

TEST_F(GridGameGlTest, TracedSegmentsTurnWhiteAndClosedBoxesShowThePicture) {
    // The first index is the column, the second the row: these are the top, bottom, left and right
    // sides of box (0, 0). All four are needed before its picture piece shows.
    lesson21::state.h[0][0] = lesson21::state.h[0][1] = true;
    lesson21::state.v[0][0] = lesson21::state.v[1][0] = true;
    DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    EXPECT_TRUE(ColourNear(OnLine(frame, 50, 70), {255, 255, 255}, 3)) << "traced";
    EXPECT_TRUE(ColourNear(OnLine(frame, 110, 70), {0, 128, 255}, 3)) << "the next one is not";
    EXPECT_TRUE(NotBlack(Pixel(frame, 50, 90))) << "the picture piece in box (0, 0)";
    EXPECT_FALSE(lesson21::state.complete);

    for (auto& column : lesson21::state.h)
        for (bool& s : column) s = true;
    for (auto& column : lesson21::state.v)
        for (bool& s : column) s = true;
    // The arrays are only filled in above; complete is expected to turn true after this draw.
    DrawOnly();
    EXPECT_TRUE(lesson21::state.complete) << "all 220 segments traced";
}

TEST_F(GridGameGlTest, GameOverFlashesUntilSpaceStartsAgain) {
    lesson21::state.gameOver = true;
    lesson21::state.lives = 0;
    DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    int top = frame.height - 1;
    EXPECT_GT(frame.Find(NotBlack, 450, top - 60, 640, top - 15).count, 100)
        << "GAME OVER, PRESS SPACE";

    platform::ScopedSoundPlayer scoped(&sounds);
    // The key has to be down during the idle pass, as that is when keys are acted on, and is
    // released afterwards so that it does not stay held.
    KeyDown(platform::vk::Space);
    IdlePass();  // keys act, and one tick runs because play is stopped
    KeyUp(platform::vk::Space);
    EXPECT_FALSE(lesson21::state.gameOver);
    EXPECT_EQ(lesson21::state.stage, 1);
    EXPECT_EQ(lesson21::state.lives, 5);
}

TEST_F(GridGameGlTest, LeavingTheLessonStopsAFreezeSound) {
    platform::ScopedSoundPlayer scoped(&sounds);
    lesson21::state.gameOver = true;
    lesson21::state.hourglass = {1, 0, 0, 0, 0};  // shown where the player stands
    // One tick takes the hourglass from state 1 to 2 and starts the looping sound, which the two
    // assertions confirm before the lesson is left.
    lesson21::Tick(15);
    ASSERT_EQ(lesson21::state.hourglass.state, 2);
    ASSERT_EQ(sounds.entries.back().mode, platform::SoundMode::AsyncLoop);
    // Stops may already have been recorded, so only an increase after the switch counts.
    int stops = sounds.stops;
    host::SwitchLesson("01");
    EXPECT_GT(sounds.stops, stops) << "the looping freeze sound must not follow into lesson 01";
}

}  // namespace
