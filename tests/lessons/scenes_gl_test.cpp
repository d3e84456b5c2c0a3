// Lessons 22, 44, 10 and 25 in a real context: the relief in each drawing
// path of the emboss, the flare hidden behind the occluder, walking through
// the rooms, points flowing between shapes, and bad or missing data files.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/common/extension_probe.h"
#include "lessons/lesson10.h"
#include "lessons/lesson22.h"
#include "lessons/lesson25.h"
#include "lessons/lesson44.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "tests/support/host_fixture.h"

namespace {

namespace vk = platform::vk;
using Rgb = std::array<uint8_t, 3>;

// Matches on a substring, so a test names just the telling part of a message, such as "Bump.bmp".
// With no entries recorded the answer is false; an empty text would match the first entry there
// is.
bool Recorded(const platform::MessageRecorder& messages, const std::string& text) {
    for (const auto& e : messages.entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

// The bytes are promoted to int before the addition, so the sum runs from 0 to 765 without
// wrapping. The thresholds in the tests below (100, 150, 300, 600) are on this scale.
int Brightness(Rgb c) {
    return c[0] + c[1] + c[2];
}

// Adds to the GL host fixture what the four lessons share: fresh lesson state, key presses without
// a draw, a full-screen toggle and a private copy of the data files.
class SceneLessons : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        // The lesson states are globals that outlive a test, and the lessons keep flags from one
        // visit to the next. Without this reset a test would begin with the flags and positions
        // its predecessor left.
        lesson10::state = {};
        lesson22::state = {};
        lesson25::state = {};
        lesson44::state = {};
        lesson44::camera = {};
    }
    void TearDown() override {
        // Cleared here and not just in the test that sets it: a failed ASSERT returns early, and
        // the masked extension would then carry over into later tests.
        lessons::MaskExtension(nullptr);
        GlHostTest::TearDown();
    }
    // The host's frame commands run once between key down and key up, so one call is one key
    // stroke. Nothing is drawn; a test that needs the picture after the key calls DrawOnly itself.
    void Press(int key) {
        KeyDown(key);
        host::ProcessFrameCommands();
        KeyUp(key);
    }
    // Ctrl+Enter as the host handles it: the window and context are made anew.
    void ToggleFullScreen() {
        // Both keys must be down when the frame commands run. They are released afterwards, so
        // that a second call is a new stroke and brings the window back to the mode it began in.
        KeyDown(vk::Control);
        KeyDown(vk::Return);
        host::ProcessFrameCommands();
        KeyUp(vk::Return);
        KeyUp(vk::Control);
        // A display without the mode asks first (and stays windowed): not the lesson's doing.
        std::erase_if(messages.entries, [](const platform::MessageRecorder::Entry& e) {
            // Just this question is dropped. A message from the lesson during the toggle stays
            // recorded and fails the tests that end by expecting no entries.
            return e.text.find("Fullscreen Mode Is Not Supported") != std::string::npos;
        });
    }
    // A copy of the staged Data/ for a test that spoils one file.
    std::string CopyOfData(const std::string& name) {
        std::filesystem::path root = std::filesystem::temp_directory_path() / ("vistrel_" + name);
        // A run that was cut short may have left this folder behind. The copy below is made
        // without an overwrite option and would throw on a file that already exists.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // With default options the copy takes the files directly in Data and does not descend into
        // subfolders.
        std::filesystem::copy(testing_support::StageDirectory() + "/Data", root / "Data");
        // Remembered for the destructor. There is room for one folder, so a test asks for one
        // copy.
        scratch_ = root;
        return root.string();
    }
    // The destructor runs after TearDown, and also when an ASSERT has ended the test early. The
    // path is empty in tests that asked for no copy, and then nothing is removed.
    ~SceneLessons() override {
        if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
    }
    // Binary mode keeps the "\r\n" line ends that the lesson 10 test writes on purpose. An
    // existing file is replaced, and the temporary stream is closed at the end of the statement,
    // before a lesson opens the file.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::filesystem::path scratch_;
};

// --- lesson 22 ---------------------------------------------------------------

int Differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int threshold) {
    // Compares the samples pair by pair, so b must hold at least as many as a. A difference equal
    // to the threshold is not counted, nor is a change of hue that leaves the sum of the channels
    // alike.
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(Brightness(a[i]) - Brightness(b[i])) > threshold) ++count;
    return count;
}

// Compares pictures of the same standing cube taken through different drawing paths, so a
// difference between two sample lists comes from the path and not from movement.
class EmbossLesson : public SceneLessons {
  protected:
    // The cube square to the viewer, standing still.
    std::vector<Rgb> Picture() {
        // FrontFace projects an unturned cube, so the angles must be zero when the frame is drawn.
        // The speeds are cleared too, because the one-pass path turns the cube even while the
        // animation is paused.
        lesson22::state.xAngle = lesson22::state.yAngle = 0;
        lesson22::state.xSpeed = lesson22::state.ySpeed = 0;
        DrawOnly();
        return FrontFace(lesson22::state.z);
    }
    // The front face of the unturned cube, sampled on a grid across it.
    std::vector<Rgb> FrontFace(float z) {
        // Makes 24 x 24 = 576 samples, x in the outer loop, so sample i * 24 + j belongs to column
        // i and row j. The grid runs from -0.95 to 0.95, which keeps the probes off the outline of
        // the face, where a rounding of one pixel could hit the background.
        std::vector<Rgb> samples;
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                samples.push_back(PixelAtObject([z] { glTranslatef(0, 0, z); },
                                                -0.95 + 1.9 * i / 23.0, -0.95 + 1.9 * j / 23.0, 1));
        return samples;
    }
    // The badge is placed relative to the eye, not the cube, so the probe uses no transformation
    // and looks at a point one unit ahead, to the lower left. Black there means the badge was not
    // drawn.
    Rgb MultitextureLogo() {
        return PixelAtObject([] {}, -0.43, -0.35, -1);
    }
};

TEST_F(EmbossLesson, ReliefShowsInBothEmbossPathsAndNotInThePlainOne) {
    ASSERT_TRUE(StartLesson("22"));
    ASSERT_TRUE(lesson22::state.multitextureSupported) << "Mesa has both extensions";
    ASSERT_GT(lesson22::state.textureUnits, 1);
    host::SetAnimationRunning(0);
    const std::vector<Rgb> onePass = Picture();
    // The drawing path follows this count at each frame, so changing it after the start is enough
    // to get the other path with the same textures and context.
    lesson22::state.textureUnits = 1;  // as a driver with one unit reports
    const std::vector<Rgb> threePasses = Picture();
    // The unit count is still 1 here, so the plain picture is compared with both emboss paths.
    lesson22::state.emboss = false;
    const std::vector<Rgb> plain = Picture();

    // Flat parts of the tiles look the same either way; the edges of the rings
    // and tiles come out lighter or darker.
    const int relief = Differing(onePass, plain, 30);
    // The bounds work together: more than 20 of the 576 samples must differ, or there is no
    // relief, and fewer than 288, or the whole face has changed brightness instead of its edges.
    EXPECT_GT(relief, 20) << "embossed edges differ from the plain picture";
    EXPECT_LT(relief, int(plain.size()) / 2) << "but the flat parts do not";
    // The paths need not round alike, so up to 7 samples may differ by more than 24.
    EXPECT_LT(Differing(onePass, threePasses, 24), 8)
        << "one pass and three passes make the same relief";
    // Sample 300 is column 12, row 12 (12 * 24 + 12), at x = y = 0.04, just off the middle of the
    // face.
    EXPECT_GT(Brightness(plain[300]), 150) << "the lit sandstone tile";
}

TEST_F(EmbossLesson, BumpsOnlyLeavesTheGreyRelief) {
    ASSERT_TRUE(StartLesson("22"));
    host::SetAnimationRunning(0);
    lesson22::state.bumpsOnly = true;
    // Four units select the one-pass path and one unit the three-pass path, so both are held to
    // the same rule.
    for (int units : {4, 1}) {
        lesson22::state.textureUnits = units;
        int grey = 0;
        // A sample is grey when green and blue each lie within 5 of red. One sample with a tint is
        // enough to fail the count of 576 below.
        for (Rgb c : Picture())
            if (std::abs(c[0] - c[2]) < 6 && std::abs(c[0] - c[1]) < 6) ++grey;
        EXPECT_EQ(grey, 24 * 24) << units << " units: no colour of the base picture";
    }
}

// Each extension is hidden on its own, since the lack of either one must switch multitexturing
// off.
TEST_F(EmbossLesson, MaskedExtensionsFallBackToThreePasses) {
    for (const char* name : {"GL_ARB_multitexture", "GL_EXT_texture_env_combine"}) {
        SCOPED_TRACE(name);
        // The lesson forces its flag off and keeps it between visits. Without the reset the second
        // round would find the flag already off and prove nothing about its own extension.
        lesson22::state = {};
        // Must come before the start, because the lesson looks for the extensions while it is set
        // up.
        lessons::MaskExtension(name);
        ASSERT_TRUE(StartLesson("22"));
        EXPECT_FALSE(lesson22::state.multitextureSupported);
        EXPECT_FALSE(lesson22::state.multitexture) << "forced off";
        Press(vk::Key('M'));
        EXPECT_FALSE(lesson22::state.multitexture) << "M cannot turn it on";
        host::SetAnimationRunning(0);
        const std::vector<Rgb> masked = Picture();
        EXPECT_EQ(Brightness(MultitextureLogo()), 0) << "no multitexture badge";
        EXPECT_GT(Brightness(PixelAtObject([] {}, 0.38, -0.33, -1)), 100) << "the other badge";
        lesson22::state.emboss = false;
        EXPECT_GT(Differing(masked, Picture(), 30), 20) << "still embossed, in three passes";
        // Unloads the lesson and closes the window so that the next round sets it up from the
        // beginning, then undoes the mask and the pause made in this round.
        host::KillCurrentLesson();
        host::CloseMainWindow();
        lessons::MaskExtension(nullptr);
        host::SetAnimationRunning(1);
    }
    // A later visit where the check succeeds lets M bring it back.
    ASSERT_TRUE(StartLesson("22"));
    EXPECT_TRUE(lesson22::state.multitextureSupported);
    // No reset lies between the last masked visit and this one, so the flag is still off though
    // the extensions are found again. It takes the key to turn it on.
    EXPECT_FALSE(lesson22::state.multitexture);
    Press(vk::Key('M'));
    EXPECT_TRUE(lesson22::state.multitexture);
}

TEST_F(EmbossLesson, OneUnitUsesThreePassesAndStillShowsTheBadge) {
    ASSERT_TRUE(StartLesson("22"));
    host::SetAnimationRunning(0);
    lesson22::state.textureUnits = 1;
    // Draws a frame with one unit and also clears the angles and speeds, which gives the angle
    // checks below a start at 0.
    Picture();
    EXPECT_GT(Brightness(MultitextureLogo()), 100) << "the multitexture badge while the flag is on";
    lesson22::state.ySpeed = 1.0f;
    DrawOnly();
    EXPECT_EQ(lesson22::state.yAngle, 0.0f) << "the three-pass path stands still while paused";
    lesson22::state.textureUnits = 4;
    DrawOnly();
    EXPECT_FLOAT_EQ(lesson22::state.yAngle, 1.0f) << "the one-pass path turns while paused";
}

TEST_F(EmbossLesson, AnglesStayInRangeAndKeysAct) {
    ASSERT_TRUE(StartLesson("22"));
    // 1000 degrees a tick is more than two turns: one correction by 360 would leave 640. In the
    // same way -777 + 360 is still -417, so the range holds only if the angle is fully wrapped in
    // both directions.
    lesson22::state.xSpeed = 1000.0f;
    lesson22::state.ySpeed = -777.0f;
    for (int i = 0; i < 20; ++i) {
        host::TickCurrentLesson();
        EXPECT_GE(lesson22::state.xAngle, 0.0f);
        EXPECT_LE(lesson22::state.xAngle, 360.0f);
        EXPECT_GE(lesson22::state.yAngle, 0.0f);
        EXPECT_LE(lesson22::state.yAngle, 360.0f);
    }
    Press(vk::Key('X'));
    EXPECT_EQ(lesson22::state.ySpeed, 0.0f);
    Press(vk::Key('F'));
    Press(vk::Key('F'));
    EXPECT_EQ(lesson22::state.filter, 0u) << "1 + 2 wraps to 0";
    Press(vk::Prior);
    // One press moves the cube 0.02 away from its starting depth of -5.
    EXPECT_FLOAT_EQ(lesson22::state.z, -5.02f);
    Press(vk::Key('B'));
    EXPECT_FALSE(lesson22::state.emboss);
}

TEST_F(EmbossLesson, KillDeletesEveryTextureAndReEntryKeepsTheFlags) {
    ASSERT_TRUE(StartLesson("22"));
    Press(vk::Key('E'));
    // Copies the whole state before the kill, so the texture names can still be asked about if the
    // lesson clears its own fields.
    const lesson22::State before = lesson22::state;
    host::KillCurrentLesson();
    // Takes one name from each group of textures, with a different filter index for each of the
    // three sets. The window is still open here, so glIsTexture has a context to ask.
    for (GLuint name :
         {before.base[0], before.bump[1], before.invertedBump[2], before.logo, before.multiLogo})
        EXPECT_FALSE(glIsTexture(name)) << name;
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("22"));
    EXPECT_TRUE(lesson22::state.bumpsOnly);
    // The toggle replaces the context, and the textures go with the old one. The checks below
    // therefore need both a kept flag and textures loaded again.
    ToggleFullScreen();
    ToggleFullScreen();
    ASSERT_NE(host::mainWindow, nullptr);
    EXPECT_TRUE(lesson22::state.bumpsOnly);
    EXPECT_TRUE(glIsTexture(lesson22::state.base[2]));
    DrawOnly();
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(EmbossLesson, MissingHeightMapFailsInit) {
    const std::string root = CopyOfData("lesson22_missing");
    std::filesystem::remove(root + "/Data/Bump.bmp");
    // The lesson opens its pictures by relative path, so changing the directory is what points it
    // at the spoilt copy.
    platform::ChangeDirectory(root);
    EXPECT_FALSE(StartLesson("22"));
    EXPECT_TRUE(Recorded(messages, "Bump.bmp"));
    EXPECT_TRUE(Recorded(messages, "Initialization Failed."));
    // Later tests look for Data/ below the stage directory, and the scratch folder should not be
    // the current directory when the destructor removes it.
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// --- lesson 44 ---------------------------------------------------------------

class FlareLesson : public SceneLessons {
  protected:
    // Where the light lands on the screen after a frame.
    Rgb AtLight() {
        // Rebuilds the camera's view by hand: pitch, then heading, then the shift by the negated
        // position. A different order would project the light to another pixel.
        const lessons::glCamera& c = lesson44::camera;
        return PixelAtObject(
            [&c] {
                glRotatef(c.m_PitchAngle, 1, 0, 0);
                glRotatef(c.m_HeadingAngle, 0, 1, 0);
                glTranslatef(-c.m_Position.x, -c.m_Position.y, -c.m_Position.z);
            },
            c.m_LightSourcePos.x, c.m_LightSourcePos.y, c.m_LightSourcePos.z);
    }
    // Two frames are needed because the flare's visibility check uses the frustum of the frame
    // before. After a single draw it would still be judging the previous view.
    void Aim(float heading, float pitch) {
        lesson44::camera.m_HeadingAngle = heading;
        lesson44::camera.m_PitchAngle = pitch;
        lesson44::camera.m_Position = lessons::glPoint{};
        DrawOnly();  // the frustum of this view, for the next frame
        // Put back so that both frames are seen from the origin, even if the first one moved the
        // camera along its flight.
        lesson44::camera.m_Position = lessons::glPoint{};
        DrawOnly();
    }
    // The state the next frame's solid cylinder needs. Blending left on would mix it with the
    // background, and a depth test left off would spoil its hidden surfaces.
    static void ExpectFlareStateAfter() {
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
};

TEST_F(FlareLesson, FlareShowsUntilTheCylinderCoversTheLight) {
    ASSERT_TRUE(StartLesson("44"));
    host::SetAnimationRunning(0);
    Aim(0, -15);  // the light high above the cylinder
    Rgb open = AtLight();
    EXPECT_GT(Brightness(open), 600) << "white glow on the light";
    ExpectFlareStateAfter();

    // The heading is the same as before and just the pitch differs, so the loss of the glow is due
    // to the cylinder. A black pixel would also pass the brightness limit; the check for blue
    // shows that the cylinder is really there.
    Aim(0, 0);  // straight ahead: the cylinder stands between
    Rgb hidden = AtLight();
    EXPECT_LT(Brightness(hidden), 400) << "no glow over the cylinder";
    EXPECT_GT(hidden[2], hidden[0] + 40) << "the blue cylinder itself";
    ExpectFlareStateAfter();
}

TEST_F(FlareLesson, LightOutsideTheViewLeavesTheStateAlone) {
    ASSERT_TRUE(StartLesson("44"));
    host::SetAnimationRunning(0);
    Aim(180, 0);  // the light behind the camera
    // These three are the opposite of what a drawn flare leaves behind, so if DrawLensFlare
    // touched the state before finding the light out of view, at least one check would fail.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    lesson44::camera.ApplyView();
    lesson44::camera.DrawLensFlare();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(FlareLesson, OverlayPrintsAndTheKeysSteerTheCamera) {
    ASSERT_TRUE(StartLesson("44"));
    host::SetAnimationRunning(0);
    Aim(180, 0);  // a dark picture, so the text stands out
    // "m_Position..." at (10, 720) of the 1024 x 768 text screen.
    auto textPixel = [] {
        // The view need not be 1024 x 768, so the box is scaled to the real viewport. In a 640 x
        // 480 view it starts at (6, 450) and is 125 wide and 10 high.
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        // The first line's box, from the text screen to the view.
        const int x0 = viewport[0] + 10 * viewport[2] / 1024,
                  y0 = viewport[1] + 720 * viewport[3] / 768;
        const int w = 200 * viewport[2] / 1024, h = 16 * viewport[3] / 768;
        std::vector<uint8_t> rgb(size_t(w) * h * 3);
        // By default GL pads rows to 4 bytes. A row of 125 RGB pixels is 375 bytes and would be
        // written as 376, past the end of this tightly sized buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int lit = 0;
        for (size_t i = 0; i < rgb.size(); i += 3)
            if (rgb[i] + rgb[i + 1] + rgb[i + 2] > 300) ++lit;
        return lit;
    };
    // Shows that the box is dark before the overlay is on, so the lit pixels counted later can
    // come only from the text.
    EXPECT_EQ(textPixel(), 0);
    Press('1');
    DrawOnly();
    EXPECT_GT(textPixel(), 30) << "the first line of the overlay";
    Press('2');
    EXPECT_EQ(lesson44::state.showInfo, 0);

    Press('W');
    EXPECT_FLOAT_EQ(lesson44::camera.m_PitchAngle, -0.2f);
    Press('D');
    EXPECT_FLOAT_EQ(lesson44::camera.m_HeadingAngle, 180.01f) << "0.01 degrees per key";
    Press('Z');
    EXPECT_FLOAT_EQ(lesson44::camera.m_Speed, 0.11f);
    Press('X');
    EXPECT_EQ(lesson44::camera.m_Speed, 0.0f);
}

TEST_F(FlareLesson, FrameRateNeverDividesByZero) {
    // Works on the counter's state alone; no lesson or window is started. The first call comes at
    // the very start of the interval, so no time has passed: the rate of 42 stays and the count
    // begins again at 1.
    lesson44::state.frames = 100;
    lesson44::state.intervalStart = 5000;
    lesson44::state.framesPerSecond = 42;
    lesson44::CountFrame(5000);
    EXPECT_FLOAT_EQ(lesson44::state.framesPerSecond, 42.0f) << "no time passed: rate kept";
    EXPECT_EQ(lesson44::state.frames, 1);
    // These 99 calls bring the count from 1 to 100 while the interval still starts at 5000. The
    // call at 7000 then sees 100 frames in 2000 ms, which is 50 a second.
    for (int i = 0; i < 99; ++i) lesson44::CountFrame(5000 + i);
    lesson44::CountFrame(7000);
    EXPECT_FLOAT_EQ(lesson44::state.framesPerSecond, 50.0f) << "100 frames in 2 seconds";
}

TEST_F(FlareLesson, ReEntryAndFullScreenKeepTheFlight) {
    ASSERT_TRUE(StartLesson("44"));
    lesson44::camera.m_Position.z = -12;
    lesson44::camera.m_HeadingAngle = 7;
    Press('1');
    ToggleFullScreen();
    ToggleFullScreen();
    ASSERT_NE(host::mainWindow, nullptr);
    EXPECT_FLOAT_EQ(lesson44::camera.m_Position.z, -12.0f);
    EXPECT_FLOAT_EQ(lesson44::camera.m_HeadingAngle, 2.0f) << "init sets the heading again";
    EXPECT_EQ(lesson44::state.showInfo, 1);
    EXPECT_TRUE(glIsList(lesson44::state.occluderList));
    EXPECT_TRUE(glIsTexture(lesson44::camera.m_HaloTex));
    DrawOnly();
    // Leaving the lesson must release the quadric and the font lists and also clear their fields,
    // since the return below has to make new ones.
    host::SwitchLesson("05");
    EXPECT_EQ(lesson44::state.quadric, nullptr);
    EXPECT_EQ(lesson44::font.m_ListBase, 0u);
    host::SwitchLesson("44");
    EXPECT_NE(lesson44::state.quadric, nullptr);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(FlareLesson, MissingFlareImageFailsInitAndMissingFontDoesNot) {
    const std::string root = CopyOfData("lesson44_missing");
    std::filesystem::remove(root + "/Data/Font_44.bmp");
    platform::ChangeDirectory(root);
    messages.entries.clear();
    ASSERT_TRUE(StartLesson("44"));
    ASSERT_EQ(messages.entries.size(), 1u) << "the lesson's one message, not the loader's first";
    EXPECT_EQ(messages.entries[0].text, "Failed to load font texture.");
    EXPECT_EQ(messages.entries[0].caption, "Error");
    Press('1');
    DrawOnly();  // the overlay has no glyphs, and no harm comes of it
    host::KillCurrentLesson();
    host::CloseMainWindow();

    // The font is still missing, so this start meets both faults in turn: the font is reported and
    // passed over, the halo is reported and ends the start.
    std::filesystem::remove(root + "/Data/Halo3.bmp");
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("44"));
    ASSERT_GE(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].text, "Failed to load font texture.");
    EXPECT_EQ(messages.entries[1].text, "Failed to load Halo texture.")
        << "the lesson's one message for the flare";
    EXPECT_EQ(messages.entries.size(), 3u) << "then only the host's own";
    EXPECT_EQ(lesson44::camera.m_HardGlowTex, 0u) << "what was made before is released";
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// --- lesson 10 ---------------------------------------------------------------

TEST_F(SceneLessons, Lesson10StandsInsideTheMudRooms) {
    ASSERT_TRUE(StartLesson("10"));
    EXPECT_GT(lesson10::state.world.size(), 60u);
    EXPECT_TRUE(messages.entries.empty());
    DrawOnly();
    // The floor in front of the feet and the wall beside the door ahead.
    auto eye = [] { glTranslatef(0, -0.25f, 0); };
    // The probe lies one unit ahead and a quarter unit below the eye. The wall probe is off to the
    // left, three units ahead.
    Rgb floor = PixelAtObject(eye, 0, 0, -1);
    Rgb wall = PixelAtObject(eye, -1.5, 0.5, -3);
    for (Rgb c : {floor, wall}) {
        EXPECT_GT(c[0], 40) << "muddy brown";
        EXPECT_GT(c[0], c[2]);
    }
}

TEST_F(SceneLessons, Lesson10WalksBobsAndTurns) {
    ASSERT_TRUE(StartLesson("10"));
    Press(vk::Up);
    EXPECT_FLOAT_EQ(lesson10::state.zPosition, -0.05f);
    EXPECT_EQ(lesson10::state.xPosition, 0.0f);
    EXPECT_FLOAT_EQ(lesson10::state.walkBiasAngle, 10.0f);
    // 36 steps of 10 degrees in total reach exactly 360, which is still allowed. The next step
    // goes to 0 and not to 370, so the angle's range includes both ends.
    for (int i = 0; i < 35; ++i) Press(vk::Up);
    EXPECT_FLOAT_EQ(lesson10::state.walkBiasAngle, 360.0f);
    EXPECT_LE(std::fabs(lesson10::state.walkBias), 0.05f);
    Press(vk::Up);
    EXPECT_EQ(lesson10::state.walkBiasAngle, 0.0f);

    lesson10::state = {lesson10::state};
    // Starts the backward walk at the lower end of the range: the first step goes to 359, where a
    // plain subtraction would give -10, and the second to 349.
    lesson10::state.walkBiasAngle = 0;
    Press(vk::Down);
    EXPECT_FLOAT_EQ(lesson10::state.walkBiasAngle, 359.0f);
    Press(vk::Down);
    EXPECT_FLOAT_EQ(lesson10::state.walkBiasAngle, 349.0f);

    const float z = lesson10::state.zPosition;
    Press(vk::Left);
    Press(vk::Left);
    EXPECT_FLOAT_EQ(lesson10::state.heading, 2.0f);
    EXPECT_FLOAT_EQ(lesson10::state.yRotation, 2.0f);
    EXPECT_FLOAT_EQ(lesson10::state.zPosition, z) << "turning does not move";
    // Two degrees are already turned, so 88 more make 90. A step forward then changes x by -0.05
    // and not z; the comparison has a small tolerance because the sine of 90 degrees is computed
    // in floats.
    for (int i = 0; i < 88; ++i) Press(vk::Left);  // facing -x
    const float x = lesson10::state.xPosition;
    Press(vk::Up);
    EXPECT_NEAR(lesson10::state.xPosition, x - 0.05f, 1e-5);
    Press(vk::Prior);
    EXPECT_FLOAT_EQ(lesson10::state.lookAngle, -1.0f);
}

TEST_F(SceneLessons, Lesson10BlendingTurnsTheDepthTestOffAndSurvivesFullScreen) {
    ASSERT_TRUE(StartLesson("10"));
    Press(vk::Key('B'));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // Moves the viewer off the start, to show that the toggles keep the position while the new
    // context gets its blending state from the kept flag.
    lesson10::state.zPosition = -4;
    ToggleFullScreen();
    ToggleFullScreen();
    EXPECT_FLOAT_EQ(lesson10::state.zPosition, -4.0f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "the flag is on, so is blending";
    Press(vk::Key('B'));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(SceneLessons, Lesson10ReportsABadWorldAndGoesOn) {
    const std::string root = CopyOfData("lesson10_bad");
    // Promises four triangles but gives four corners. Three make the first triangle; the fourth
    // begins a second one that is never completed, hence "1 of 4". The comment line and "\r\n"
    // ends go through the parser too.
    Write(root + "/Data/world.txt",
          "// two walls\r\nNUMPOLLIES 4\r\n0 0 -2 0 0\r\n1 0 -2 1 0\r\n"
          "1 1 -2 1 1\r\n0 0 -2 0 0\r\n");
    platform::ChangeDirectory(root);
    ASSERT_TRUE(StartLesson("10"));
    EXPECT_TRUE(Recorded(messages, "data/world.txt: it ends after 1 of 4 triangles."));
    EXPECT_EQ(lesson10::state.world.size(), 1u) << "the triangle read is kept";
    DrawOnly();
    host::KillCurrentLesson();
    host::CloseMainWindow();

    std::filesystem::remove(root + "/Data/world.txt");
    // A folder takes the file's place, so the name exists but cannot be opened as a world.
    std::filesystem::create_directory(root + "/Data/world.txt");  // not a file
    ASSERT_TRUE(StartLesson("10"));
    EXPECT_TRUE(Recorded(messages, "data/world.txt: it cannot be opened."));
    EXPECT_TRUE(lesson10::state.world.empty());
    DrawOnly();
    EXPECT_EQ(Brightness(PixelAtObject([] {}, 0, 0, -1)), 0) << "only the clear colour";
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// --- lesson 25 ---------------------------------------------------------------

TEST_F(SceneLessons, Lesson25MorphsOntoTheTorusIn200Frames) {
    ASSERT_TRUE(StartLesson("25"));
    ASSERT_EQ(lesson25::state.objects[0].size(), 486u);
    ASSERT_EQ(lesson25::state.objects[3].size(), 486u);
    host::SetAnimationRunning(0);
    Press('2');
    EXPECT_TRUE(lesson25::state.morphing);
    // The sphere is copied and the torus taken by reference; both are the fixed shapes, while the
    // moving points are in shown.
    const std::vector<lessons::Point3> sphere = lesson25::state.objects[0];
    const std::vector<lessons::Point3>& torus = lesson25::state.objects[1];
    for (int frame = 0; frame < 100; ++frame) DrawOnly();
    // Half way, every point midway; its two trail points lie ahead along the motion.
    const lessons::Point3 p = lesson25::state.shown[7];
    EXPECT_NEAR(p.x, (sphere[7].x + torus[7].x) / 2, 1e-3);
    EXPECT_NEAR(p.y, (sphere[7].y + torus[7].y) / 2, 1e-3);
    // The morph takes 200 steps. The flag is checked before each draw and must still be set ahead
    // of the last one; that draw ends the morph, makes the torus the new source and returns the
    // step to 0.
    for (int frame = 100; frame < 200; ++frame) {
        EXPECT_TRUE(lesson25::state.morphing) << frame;
        DrawOnly();
    }
    EXPECT_FALSE(lesson25::state.morphing);
    EXPECT_EQ(lesson25::state.source, 1);
    EXPECT_EQ(lesson25::state.step, 0);
    for (size_t i = 0; i < torus.size(); ++i) {
        EXPECT_NEAR(lesson25::state.shown[i].x, torus[i].x, 1e-3) << i;
        EXPECT_NEAR(lesson25::state.shown[i].y, torus[i].y, 1e-3) << i;
        EXPECT_NEAR(lesson25::state.shown[i].z, torus[i].z, 1e-3) << i;
    }
    DrawOnly();
    EXPECT_NEAR(lesson25::state.shown[0].x, torus[0].x, 1e-3) << "idle points stand still";
}

TEST_F(SceneLessons, Lesson25DrawsCyanPointsWithDarkerTrailsAhead) {
    ASSERT_TRUE(StartLesson("25"));
    host::SetAnimationRunning(0);
    // Keeps the shape from turning about y, so the translation in place is enough to find a point
    // on the screen.
    lesson25::state.ySpeed = 0;
    auto place = [] { glTranslatef(0, 0, -15); };
    DrawOnly();
    const lessons::Point3 p = lesson25::state.shown[100];
    EXPECT_TRUE(ColourNear(PixelAtObject(place, p.x, p.y, p.z), Rgb{0, 255, 255}))
        << "idle: the first colour wins the depth test";
    Press('4');
    for (int i = 0; i < 40; ++i) DrawOnly();
    const lessons::Point3 now = lesson25::state.shown[100];
    const lessons::Point3& from = lesson25::state.objects[0][100];
    const lessons::Point3& to = lesson25::state.objects[3][100];
    // The distance a point covers in one of the 200 frames, with the sign turned round: the point
    // moves by -q a frame. The last trail point is therefore sought at minus 4 steps in x and
    // minus 8 in y.
    const float qx = (from.x - to.x) / 200, qy = (from.y - to.y) / 200;
    EXPECT_TRUE(
        ColourNear(PixelAtObject(place, now.x - 4 * qx, now.y - 8 * qy, now.z), Rgb{0, 0, 255}, 3))
        << "the darkest point furthest ahead";
    Press(vk::Space);
    EXPECT_FLOAT_EQ(lesson25::state.z, -15.0f);
}

TEST_F(SceneLessons, Lesson25ReEntryPutsThePointsBackOnTheSphere) {
    ASSERT_TRUE(StartLesson("25"));
    lesson25::state.xSpeed = 0.3f;
    // Begins a morph towards the tube, so the toggles interrupt points in flight.
    Press('3');
    DrawOnly();
    ToggleFullScreen();
    ToggleFullScreen();
    ASSERT_NE(host::mainWindow, nullptr);
    EXPECT_FALSE(lesson25::state.morphing);
    EXPECT_EQ(lesson25::state.source, 0);
    EXPECT_FLOAT_EQ(lesson25::state.shown[5].x, lesson25::state.objects[0][5].x);
    EXPECT_FLOAT_EQ(lesson25::state.xSpeed, 0.3f) << "speeds survive";
}

TEST_F(SceneLessons, Lesson25RefusesMissingAndShortShapes) {
    const std::string root = CopyOfData("lesson25_bad");
    platform::ChangeDirectory(root);
    std::filesystem::remove(root + "/Data/tube.txt");
    EXPECT_FALSE(StartLesson("25"));
    EXPECT_TRUE(Recorded(messages, "data/tube.txt: it cannot be opened."));
    // Forgets the first refusal, so the check below can be met only by the message about the short
    // file.
    messages.entries.clear();
    Write(root + "/Data/tube.txt", "Vertices: 3\n0 0 0\n1 1 1\n2 2 2\n");
    EXPECT_FALSE(StartLesson("25"));
    EXPECT_TRUE(Recorded(messages, "fewer than the 486"));
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// Only the sphere is capped: a torus or tube with more points starts the
// lesson, and the morph uses the sphere's count of them.
TEST_F(SceneLessons, Lesson25TakesTorusAndTubeFilesWithMorePoints) {
    const std::string root = CopyOfData("lesson25_large");
    platform::ChangeDirectory(root);
    std::string large = "Vertices: 600\n";
    // x cycles through 0 to 6 while y and z stay fixed, so a point can be told by its index. Point
    // 485, the last one shown, has x = 485 % 7 = 2.
    for (int i = 0; i < 600; ++i) large += std::to_string(i % 7) + " 1 -2\n";
    Write(root + "/Data/torus.txt", large);
    Write(root + "/Data/tube.txt", large);
    ASSERT_TRUE(StartLesson("25"));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(lesson25::state.objects[1].size(), 600u);
    EXPECT_EQ(lesson25::state.objects[2].size(), 600u);
    host::SetAnimationRunning(0);
    // Key 3 morphs to objects[2], the oversized tube. The points shown stay 486 in number, and
    // points 486 to 599 of the file are left out.
    Press('3');
    for (int frame = 0; frame < 200; ++frame) DrawOnly();
    EXPECT_FALSE(lesson25::state.morphing);
    ASSERT_EQ(lesson25::state.shown.size(), 486u);
    EXPECT_NEAR(lesson25::state.shown[485].x, float(485 % 7), 1e-3);
    EXPECT_NEAR(lesson25::state.shown[485].z, -2.0f, 1e-3);
    host::KillCurrentLesson();
    host::CloseMainWindow();
    platform::ChangeDirectory(testing_support::StageDirectory());
}

}  // namespace
