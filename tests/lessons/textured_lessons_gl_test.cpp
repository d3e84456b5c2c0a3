// Lessons 06, 07, 08, 16 and 18 in a real context: the pictures on the
// cube, the filter, lighting, blending, fog and shape keys, and the GL state
// a lesson finds again when it is re-entered.
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <filesystem>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/lesson06.h"
#include "lessons/lesson07.h"
#include "lessons/lesson08.h"
#include "lessons/lesson16.h"
#include "lessons/lesson18.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "tests/support/host_fixture.h"

namespace {

using platform::vk::Key;
using Rgb = std::array<uint8_t, 3>;

// The lessons keep their settings in global state that outlives a window, so each test begins by
// putting the five of them back to their defaults. The helpers then press keys, read GL state and
// probe pixels.
class TexturedLessons : public testing_support::GlHostTest {
  protected:
    // Without the resets a filter, flag or angle left by one test would change the starting point
    // of the next.
    void SetUp() override {
        GlHostTest::SetUp();
        lesson06::state = {};
        lesson07::state = {};
        lesson08::state = {};
        lesson16::state = {};
        lesson18::state = {};
    }
    // A key pressed and handled the way the idle pass handles it, without a draw.
    void Press(std::initializer_list<int> keys) {
        // All keys go down before the single pass, so the lesson sees them as held together. They
        // are released afterwards, so that the next Press starts clean.
        for (int key : keys) KeyDown(key);
        host::ProcessFrameCommands();
        for (int key : keys) KeyUp(key);
    }
    // This asks the context and not the lesson, so it tells which texture the last draw really
    // left bound.
    GLuint BoundTexture() {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return GLuint(name);
    }
    GLint FogMode() {
        GLint mode = 0;
        glGetIntegerv(GL_FOG_MODE, &mode);
        return mode;
    }
    // The point (0, 0, 1) is the middle of the cube's front face once the cube has been moved to
    // depth z. This holds while the cube is not turned, so the callers stop the animation first.
    Rgb FrontCentre(float z) {
        return PixelAtObject([=] { glTranslatef(0, 0, z); }, 0, 0, 1);
    }
};

TEST_F(TexturedLessons, Lesson06ShowsThePortraitAndTurnsWhilePaused) {
    ASSERT_TRUE(StartLesson("06"));
    EXPECT_NE(lesson06::state.texture, 0u);
    // This lesson turns on every draw even when paused. The picture is therefore probed after the
    // first draw, when the cube has turned by less than half a degree.
    host::animationRunning = 0;
    DrawOnly();
    Rgb face = FrontCentre(-5);
    EXPECT_GT(face[0], 150) << "skin tone at the middle of the portrait";
    EXPECT_GT(face[0], face[1]);
    EXPECT_GT(face[1], face[2]);
    DrawOnly();
    // Two draws have added 0.3, 0.2 and 0.4 each, which gives 0.6, 0.4 and 0.8.
    EXPECT_FLOAT_EQ(lesson06::state.xAngle, 0.6f);
    EXPECT_FLOAT_EQ(lesson06::state.yAngle, 0.4f);
    EXPECT_FLOAT_EQ(lesson06::state.zAngle, 0.8f);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(TexturedLessons, Lesson07ShowsAWoodenCrate) {
    ASSERT_TRUE(StartLesson("07"));
    // Pausing keeps the front face square to the viewer, so that the probe hits its middle.
    host::animationRunning = 0;
    DrawOnly();
    Rgb wood = FrontCentre(-5);
    EXPECT_GT(wood[0], 90);
    EXPECT_GT(wood[0], wood[1]) << "brown: more red than green";
    EXPECT_GT(wood[1], wood[2]) << "brown: more green than blue";
    EXPECT_EQ(PixelAt(5, 5), (Rgb{0, 0, 0})) << "black background";
}

TEST_F(TexturedLessons, FilterKeyCyclesThroughTheThreeTextures) {
    for (const char* id : {"07", "08", "16", "18"}) {
        ASSERT_TRUE(StartLesson(id));
        // The id is compared as std::string because comparing two char pointers would test
        // addresses and not text.
        const GLuint* textures = id == std::string("07")   ? lesson07::state.textures
                                 : id == std::string("08") ? lesson08::state.textures
                                 : id == std::string("16") ? lesson16::state.textures
                                                           : lesson18::state.textures;
        // As a reference this follows the lesson's own index, so it shows the new value after each
        // press.
        const unsigned& filter = id == std::string("07")   ? lesson07::state.filter
                                 : id == std::string("08") ? lesson08::state.filter
                                 : id == std::string("16") ? lesson16::state.filter
                                                           : lesson18::state.filter;
        // Seven presses make two full rounds and one step more. The filter starts at 0, so press 1
        // selects texture 1 and press 3 is back at texture 0.
        for (int press = 1; press <= 7; ++press) {
            Press({Key('F')});
            // The key changes just the index; the texture is bound when the lesson draws, so the
            // draw must come before the check.
            DrawOnly();
            EXPECT_LE(filter, 2u) << id;
            EXPECT_EQ(BoundTexture(), textures[press % 3])
                << id << " after " << press << " presses";
        }
        GLint minFilter = 0;
        // The third texture is the mipmapped one. Binding it here is harmless, as the lesson ends
        // right after.
        glBindTexture(GL_TEXTURE_2D, textures[2]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST) << id;
        host::KillCurrentLesson();  // as a switch to the next one does
        host::CloseMainWindow();
    }
}

// Both keys are down in the same pass. The lighting key is handled and the filter stays at 0, so F
// has no effect in that pass.
TEST_F(TexturedLessons, LightingKeyWithFilterKeyActsOnLightingOnly) {
    ASSERT_TRUE(StartLesson("07"));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    // The light itself is on from init, so the key has to switch GL_LIGHTING alone.
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    Press({Key('L'), Key('F')});
    EXPECT_TRUE(lesson07::state.lighting);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(lesson07::state.filter, 0u);
    EXPECT_EQ(host::keyState[Key('F')], 0) << "all key flags cleared";
    Press({Key('L')});
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(TexturedLessons, MovementKeysOfLesson07) {
    ASSERT_TRUE(StartLesson("07"));
    namespace vk = platform::vk;
    // One pass moves the crate by 0.02, from -5 to -5.02.
    Press({vk::Prior});
    EXPECT_FLOAT_EQ(lesson07::state.z, -5.02f);
    // Each arrow key changes a speed by 0.01 per pass: x from 0 to -0.01, y from its default of
    // 0.1 to 0.11.
    Press({vk::Up});
    Press({vk::Right});
    EXPECT_FLOAT_EQ(lesson07::state.xSpeed, -0.01f);
    EXPECT_FLOAT_EQ(lesson07::state.ySpeed, 0.11f);
    Press({Key('X')});
    EXPECT_EQ(lesson07::state.ySpeed, 0.0f);
    // An angle is set by hand so that the reset by Space can be seen; the depth moved above goes
    // back to -5 with it.
    lesson07::state.xAngle = 30;
    Press({vk::Space});
    EXPECT_EQ(lesson07::state.xAngle, 0.0f);
    EXPECT_FLOAT_EQ(lesson07::state.z, -5.0f);
}

// The flag lives in the lesson's state and survives the switch, while the GL switch is lost with
// it. Init must therefore set GL from the flag, or the first press after coming back would seem to
// do nothing.
TEST_F(TexturedLessons, LightingFollowsTheFlagOnReEntry) {
    ASSERT_TRUE(StartLesson("07"));
    Press({Key('L')});
    host::SwitchLesson("06");
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    host::SwitchLesson("07");
    // A failed switch would leave another lesson running and make the checks below meaningless, so
    // the test stops here.
    ASSERT_STREQ(host::currentLessonId, "07");
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the flag is still on, so is the light";
    Press({Key('L')});
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "the first press turns it off";
}

TEST_F(TexturedLessons, Lesson08BlendingTurnsTheDepthTestOffAndBack) {
    ASSERT_TRUE(StartLesson("08"));
    host::animationRunning = 0;
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // Near the right edge of the front face lies its dark lead frame; the
    // line of sight goes on through clear glass on the right face.
    auto front = [] { glTranslatef(0, 0, -5); };
    DrawOnly();
    // The same spot is read before and after blending, so the difference comes from the blending
    // alone.
    Rgb solid = PixelAtObject(front, 0.97, 0.5, 1);
    Press({Key('B')});
    EXPECT_TRUE(lesson08::state.blending);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The depth test has to go off with blending on, or the near faces could hide the ones behind
    // them before these are added.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // With these factors the new colour, weighted by its alpha, is added to what is already there.
    // Overlapping faces can thus only make a pixel brighter, which the comparison below uses.
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE);
    DrawOnly();
    Rgb glass = PixelAtObject(front, 0.97, 0.5, 1);
    EXPECT_GT(glass[0] + glass[1] + glass[2], solid[0] + solid[1] + solid[2] + 90)
        << "the face behind shows through the lead";
    EXPECT_GT(glass[2], glass[0]) << "light blue glass";

    // Re-entered with blending on, the picture is the blended one again.
    host::SwitchLesson("07");
    // Going through another lesson makes this one run its init again, which has to bring back both
    // blending and the depth test from the flag.
    host::SwitchLesson("08");
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    Press({Key('B')});
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(TexturedLessons, Lesson16FogModesCycleAndTheCrateFadesIntoGrey) {
    ASSERT_TRUE(StartLesson("16"));
    host::animationRunning = 0;
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(FogMode(), GL_EXP);
    DrawOnly();
    EXPECT_TRUE(ColourNear(PixelAt(5, 5), {128, 128, 128}, 1)) << "grey fog background";
    Rgb fogged = FrontCentre(-5);
    // A channel may differ by 40 from the fog's 128, so some of the crate's own colour is allowed
    // to remain.
    for (uint8_t channel : fogged) EXPECT_NEAR(channel, 128, 40) << "the crate is mostly fog";
    // The lesson starts at GL_EXP, so three presses visit the other two modes and come back to it.
    const GLint next[] = {GL_EXP2, GL_LINEAR, GL_EXP};
    for (GLint mode : next) {
        Press({Key('G')});
        EXPECT_EQ(FogMode(), mode);
    }
    // One more press leaves the mode at GL_EXP2 before the switch. Had it stayed at GL_EXP, the
    // check at the end could not tell a kept index from a fresh start.
    Press({Key('G')});
    host::SwitchLesson("07");
    EXPECT_FALSE(glIsEnabled(GL_FOG)) << "kill turns the fog off";
    host::SwitchLesson("16");
    EXPECT_EQ(FogMode(), GL_EXP2) << "re-entered with the mode its index names";
}

TEST_F(TexturedLessons, Lesson18SpaceStepsThroughTheShapes) {
    ASSERT_TRUE(StartLesson("18"));
    // The animation has to run here, because the draws below are also what advances the partial
    // disk.
    host::animationRunning = 1;
    DrawOnly();
    EXPECT_EQ(lesson18::state.p2, 0) << "no sweep while the cube is shown";
    // Five presses go through shapes 1 to 5 and the sixth wraps to 0, with one draw for each
    // shape.
    for (unsigned expected : {1u, 2u, 3u, 4u, 5u, 0u}) {
        Press({platform::vk::Space});
        DrawOnly();
        EXPECT_EQ(lesson18::state.shape, expected);
        EXPECT_FLOAT_EQ(lesson18::state.z, -5.0f) << "Space resets nothing here";
    }
    EXPECT_EQ(lesson18::state.p2, 1) << "one step while the partial disk was shown";
    // Shape 5 is the partial disk. Two draws take p2 from 1 to 3.
    lesson18::state.shape = 5;
    DrawOnly();
    DrawOnly();
    EXPECT_EQ(lesson18::state.p2, 3) << "the sweep opens a degree per step";
    lesson18::state.shape = 3;
    // A tick and a draw both pass with shape 3 shown, and neither may move p2.
    host::TickCurrentLesson();
    DrawOnly();
    EXPECT_EQ(lesson18::state.p2, 3) << "and stands still while another shape is shown";
}

TEST_F(TexturedLessons, InitAgainWithoutKillKeepsLesson18sOneQuadric) {
    ASSERT_TRUE(StartLesson("18"));
    GLUquadric* first = lesson18::state.quadric;
    ASSERT_NE(first, nullptr);
    // Init runs a second time with no kill in between, so it has to notice the quadric it already
    // owns and keep it.
    ASSERT_EQ(host::InitCurrentLesson(), 1);  // as a full-screen toggle runs it
    EXPECT_EQ(lesson18::state.quadric, first) << "a second quadric would leak the first";
}

// Ticks advance the lesson without drawing. A full cycle takes 720 of them: 360 while p2 goes from
// 0 to 360, then 360 more while p1 does the same, and the last one puts both back to 0.
TEST_F(TexturedLessons, Lesson18PartialDiskOpensClosesAndStartsOver) {
    ASSERT_TRUE(StartLesson("18"));
    lesson18::state.shape = 5;
    for (int i = 0; i < 360; ++i) host::TickCurrentLesson();
    EXPECT_EQ(lesson18::state.p2, 360);
    EXPECT_EQ(lesson18::state.s1, 1);
    EXPECT_EQ(lesson18::state.s2, 0);
    // The second half stops one tick short to see p1 at 359; the next tick does not show 360 but
    // the restart.
    for (int i = 0; i < 359; ++i) host::TickCurrentLesson();
    EXPECT_EQ(lesson18::state.p1, 359);
    host::TickCurrentLesson();
    EXPECT_EQ(lesson18::state.p1, 0);
    EXPECT_EQ(lesson18::state.p2, 0);
    EXPECT_EQ(lesson18::state.s2, 1);
    // Shown from the side it faces the viewer; a lit wall texture shows on it.
    lesson18::state.p1 = 0;
    // The values are set by hand to a nearly complete disk, and the animation is paused so that
    // the draw leaves them as they are.
    lesson18::state.p2 = 359;
    lesson18::state.yAngle = 0;
    host::animationRunning = 0;
    DrawOnly();
    Rgb disk = PixelAtObject([] { glTranslatef(0, 0, -5); }, 1.0, 0.1, 0);
    EXPECT_GT(disk[0], 60) << "brick on the disk";
}

// A lesson whose picture is missing fails its init after naming the file;
// lesson 06 goes on without its texture.
TEST_F(TexturedLessons, MissingPicturesAreNamed) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("vistrel-nodata-" + std::to_string(getpid()));
    // The Data folder exists but is empty, so what is missing is the picture and not its folder.
    std::filesystem::create_directories(dir / "Data");
    std::filesystem::current_path(dir);
    EXPECT_FALSE(StartLesson("07"));
    ASSERT_FALSE(messages.entries.empty());
    EXPECT_EQ(messages.entries[0].caption, "No File:");
    EXPECT_NE(messages.entries[0].text.find("Data/Crate.bmp"), std::string::npos);
    // Emptying the list lets the count of 1 below stand for lesson 06 alone.
    messages.entries.clear();
    EXPECT_TRUE(StartLesson("06"));
    EXPECT_EQ(lesson06::state.texture, 0u);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("Data/Tavo.bmp"), std::string::npos);
    DrawOnly();
    // With texture 0 bound nothing is multiplied into the default colour, so the face comes out
    // plain white.
    EXPECT_EQ(FrontCentre(-5), (Rgb{255, 255, 255})) << "an untextured white cube";
    // The test leaves the folder before removing it, and later tests need the stage directory for
    // their relative paths.
    std::filesystem::current_path(testing_support::StageDirectory());
    std::filesystem::remove_all(dir);
}

}  // namespace
