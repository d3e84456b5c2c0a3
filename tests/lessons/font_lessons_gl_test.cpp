// The font lessons drawn in a real context: bitmap text that drifts while
// paused, lit extruded text centred on its axis, a textured symbol, and
// texture-font texts with a shadow.
#include <GL/gl.h>

#include <filesystem>
#include <set>

#include "host/host.h"
#include "host/shared_state.h"
#include "lessons/lesson13.h"
#include "lessons/lesson14.h"
#include "lessons/lesson15.h"
#include "lessons/lesson17.h"
#include "platform/files/files.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::FrameGrab;
using testing_support::GlHostTest;
using testing_support::NotBlack;

TEST_F(GlHostTest, Lesson13PrintsCrispBitmapTextThatDriftsWhilePaused) {
    lesson13::state = {};
    ASSERT_TRUE(StartLesson("13"));
    host::animationRunning = 0;
    DrawOnly();
    FrameGrab first = FrameGrab::Read();
    FrameGrab::Box text = first.Find(NotBlack);
    ASSERT_GT(text.count, 800) << "a line of 24-pixel characters";
    EXPECT_GT(text.maxX - text.minX, 400) << "the whole line is drawn";
    EXPECT_LT(text.maxY - text.minY, 30) << "one line of text";
    // A bitmap glyph has no soft edge: every lit pixel has the text colour (1, 0, 0.5).
    std::set<FrameGrab::Rgb> colours;
    for (int y = text.minY; y <= text.maxY; ++y)
        for (int x = text.minX; x <= text.maxX; ++x)
            if (NotBlack(first.At(x, y))) colours.insert(first.At(x, y));
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_TRUE(ColourNear(*colours.begin(), {255, 0, 128}));

    for (int i = 0; i < 60; ++i) DrawOnly();
    EXPECT_NEAR(lesson13::state.c1, 61 * 0.051f, 1e-3) << "counts on while paused";
    FrameGrab::Box later = FrameGrab::Read().Find(NotBlack);
    EXPECT_GT(later.minY - text.minY, 30) << "the line has risen";
}

TEST_F(GlHostTest, Lesson14TextIsSolidLitAndCentred) {
    for (float r : {0.0f, 3600.0f}) {  // 3600: every rotation a whole number of turns
        lesson14::state.r = r;
        ASSERT_TRUE(StartLesson("14"));
        DrawOnly();
        FrameGrab frame = FrameGrab::Read();
        FrameGrab::Box text = frame.Find(NotBlack);
        ASSERT_GT(text.count, 2000) << "r = " << r;
        EXPECT_NEAR(text.CentreX(), frame.width / 2.0, 4.0)
            << "r = " << r << ": text from " << text.minX << " to " << text.maxX;
        EXPECT_GT(text.maxX - text.minX, 250) << "r = " << r;
        host::CloseMainWindow();
    }

    // Lit: the faces turned to the light are bright, and dark without it.
    lesson14::state.r = 0;
    ASSERT_TRUE(StartLesson("14"));
    DrawOnly();
    FrameGrab lit = FrameGrab::Read();
    FrameGrab::Box box = lit.Find(NotBlack);
    int bright = lit.Find([](FrameGrab::Rgb c) { return c[0] > 220; }).count;
    EXPECT_GT(bright, box.count / 2) << "front faces face the light";
    lesson14::state.r = 0;
    glDisable(GL_LIGHT0);
    DrawOnly();
    int stillBright = FrameGrab::Read().Find([](FrameGrab::Rgb c) { return c[0] > 220; }).count;
    EXPECT_LT(stillBright, bright / 10) << "the brightness comes from the light";
}

TEST_F(GlHostTest, Lesson15DrawsATexturedSolidSymbol) {
    lesson15::state.r = 0;
    ASSERT_TRUE(StartLesson("15"));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    FrameGrab::Box glyph = frame.Find(NotBlack);
    ASSERT_GT(glyph.count, 3000) << "a solid glyph, not an outline";
    // A white light on a white material gives greys; colour comes from the texture.
    auto saturated = [](FrameGrab::Rgb c) {
        int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
        return hi - lo > 50;
    };
    EXPECT_GT(frame.Find(saturated).count, glyph.count / 4)
        << "the lights picture shows on the glyph";
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(GlHostTest, Lesson17PrintsTextsWithAShadowOverSpinningSquares) {
    lesson17::state = {};
    ASSERT_TRUE(StartLesson("17"));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the first print turns the depth test on";
    DrawOnly();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    FrameGrab frame = FrameGrab::Read();
    FrameGrab::Rgb centre = frame.At(frame.width / 2, frame.height / 2);
    EXPECT_GT(centre[2], 80) << "the bumps square in the middle";

    // "Orsin Tavell" along the bottom: white over a blue copy two pixels to its left.
    int rows = frame.height / 20;
    auto white = [](FrameGrab::Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
    auto blue = [](FrameGrab::Rgb c) { return c[2] > 150 && c[0] < 90 && c[1] < 90; };
    FrameGrab::Box front = frame.Find(white, 0, 0, -1, rows);
    FrameGrab::Box shadow = frame.Find(blue, 0, 0, -1, rows);
    ASSERT_GT(front.count, 50);
    ASSERT_GT(shadow.count, 20);
    EXPECT_LT(shadow.minX, front.minX) << "the shadow shows on the left";
    EXPECT_GE(front.minX - shadow.minX, 1);
    EXPECT_LE(front.minX - shadow.minX, 5);

    // "Tavo" in (1, 0, 0.5) on the right, at (530, 235) of the 640 x 480 frame.
    auto pink = [](FrameGrab::Rgb c) { return c[0] > 150 && c[1] < 60 && c[2] > 50; };
    FrameGrab::Box tavo = frame.Find(pink);
    ASSERT_GT(tavo.count, 20);
    EXPECT_NEAR(tavo.minX, 530.0 * frame.width / 640, 12);
    EXPECT_NEAR(tavo.minY, 235.0 * frame.height / 480, 12);
}

TEST_F(GlHostTest, TextureLessonsFailCleanlyWithoutTheirPictures) {
    std::string empty = ::testing::TempDir() + "no_pictures";
    std::filesystem::create_directories(empty + "/Data");
    for (const char* id : {"15", "17", "19", "21"}) {
        ASSERT_TRUE(platform::ChangeDirectory(empty));
        messages.entries.clear();
        EXPECT_FALSE(StartLesson(id)) << id;
        ASSERT_FALSE(messages.entries.empty()) << id;
        EXPECT_EQ(messages.entries[0].caption, "No File:") << id;
        if (host::mainWindow) host::CloseMainWindow();
    }
}

}  // namespace
