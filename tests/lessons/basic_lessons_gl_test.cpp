// Lessons 01 to 05 drawn in a real context: colours where the vertices land,
// the play/stop rule, and the fresh state every switch gives a lesson.
#include <GL/gl.h>

#include "host/host.h"
#include "host/shared_state.h"
#include "lessons/lesson04.h"
#include "lessons/lesson05.h"
#include "lessons/lessons.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::GlHostTest;
using Rgb = std::array<uint8_t, 3>;

// Returns the translation as a callable instead of applying it, so PixelAtObject can use it to
// find where an object point lands on the screen. The numbers are captured by value and outlive
// the call. They must match the translation the lesson itself draws with, or the sample misses the
// shape.
auto Place(float x, float y, float z) {
    return [=] { glTranslatef(x, y, z); };
}

// A point a little inside a shape, so edge rasterisation does not matter.
constexpr double kInset = 0.8;

TEST_F(GlHostTest, Lesson01ClearsToBlack) {
    ASSERT_TRUE(StartLesson("01"));
    DrawOnly();
    EXPECT_EQ(PixelAt(400, 300), (Rgb{0, 0, 0}));
    EXPECT_STREQ(host::currentLessonId, "01");
}

TEST_F(GlHostTest, Lesson02DrawsWhiteShapesEvenAfterColouredLessons) {
    // The current colour is part of the GL state and outlasts the drawing that set it, so lesson
    // 02 comes out white here only if it does not rely on the colour it finds.
    for (const char* before : {"03", "04"}) {
        ASSERT_TRUE(StartLesson(before));
        DrawOnly();
        // The switch accepts a whole title and takes the id from its start; other tests pass the
        // bare id.
        host::SwitchLesson("02. Triangle and Square");
        ASSERT_STREQ(host::currentLessonId, "02") << "switch from " << before;
        DrawOnly();
        EXPECT_EQ(PixelAtObject(Place(-1.5f, 0, -6), 0, 0, 0), (Rgb{255, 255, 255}))
            << "triangle centre, entered from " << before;
        EXPECT_EQ(PixelAtObject(Place(1.5f, 0, -6), 0, 0, 0), (Rgb{255, 255, 255}))
            << "square centre, entered from " << before;
        // Closes the window so that the next round starts its lesson from nothing.
        host::CloseMainWindow();
    }
}

TEST_F(GlHostTest, Lesson03ColoursTheTriangleCornersAndTheSquare) {
    ASSERT_TRUE(StartLesson("03"));
    DrawOnly();
    auto triangle = Place(-1.5f, 0, -6);
    // Near each corner its own colour dominates.
    Rgb top = PixelAtObject(triangle, 0, 1 - 0.1, 0);
    Rgb left = PixelAtObject(triangle, -kInset, -0.95, 0);
    Rgb right = PixelAtObject(triangle, kInset, -0.95, 0);
    EXPECT_GT(top[0], 200) << "red apex";
    EXPECT_LT(top[1], 60);
    EXPECT_GT(left[1], 150) << "green lower left";
    EXPECT_GT(right[2], 150) << "blue lower right";
    // Half of 255 is 127.5, which may land on 127 or 128, so this colour is compared with a
    // tolerance.
    EXPECT_TRUE(ColourNear(PixelAtObject(Place(1.5f, 0, -6), 0, 0, 0), {127, 127, 255}))
        << "blue square";
}

TEST_F(GlHostTest, Lessons04And05TurnOnlyWhilePlaying) {
    ASSERT_TRUE(StartLesson("04"));
    float before = lesson04::state.triangleAngle;
    DrawOnly();
    // In these lessons the draw itself advances the angles, so one DrawOnly is exactly one turn of
    // 0.2.
    EXPECT_FLOAT_EQ(lesson04::state.triangleAngle, before + 0.2f);
    // Writing the flag directly shows that the draw reads it; the lesson 05 part goes through
    // SetAnimationRunning instead.
    host::animationRunning = 0;
    before = lesson04::state.squareAngle;
    DrawOnly();
    DrawOnly();
    EXPECT_FLOAT_EQ(lesson04::state.squareAngle, before) << "paused: no turn";

    host::SwitchLesson("05");
    EXPECT_EQ(host::animationRunning, 1) << "the switch starts the timer again: playing";
    host::SetAnimationRunning(false);
    // Both angles are taken once and used for the paused and the playing draw. If the paused draw
    // had turned anything, the later check for a single step of 0.2 would fail too.
    float pyramid = lesson05::state.pyramidAngle, cube = lesson05::state.cubeAngle;
    DrawOnly();
    EXPECT_FLOAT_EQ(lesson05::state.pyramidAngle, pyramid) << "paused: no turn";
    host::SetAnimationRunning(true);
    DrawOnly();
    EXPECT_FLOAT_EQ(lesson05::state.pyramidAngle, pyramid + 0.2f);
    EXPECT_FLOAT_EQ(lesson05::state.cubeAngle, cube - 0.15f);
}

TEST_F(GlHostTest, Lesson05DrawsARedApexAndARedCubeFront) {
    // Lesson state is global and keeps the angles earlier tests left, so it is put back to its
    // start values before the faces are sampled.
    lesson05::state = {};
    ASSERT_TRUE(StartLesson("05"));
    host::animationRunning = 0;  // keep the start angles: front faces toward the viewer
    DrawOnly();
    Rgb cubeFront = PixelAtObject(Place(1.5f, 0, -7), 0, 0, 1);
    EXPECT_EQ(cubeFront, (Rgb{255, 0, 0})) << "front face of the cube";
    Rgb apex = PixelAtObject(Place(-1.5f, 0, -6), 0, 0.9, 0.05);
    EXPECT_GT(apex[0], 200) << "apex is red";
}

TEST_F(GlHostTest, SwitchingTurnsOffWhatTheOldLessonEnabled) {
    ASSERT_TRUE(StartLesson("04"));
    // The test turns these on itself, so the check does not depend on which of them lesson 04
    // happens to use.
    for (GLenum cap : {GL_LIGHTING, GL_BLEND, GL_TEXTURE_2D, GL_CULL_FACE}) glEnable(cap);
    host::SwitchLesson("01");
    ASSERT_STREQ(host::currentLessonId, "01");
    for (GLenum cap : {GL_LIGHTING, GL_BLEND, GL_TEXTURE_2D, GL_CULL_FACE})
        EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "lesson 01 enables its own depth test";
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(GlHostTest, TimerMessageTicksAndDrawsWithoutSwapping) {
    ASSERT_TRUE(StartLesson("05"));
    // Counted after the start, so swaps made while starting do not matter.
    uint64_t swaps = host::mainWindow->SwapCount();
    float angle = lesson05::state.pyramidAngle;
    // The clock moves only by hand, and 15 ms makes one timer tick due. A second draw would show
    // as 0.4 instead of 0.2.
    clock.Advance(15);
    PumpMessages();
    EXPECT_FLOAT_EQ(lesson05::state.pyramidAngle, angle + 0.2f) << "the timer drew once";
    EXPECT_EQ(host::mainWindow->SwapCount(), swaps) << "no swap from a timer";
}

}  // namespace
