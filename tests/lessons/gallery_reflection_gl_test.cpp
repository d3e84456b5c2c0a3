// Lessons 26, 32, 33, 38 and 46 in a real context: a click shoots the sprite
// under it, both TGA kinds come out as their source, the butterflies come
// from the program's own bitmaps, multisampling changes the edges only when
// the display has it, and the reflection stays inside the floor and below it.
#include <GL/gl.h>
#include <GL/glu.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "images/resource_bitmaps.h"
#include "lessons/lesson26.h"
#include "lessons/lesson32.h"
#include "lessons/lesson33.h"
#include "lessons/lesson38.h"
#include "lessons/lesson46.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"
#include "tests/support/scratch_data.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace {

using testing_support::FrameGrab;
using testing_support::GlHostTest;
using Rgb = std::array<uint8_t, 3>;

using testing_support::Recorded;
using testing_support::ScratchData;

// Sets the flags a real key press would leave and runs the frame commands at once. Callers then
// look up the window and the texture names again instead of keeping old ones.
void PressCtrlEnter() {
    host::ctrlHeld = 1;
    host::keyState[platform::vk::Return] = 1;
    host::ProcessFrameCommands();
}

// ---- lesson 32 ----------------------------------------------------------

class GalleryTest : public GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        // The recorder goes in before the lesson starts, so no sound of the lesson can reach a
        // real device.
        platform::SetSoundPlayer(&sounds);
        ASSERT_TRUE(StartLesson("32"));
        // Starting the lesson does not reset a game in progress, so the counters of an earlier
        // test would otherwise carry over.
        state.level = 1;
        state.score = state.kills = state.misses = 0;
        state.gameOver = false;
    }
    void TearDown() override {
        // The recorder is a member of this fixture and dies with it, so the global pointer to it
        // is cleared first.
        platform::SetSoundPlayer(nullptr);
        GlHostTest::TearDown();
    }
    // Object 0 alone, still, face on at (x, y, distance).
    void Place(int kind, float x, float y, float distance) {
        // Assigning a fresh object first clears whatever an earlier shot or deal left, the hit
        // flag above all; a sprite already hit could not score again.
        lesson32::GameObject& o = state.objects[0];
        o = lesson32::GameObject{};
        o.kind = kind;
        o.x = x;
        o.y = y;
        o.distance = distance;
    }
    // A left click where the object point lands, through the window procedure.
    void ClickAt(float x, float y, float distance) {
        // The translation by -10 repeats the game's own view, so a sprite at distance -5 lies 15
        // in front of the eye. Project counts y from the bottom of the window while mouse messages
        // count it from the top, hence the subtraction: in a client area 480 high, 100 becomes
        // 380.
        auto at = Project([] { glTranslatef(0, 0, -10); }, x, y, distance);
        const int clientY = host::mainWindow->ClientHeight() - at[1];
        platform::PostMessage(host::mainWindow, platform::MessageKind::LeftButtonDown,
                              platform::kMouseLeftBit, platform::MakeParam(at[0], clientY));
        PumpMessages();
    }
    lesson32::State& state = lesson32::state;
    platform::SoundRecorder sounds;
};

TEST_F(GalleryTest, AClickOnATargetInAMovedWindowShootsIt) {
    // Mouse messages carry client coordinates, so the window's place on the screen must not enter
    // the picking. The move is pumped through before the click so that the two are not handled
    // together.
    host::mainWindow->SetPosition(230, 140);
    PumpMessages();
    Place(2, 1.5f, 0.5f, -15);
    ClickAt(1.5f, 0.5f, -15);
    EXPECT_TRUE(state.objects[0].hit) << "the target under the cursor is hit";
    EXPECT_EQ(state.score, 1);
    EXPECT_EQ(state.kills, 1);
    ASSERT_EQ(sounds.entries.size(), 1u);
    EXPECT_EQ(sounds.entries[0].path, "data/shot.wav");
    EXPECT_EQ(sounds.entries[0].mode, platform::SoundMode::Async);

    // Shooting what already explodes scores nothing; the shot still sounds.
    ClickAt(1.5f, 0.5f, -15);
    EXPECT_EQ(state.score, 1);
    EXPECT_EQ(sounds.entries.size(), 2u);
}

TEST_F(GalleryTest, AClickBesideTheSpritesPlaysTheShotAndChangesNothing) {
    Place(0, 2, 0, -5);
    ClickAt(-3, 2, -5);
    EXPECT_FALSE(state.objects[0].hit);
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(sounds.entries.size(), 1u);

    // After the game is over the gun is silent.
    state.gameOver = true;
    // This click is right on the sprite, unlike the one before, so only the game-over flag can be
    // what stops it.
    ClickAt(2, 0, -5);
    EXPECT_FALSE(state.objects[0].hit);
    EXPECT_EQ(sounds.entries.size(), 1u);
}

TEST_F(GalleryTest, TheNearerOfTwoSpritesOnOneLineOfSightIsHit) {
    // Two sprites are in play from level 2 on. The farther one takes slot 0, in keeping with the
    // farthest-first order of the game, and both lie on the view axis, so one click covers both
    // and depth alone decides.
    state.level = 2;
    Place(2, 0, 0, -30);
    state.objects[1] = state.objects[0];
    state.objects[1].distance = -5;
    state.objects[1].x = 0;
    ClickAt(0, 0, -5);
    EXPECT_FALSE(state.objects[0].hit);
    EXPECT_TRUE(state.objects[1].hit);
}

TEST_F(GalleryTest, DrawsSkyGroundSpriteCrosshairAndTheMoraleLine) {
    Place(2, 0, 0, -5);  // a target straight ahead
    DrawOnly();
    // The sprite's -5 and the view's -10 add up to the -15 used here. The probe sits off the
    // middle of the picture.
    Rgb centre = PixelAtObject([] { glTranslatef(0, 0, -15); }, 0.5, 0.5, 0);
    EXPECT_GT(centre[0], 150) << "red and white rings";
    Rgb ground = PixelAtObject([] {}, 0, -3, -8);
    EXPECT_GT(ground[1], ground[2]) << "green ground below";
    Rgb sky = PixelAtObject([] {}, -10, 5, -50);
    EXPECT_GT(sky[2], sky[0]) << "blue sky above";

    // Ten escapes: the line turns to GAME OVER and the morale stays at 1.
    state.misses = 10;
    // Drawing is not free of side effects: it is this call that ends the game and takes the misses
    // back from 10 to 9, so the morale of 10 - 9 = 1 is what stays on show.
    DrawOnly();
    EXPECT_TRUE(state.gameOver);
    EXPECT_EQ(state.misses, 9);
    // Space starts a new game once the old one is over. The key must be down while the frame
    // commands run, and is released afterwards so that it does not act again.
    KeyDown(platform::vk::Space);
    host::ProcessFrameCommands();
    KeyUp(platform::vk::Space);
    EXPECT_FALSE(state.gameOver);
    EXPECT_EQ(state.misses, 0);
    EXPECT_EQ(state.level, 1);
}

TEST_F(GalleryTest, FullScreenTwiceAndReEntryKeepTheGameAndRemakeItsPictures) {
    state.score = 7;
    state.level = 3;
    // The first pass switches the screen mode and the second switches it back, so both directions
    // are covered.
    for (int i = 0; i < 2; ++i) {
        PressCtrlEnter();
        ASSERT_NE(host::mainWindow, nullptr);
        ASSERT_STREQ(host::currentLessonId, "32");
        // glIsTexture is true only for a name that the current context knows, so a name left over
        // from a context that is gone would normally fail here.
        for (const auto& image : state.images) EXPECT_TRUE(glIsTexture(image.texture));
        EXPECT_NE(state.fontBase, 0u);
    }
    host::SwitchLesson("01");
    host::SwitchLesson("32");
    EXPECT_STREQ(host::currentLessonId, "32");
    // The counters belong to the global state and outlive the lesson being left; init must not
    // touch them.
    EXPECT_EQ(state.score, 7);
    EXPECT_EQ(state.level, 3);
    EXPECT_NE(state.images[9].pixels, nullptr) << "the pixels stay with the picture";
    DrawOnly();
}

TEST_F(GalleryTest, MissingOrBrokenPicturesFailInitAndTheHostGoesOn) {
    // The fixture has already started the lesson, so it is ended and its window closed before the
    // attempts with other data begin.
    host::KillCurrentLesson();
    host::CloseMainWindow();
    ScratchData scratch("lesson32_broken");
    const char* files[] = {"BlueFace.tga", "Bucket.tga", "Target.tga", "Coke.tga",     "Vase.tga",
                           "Explode.tga",  "Ground.tga", "Sky.tga",    "Crosshair.tga"};
    for (const char* f : files) scratch.CopyStaged(f);
    // The lesson opens its pictures by relative path, so changing the directory is enough to make
    // it read the scratch copies. Nine pictures are there and Font_32.tga is not.
    platform::ChangeDirectory(scratch.Root());
    EXPECT_FALSE(StartLesson("32")) << "the font is missing";
    EXPECT_TRUE(Recorded(messages, "Initialization Failed."));

    // A run-length file where the game reads only plain ones.
    assetgen::Picture picture(16, 16, 4);
    // The file is valid in itself and has the right name; only its packing differs from what the
    // game accepts.
    ASSERT_TRUE(assetgen::WriteTga(scratch.Path("Data/Font_32.tga"), picture,
                                   assetgen::TgaKind::RunLength, 32));
    EXPECT_FALSE(StartLesson("32"));
    // Two failed starts give two messages, one from the host each time. A third entry would mean
    // that the reader had spoken.
    EXPECT_EQ(messages.entries.size(), 2u) << "the game's reader says nothing itself";
    platform::ChangeDirectory(testing_support::StageDirectory());
    // Starting with the full data again shows that the failed attempts left nothing behind that
    // blocks a later one.
    EXPECT_TRUE(StartLesson("32"));
}

// ---- lesson 33 ----------------------------------------------------------

// The texture's level 0 as RGB rows, t = 0 first.
std::vector<uint8_t> TextureRows(GLuint texture, int& width, int& height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    // With the default alignment of 4, OpenGL pads each row: a width of 2 takes 8 bytes instead of
    // 6 and would run past this tightly sized buffer. The setting and the texture binding both
    // stay in force after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Four flat quarters, so every row and column tells where it came from.
assetgen::Picture Quarters(assetgen::Colour topLeft, assetgen::Colour topRight,
                           assetgen::Colour bottomLeft, assetgen::Colour bottomRight) {
    // Picture rows run from the top, so (20, 5) gets topRight. A picture that is flipped or
    // mirrored puts a different colour there and fails the comparison.
    assetgen::Picture p(32, 32, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            p.Set(x, y,
                  y < 16 ? (x < 16 ? topLeft : topRight) : (x < 16 ? bottomLeft : bottomRight));
    return p;
}

TEST_F(GlHostTest, Lesson33ShowsThePlainAndTheRunLengthFileAsTheyWereMade) {
    ScratchData scratch("lesson33_kinds");
    auto C = assetgen::Rgb;
    // The eight colours of the two pictures are all different, so a swap of the two files shows up
    // as surely as a swap of channels or rows.
    const assetgen::Picture plain =
        Quarters(C(255, 0, 0), C(0, 255, 0), C(0, 0, 255), C(255, 255, 0));
    const assetgen::Picture packed =
        Quarters(C(0, 255, 255), C(255, 0, 255), C(255, 255, 255), C(128, 64, 0));
    ASSERT_TRUE(assetgen::WriteTga(scratch.Path("Data/Uncompressed.tga"), plain,
                                   assetgen::TgaKind::Uncompressed, 32));
    ASSERT_TRUE(assetgen::WriteTga(scratch.Path("Data/Compressed.tga"), packed,
                                   assetgen::TgaKind::RunLength, 24));
    platform::ChangeDirectory(scratch.Root());
    ASSERT_TRUE(StartLesson("33"));
    // The pictures are read and uploaded during the start, so the scratch directory is no longer
    // needed as the current one.
    platform::ChangeDirectory(testing_support::StageDirectory());
    const assetgen::Picture* sources[2] = {&plain, &packed};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "uncompressed" : "run-length");
        // This lesson drops its pixels once the texture exists, whereas the gallery keeps them
        // with the picture.
        EXPECT_EQ(lesson33::state.images[k].imageData, nullptr) << "pixels freed after the upload";
        int w = 0, h = 0;
        std::vector<uint8_t> rgb = TextureRows(lesson33::state.images[k].texture, w, h);
        ASSERT_EQ(w, 32);
        ASSERT_EQ(h, 32);
        // Bottom-left origin files: texture row t = 0 is the picture's bottom row.
        int wrong = 0;
        // Mismatches are counted and checked once, because a check per pixel could print 1024
        // failures for one flipped picture.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Row 0 of the texture is compared with picture row 31, and row 31 with row 0.
                // Only three channels are compared, as the texture was read back without alpha.
                const uint8_t* want = sources[k]->At(x, 31 - y);
                const uint8_t* got = &rgb[(size_t(y) * 32 + x) * 3];
                if (want[0] != got[0] || want[1] != got[1] || want[2] != got[2]) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    auto of = [&](Rgb c) { return frame.Find([c](Rgb p) { return p == c; }); };
    EXPECT_LT(of({255, 0, 0}).CentreX(), frame.width / 2.0)
        << "the plain picture wheels on the left";
    EXPECT_GT(of({255, 0, 255}).CentreX(), frame.width / 2.0) << "the packed one on the right";
}

TEST_F(GlHostTest, Lesson33WithABrokenFileSaysWhyAndFailsCleanly) {
    ScratchData scratch("lesson33_broken");
    // The first picture is good, so the failure can only come from the second.
    scratch.CopyStaged("Uncompressed.tga");
    std::vector<uint8_t> bytes =
        assetgen::EncodeTga(assetgen::Picture(8, 8), assetgen::TgaKind::RunLength, 24);
    bytes.resize(bytes.size() / 2);  // packets end early
    ASSERT_TRUE(assetgen::WriteRaw(scratch.Path("Data/Compressed.tga"), bytes));
    platform::ChangeDirectory(scratch.Root());
    EXPECT_FALSE(StartLesson("33"));
    // Two messages are expected here: the reader gives the reason and the host reports the failed
    // init. In the gallery the reader stays silent and only the host speaks.
    EXPECT_TRUE(Recorded(messages, "Could not read"));
    EXPECT_TRUE(Recorded(messages, "Initialization Failed."));
    platform::ChangeDirectory(testing_support::StageDirectory());
}

// ---- lesson 38 ----------------------------------------------------------

TEST_F(GlHostTest, Lesson38FlutterButterfliesFromTheProgramsOwnBitmaps) {
    for (int id : {105, 106, 107}) {
        images::TextureBitmap bitmap = images::LoadBitmapResource(id);
        // ASSERT, because the next lines dereference the bitmap; an ID without a bitmap gives
        // null, as 104 shows below.
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_EQ(bitmap->Width(), 128);
        EXPECT_EQ(bitmap->Height(), 128);
    }
    EXPECT_EQ(images::LoadBitmapResource(104), nullptr);
    ASSERT_TRUE(StartLesson("38"));
    for (GLuint t : lesson38::state.textures) {
        glBindTexture(GL_TEXTURE_2D, t);
        GLint w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, 128);
    }
    // One butterfly straight ahead, wings level.
    lesson38::Butterfly& b = lesson38::state.butterflies[0];
    b.x = 0;
    b.y = 0;
    b.z = -12;
    b.spin = 0;
    b.flap = 0;
    // Drawing also moves the butterflies, so zero steps are needed to hold this one in the pose
    // the probes expect.
    b.spinStep = b.flapStep = b.fallStep = 0;
    b.image = 0;
    // The others are put just above the lower limit: -17.99 - 0.05 = -18.04 is below -18, so a
    // single draw sends them back to the top. With a step of 0.001 they would only reach -17.991
    // and stay.
    for (int i = 1; i < lesson38::kButterflyCount; ++i) {
        lesson38::state.butterflies[i].y = -17.99f;
        lesson38::state.butterflies[i].fallStep =
            0.05f;  // its own is drawn at random, as small as 0.001
    }
    DrawOnly();
    EXPECT_EQ(lesson38::state.butterflies[1].y, 18)
        << "below -18 a butterfly starts again at the top";
    // Repeats the lesson's own placing, move first and then tilt, so that the probes land on the
    // drawn wing. The two calls cannot change places.
    auto place = [] {
        glTranslatef(0, 0, -12);
        glRotatef(45, 1, 0, 0);
    };
    Rgb wing = PixelAtObject(place, 0.45, 0.2, 0);
    EXPECT_GT(wing[0], 120) << "an orange wing";
    EXPECT_LT(wing[2], wing[0]);
    EXPECT_EQ(PixelAtObject(place, 0.95, -0.95, 0), (Rgb{0, 0, 0}))
        << "its black surround adds nothing";
}

// ---- lesson 46 ----------------------------------------------------------

// Pixels whose colour differs between two frames.
int Differences(const FrameGrab& a, const FrameGrab& b) {
    int count = 0;
    // Three bytes make a pixel, and a pixel counts once however many of its channels differ. Both
    // frames must have the same size, since b is indexed by the length of a.
    for (size_t i = 0; i < a.pixels.size(); i += 3)
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
            a.pixels[i + 2] != b.pixels[i + 2])
            ++count;
    return count;
}

FrameGrab DrawSquares(bool multisample) {
    lesson46::state.useMultisample = multisample;
    // Rotation is off and the angle fixed, so two calls differ only in the multisampling switch.
    // At 20 degrees the edges run aslant to the pixel grid, where smoothing shows; upright edges
    // could fall between pixels and look alike either way.
    lesson46::state.rotating = false;
    lesson46::state.squareAngle = 20;
    host::DrawCurrentLesson();
    glFinish();
    return FrameGrab::Read();
}

TEST_F(GlHostTest, Lesson46MultisamplingSmoothsTheEdgesWhenTheDisplayHasIt) {
    ASSERT_TRUE(StartLesson("46"));
    // Without a sample buffer the two frames would be equal and the comparison below would mean
    // nothing, so the test stops here.
    ASSERT_EQ(lesson46::state.sampleBuffers, 1) << "the window asked for a multisample format";
    EXPECT_EQ(lesson46::state.samples, lesson46::kSamples);
    FrameGrab smooth = DrawSquares(true);
    EXPECT_NE(host::mainWindow->Title().find("multisampling on"), std::string::npos);
    FrameGrab jagged = DrawSquares(false);
    EXPECT_NE(host::mainWindow->Title().find("multisampling off"), std::string::npos);
    EXPECT_FALSE(glIsEnabled(GL_MULTISAMPLE)) << "left off for whatever draws next";
    const int changed = Differences(smooth, jagged);
    EXPECT_GT(changed, 300) << "the edges of the squares change";
    // The upper bound catches a switch that changes more than edges: in a 640 by 480 window, 76800
    // pixels or more would be too many.
    EXPECT_LT(changed, smooth.width * smooth.height / 4) << "the insides do not";
}

TEST_F(GlHostTest, Lesson46WithoutAMultisampleFormatSaysSoAndLooksTheSame) {
    host::LessonEntry row = *host::FindLesson("46");
    // Works on a copy of the table row, so the real entry keeps its sample count. Zero samples
    // makes the host open a window without a multisample buffer.
    row.samples = 0;
    const host::LessonEntry rows[] = {row};
    host::SetRegistry(rows);
    ASSERT_TRUE(StartLesson("46"));
    EXPECT_EQ(lesson46::state.sampleBuffers, 0);
    FrameGrab on = DrawSquares(true);
    FrameGrab off = DrawSquares(false);
    // GL_MULTISAMPLE has no effect without a sample buffer, so not one pixel may differ.
    EXPECT_EQ(Differences(on, off), 0);
    EXPECT_NE(host::mainWindow->Title().find("no multisample buffer"), std::string::npos)
        << host::mainWindow->Title();
    // The window opened from the one-row table is closed before the full table returns, since the
    // other tests look up their lessons there.
    host::CloseMainWindow();
    host::SetRegistry(host::VistrelLessons());
}

TEST_F(GlHostTest, Lesson46SpaceAndMToggleTheirSwitches) {
    ASSERT_TRUE(StartLesson("46"));
    EXPECT_EQ(lesson46::state.squareAngle, 0) << "init starts the turn again";
    // Both switches outlive the lesson, so they are noted here and put back at the end. The checks
    // compare with these values and do not assume a starting position.
    const bool multisample = lesson46::state.useMultisample, rotating = lesson46::state.rotating;
    PressKey(platform::vk::Space);
    KeyDown(platform::vk::Space);
    host::ProcessFrameCommands();
    KeyUp(platform::vk::Space);
    KeyDown('M');
    host::ProcessFrameCommands();
    KeyUp('M');
    EXPECT_NE(lesson46::state.useMultisample, multisample);
    EXPECT_NE(lesson46::state.rotating, rotating);
    lesson46::state.useMultisample = multisample;
    lesson46::state.rotating = rotating;
}

// ---- lesson 26 ----------------------------------------------------------

class ReflectionTest : public GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        // Taken before the lesson starts, so this copy holds none of the handles that init is
        // about to make.
        saved = lesson26::state;
        ASSERT_TRUE(StartLesson("26"));
        // With a fixed distance, no angles and no turning, each probe of the scene lands on the
        // same spot in every frame.
        state.zoom = -7;
        state.xAngle = state.yAngle = state.xSpeed = state.ySpeed = 0;
    }
    void TearDown() override {
        // The base class goes first, while the state still holds the handles of the running
        // lesson. The copy may name a quadric and textures from an earlier run, so these are
        // zeroed before it goes back; otherwise the state would point at objects that no longer
        // exist.
        GlHostTest::TearDown();
        saved.quadric = nullptr;
        for (GLuint& t : saved.textures) t = 0;
        lesson26::state = saved;
    }
    // The frame with the ball at this height, at a point of the floor's frame.
    Rgb PixelWithBallAt(float height, double x, double y, double z) {
        state.height = height;
        // The animation is stopped while drawing so that it cannot move the ball from the height
        // just set, and switched on again afterwards. The probe uses the lesson's own PlaceScene,
        // so it follows the view as the lesson sets it.
        host::animationRunning = 0;
        DrawOnly();
        host::animationRunning = 1;
        return PixelAtObject(lesson26::PlaceScene, x, y, z);
    }
    lesson26::State& state = lesson26::state;
    lesson26::State saved;
};

TEST_F(ReflectionTest, TheMirrorImageShowsInTheFloorDimmedByIt) {
    // At height 60 both the ball and its image are far from the probe, which gives the bare floor
    // for comparison. At height 2 the image is centred at y = -2, since the floor is the plane y =
    // 0, and that is where the probe looks.
    const Rgb floorOnly = PixelWithBallAt(60, 0, -2, 0);
    const Rgb mirrored = PixelWithBallAt(2, 0, -2, 0);
    EXPECT_FALSE(ColourNear(mirrored, floorOnly, 12))
        << "the mirrored ball shows through the floor";
    const Rgb ball = PixelWithBallAt(2, 0, 2, 0);
    // Compares the sums of the three channels. The image only has to be no more than 60 brighter
    // than the ball, which leaves room for highlights and texture.
    EXPECT_GT(int(ball[0]) + ball[1] + ball[2], int(mirrored[0]) + mirrored[1] + mirrored[2] - 60)
        << "the real ball is at least as bright as its dimmed image";
}

TEST_F(ReflectionTest, TheMirrorImageNeverShowsBeyondTheFloor) {
    // So high that its image lies past the floor's near edge.
    const Rgb beyond = PixelWithBallAt(5, 0, -5, 0);
    // A ball at height 5 has its image centred at y = -5, exactly at the probe. The colour is a
    // clear colour of 0.2, 0.5, 1.0 in bytes, with 3 allowed for rounding.
    EXPECT_TRUE(ColourNear(beyond, {51, 128, 255}, 3)) << "only the clear colour outside the floor";
}

TEST_F(ReflectionTest, ABallSunkBelowTheFloorHasNoImageAboveIt) {
    const Rgb floorOnly = PixelWithBallAt(60, 0, 0.5, 0);
    // A ball at -0.5 would mirror to +0.5, exactly the probed point, so without the cut its image
    // would show there.
    const Rgb sunk = PixelWithBallAt(-0.5f, 0, 0.5, 0);
    EXPECT_TRUE(ColourNear(sunk, floorOnly, 3)) << "the clip plane cuts the image above the floor";
}

TEST_F(ReflectionTest, KeysFullScreenAndReEntryKeepTheValues) {
    KeyDown('A');
    host::ProcessFrameCommands();
    KeyUp('A');
    EXPECT_FLOAT_EQ(state.zoom, -6.95f);
    KeyDown(platform::vk::Next);
    host::ProcessFrameCommands();
    KeyUp(platform::vk::Next);
    // Set after the keys have acted, so the value expected at the end does not depend on what they
    // did to the height.
    state.height = 1.25f;
    for (int i = 0; i < 2; ++i) {
        PressCtrlEnter();
        ASSERT_NE(host::mainWindow, nullptr);
        EXPECT_NE(state.quadric, nullptr);
        for (GLuint t : state.textures) EXPECT_TRUE(glIsTexture(t));
    }
    host::SwitchLesson("01");
    // The pointer must be cleared along with the quadric, or the next check for null would take a
    // deleted object for a live one.
    EXPECT_EQ(state.quadric, nullptr) << "kill deletes the quadric";
    host::SwitchLesson("26");
    EXPECT_FLOAT_EQ(state.zoom, -6.95f);
    EXPECT_FLOAT_EQ(state.height, 1.25f);
    EXPECT_NE(state.quadric, nullptr);
}

TEST_F(GlHostTest, Lesson26WithoutItsPicturesSaysWhichAndFailsInit) {
    ScratchData scratch("lesson26_missing");
    // Ball.bmp is left out on purpose, and the message has to name it.
    scratch.CopyStaged("EnvWall.bmp");
    platform::ChangeDirectory(scratch.Root());
    EXPECT_FALSE(StartLesson("26"));
    EXPECT_TRUE(Recorded(messages, "Data/Ball.bmp"));
    platform::ChangeDirectory(testing_support::StageDirectory());
}

}  // namespace
