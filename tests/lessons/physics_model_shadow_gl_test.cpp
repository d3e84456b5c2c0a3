// Lessons 27, 31, 39 and 40 in a real context: the shadow darkens only where
// it falls, the model is drawn with its textures and a plain group, the
// point masses and their texts, the rope on its floor and its keys; re-entry
// and full-screen toggles rebuild what died with the context and keep the
// rest; missing and damaged data files are refused with a message.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/lesson27.h"
#include "lessons/lesson31.h"
#include "lessons/lesson39.h"
#include "lessons/lesson40.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"
#include "tests/support/scratch_data.h"
#include "tests/support/unreadable_file.h"
#include "tools/assetgen/ms3d_writer.h"
#include "tools/assetgen/writers.h"

namespace {

using testing_support::FrameGrab;
using testing_support::GlHostTest;
using Rgb = std::array<uint8_t, 3>;
namespace vk = platform::vk;

using testing_support::Recorded;

// Serves as a brightness from 0 to 765. The bytes are widened to int before they are added, so
// three times 255 does not wrap.
int Sum(Rgb c) {
    return c[0] + c[1] + c[2];
}

// Scratch data made the current directory while it lives.
class ScratchDataHere : public testing_support::ScratchData {
  public:
    // The base class is built first, so its root folder can be asked for here. From then on the
    // lessons' relative paths, such as Data/Object2.txt, lead into the scratch folder.
    explicit ScratchDataHere(const std::string& name) : ScratchData(name) {
        platform::ChangeDirectory(Root());
    }
    // This runs before the base class is destroyed, so the process has already left the scratch
    // folder by then.
    ~ScratchDataHere() { platform::ChangeDirectory(testing_support::StageDirectory()); }
};

// Plays Ctrl and Return for one frame. Each call switches the mode and brings a new context, so
// the tests call it twice to go there and back.
void ToggleFullScreen() {
    host::ctrlHeld = 1;
    host::keyState[vk::Return] = 1;
    host::ProcessFrameCommands();
}

// ---- Lesson 27 ----

class ShadowLesson : public GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        // Start values, keeping the quadric an earlier visit may have left.
        GLUquadric* quadric = lesson27::state.quadric;
        // A plain reset would drop the only pointer to the quadric, and nobody could release it
        // any more. That is why it is carried across the assignment.
        lesson27::state = {};
        lesson27::state.quadric = quadric;
        ASSERT_TRUE(StartLesson("27"));
        host::animationRunning = 0;
        lesson27::state.ySpeed = 0;  // a still object, so frames compare
    }
    // The room's own transform without the object's, handed to PixelAtObject so that points can be
    // given in room coordinates, with the floor at y = -10.
    static void Room() { glTranslatef(0, 0, -20); }
};

TEST_F(ShadowLesson, ShadowDarkensTheFloorBelowTheRingAndNothingElse) {
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_GE(stencilBits, 8) << "overlapping volumes need more than one bit";

    // A point of the ring's centre line, (1.1, 0, 0) from its centre, seen
    // from the light, lands on the floor here.
    const float* L = lesson27::state.lightPosition;
    const float* o = lesson27::state.objectPosition;
    const float p[3] = {o[0] + 1.1f, o[1], o[2]};
    // Solves L.y + (p.y - L.y) * t = -10 for t, the place where the ray from the light through p
    // meets the floor. With a light at y = 5 and a point at y = -5, t = 15 / 10 = 1.5, which is
    // past the point because the floor lies behind it. This needs a light higher than the point.
    const float t = (L[1] - -10.0f) / (L[1] - p[1]);
    const double fx = L[0] + (p[0] - L[0]) * t, fz = L[2] + (p[2] - L[2]) * t;

    DrawOnly();
    // Read with the ring in place, so this is the shadowed value in spite of its name; floorBare
    // below is the floor in full light.
    const Rgb floorLit = PixelAtObject(Room, fx, -10, fz);
    const Rgb wall = PixelAtObject(Room, 6, 4, -20);
    const Rgb ceiling = PixelAtObject(Room, 5, 10, -15);

    // The same scene without the object: nothing casts a shadow.
    const unsigned triangles = lesson27::state.object.planeCount;
    // With a count of 0 there is nothing to draw and nothing to cast a shadow, while the planes
    // themselves stay in place. The count is put back afterwards.
    lesson27::state.object.planeCount = 0;
    DrawOnly();
    const Rgb floorBare = PixelAtObject(Room, fx, -10, fz);
    EXPECT_TRUE(ColourNear(PixelAtObject(Room, 6, 4, -20), wall)) << "the back wall is untouched";
    EXPECT_TRUE(ColourNear(PixelAtObject(Room, 5, 10, -15), ceiling)) << "the ceiling is untouched";
    lesson27::state.object.planeCount = triangles;

    // The first check makes sure that the two ratios are not taken of a black floor. Darkening by
    // 0.4 leaves 0.6 of the light, so a sum of 200 becomes about 120, inside the allowed 80 to
    // 150.
    EXPECT_GT(Sum(floorBare), 60) << "a lit floor";
    EXPECT_LT(Sum(floorLit), Sum(floorBare) * 0.75) << "the floor under the ring is in shadow";
    EXPECT_GT(Sum(floorLit), Sum(floorBare) * 0.4) << "darkened by 0.4, not black";
}

TEST_F(ShadowLesson, WithTheLightLowBesideTheRingTheFloorBelowItIsNotShadowed) {
    // Moving the light moves the shadow: from straight below the ring, no
    // shadow reaches the floor under it.
    const float* o = lesson27::state.objectPosition;
    lesson27::state.lightPosition[0] = o[0];
    // Half a unit above the floor at -10. A ray that leaves this light and passes through the
    // higher ring keeps climbing, so it cannot come down on the floor.
    lesson27::state.lightPosition[1] = -9.5f;
    lesson27::state.lightPosition[2] = o[2] + 8;
    DrawOnly();
    const Rgb floor = PixelAtObject(Room, o[0] + 1.1, -10, o[2] - 3);
    // The same floor point is read again without the object. If the two colours agree, the ring
    // added no shadow there.
    lesson27::state.object.planeCount = 0;
    DrawOnly();
    EXPECT_TRUE(ColourNear(PixelAtObject(Room, o[0] + 1.1, -10, o[2] - 3), floor, 3));
}

TEST_F(ShadowLesson, HeldKeysActEveryCallOnlyTheFirstOfTheMainGroupTheBallAlways) {
    auto& s = lesson27::state;
    const float lightX = s.lightPosition[0], ballX = s.ballPosition[0], ySpeed = s.ySpeed;
    KeyDown('L');
    KeyDown('D');
    KeyDown(vk::Numpad0 + 6);
    // A held key acts once per call, so three calls move the light and the ball by 3 * 0.05 =
    // 0.15. Numpad 6 shares a group with L and loses to it, while the ball's keys are looked at
    // separately.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(host::KeysCurrentLesson(), 1);
    EXPECT_NEAR(s.lightPosition[0], lightX + 0.15f, 1e-5) << "L, three calls";
    EXPECT_NEAR(s.ballPosition[0], ballX + 0.15f, 1e-5) << "D acts beside L";
    EXPECT_FLOAT_EQ(s.objectPosition[0], -2.0f) << "numpad 6 comes after L";
    EXPECT_TRUE(host::keyState['L']) << "nothing is cleared";
    host::EndKeyPass();  // the calls stood for passes: the keys were held through them
    KeyUp('L');
    KeyUp('D');
    KeyUp(vk::Numpad0 + 6);
    KeyDown(vk::Left);
    KeyDown(vk::Right);
    host::KeysCurrentLesson();
    EXPECT_NEAR(s.ySpeed, ySpeed - 0.1f, 1e-5) << "Left before Right";
    host::EndKeyPass();
    KeyUp(vk::Left);
    KeyUp(vk::Right);
    // With no key down there is nothing to handle, and the result says so with 0.
    EXPECT_EQ(host::KeysCurrentLesson(), 0);
}

TEST_F(ShadowLesson, FullScreenTogglesAndReEntryKeepOneQuadricAndTheLight) {
    lesson27::state.lightPosition[0] = 1.5f;
    for (int i = 0; i < 2; ++i) {
        ToggleFullScreen();
        ASSERT_NE(host::mainWindow, nullptr);
        EXPECT_NE(lesson27::state.quadric, nullptr);
    }
    DrawOnly();
    // The lesson is started again without resetting its state, unlike in SetUp. This is how the
    // test can tell what a kill releases (the quadric) from what outlives it (the light's
    // position).
    host::KillCurrentLesson();
    EXPECT_EQ(lesson27::state.quadric, nullptr) << "kill releases the quadric";
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("27"));
    EXPECT_FLOAT_EQ(lesson27::state.lightPosition[0], 1.5f) << "the light stays where it was moved";
    DrawOnly();
}

// Uses the plain fixture, because SetUp of ShadowLesson insists that the lesson starts, and here
// it has to fail. The three kinds of bad file are tried one after the other in the same folder.
TEST_F(GlHostTest, Lesson27RefusesAMissingUnreadableOrMalformedObjectFile) {
    ScratchDataHere scratch("lesson27_object");
    EXPECT_FALSE(StartLesson("27"));
    EXPECT_TRUE(Recorded(messages, "Data/Object2.txt"));
    EXPECT_TRUE(Recorded(messages, "Initialization Failed."));

    // A hundred points and then zero planes: the file is complete and consistent, so the count
    // itself is what gets refused. 99 is the highest allowed, which makes 100 the first one too
    // many.
    std::string text = "100\n";
    for (int i = 0; i < 100; ++i) text += "0 0 0\n";
    ASSERT_TRUE(assetgen::WriteText(scratch.Path("Data/Object2.txt"), text + "0\n"));
    // Cleared before each new attempt, so that a message from an earlier one cannot satisfy the
    // check.
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("27"));
    EXPECT_TRUE(
        Recorded(messages, "is refused:\nthe point count \"100\" is not a number from 0 to 99"));

    // Three points and one plane that names points 1, 2 and 7. Nothing else in the file is out of
    // range, so the message has to name the 7.
    ASSERT_TRUE(assetgen::WriteText(scratch.Path("Data/Object2.txt"),
                                    "3\n0 0 0\n1 0 0\n0 1 0\n1\n1 2 7 0 0 1 0 0 1 0 0 1\n"));
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("27"));
    EXPECT_TRUE(Recorded(messages, "point number \"7\""));

    messages.entries.clear();
    {
        testing_support::NotReadable locked(scratch.Path("Data/Object2.txt"));
        // Taking away the right to read has no effect for some users and file systems. The lesson
        // would then open the file and complain about the 7 again, so the test is skipped and the
        // checks after the block do not run.
        if (!locked.Holds()) GTEST_SKIP() << "this file system lets every file be read";
        EXPECT_FALSE(StartLesson("27"));
    }
    EXPECT_TRUE(Recorded(messages, "Cannot read the shadow object:\nData/Object2.txt"));
    EXPECT_FALSE(Recorded(messages, "No File exist")) << "the file is there";
}

// ---- Lesson 31 ----

auto ModelView(float angle) {
    // Repeats the lesson's camera and turn, so that a point of the model is projected to the pixel
    // where it was drawn. The angle is captured by value and stays good after the function
    // returns.
    return [angle] {
        gluLookAt(75, 75, 75, 0, 0, 0, 0, 1, 0);
        glRotatef(angle, 0, 1, 0);
    };
}

TEST_F(GlHostTest, Lesson31DrawsTheTexturedCottageWithAPlainChimney) {
    lesson31::state.modelAngle = 0;
    ASSERT_TRUE(StartLesson("31"));
    const lessons::Model& model = *lesson31::state.model;
    ASSERT_EQ(model.materialCount, 2);
    // The value 0xFFFFFFFF marks a picture that could not be loaded, as the next test shows. It is
    // not 0, so both have to be ruled out before the name is given to OpenGL.
    for (const lessons::ModelMaterial& m : model.materials) {
        EXPECT_NE(m.textureName, 0u);
        EXPECT_NE(m.textureName, 0xFFFFFFFFu) << m.textureFile << " found despite its case";
        EXPECT_TRUE(glIsTexture(m.textureName));
    }
    DrawOnly();
    // The angle moves on after the model is drawn: the state already says 1, but the picture was
    // made at 0. That is why the pixels below are looked up with ModelView(0).
    EXPECT_FLOAT_EQ(lesson31::state.modelAngle, 1.0f);
    const Rgb brick = PixelAtObject(ModelView(0), -20, -20, 20);
    EXPECT_GT(brick[0], brick[1] + 30) << "red bricks on the front wall";
    EXPECT_GT(brick[0], brick[2] + 30);
    const Rgb roof = PixelAtObject(ModelView(0), 0, 15, 10);
    EXPECT_GT(roof[0], roof[2] + 40) << "clay tiles on the front slope";
    EXPECT_EQ(PixelAtObject(ModelView(0), 16, 34, -10), (Rgb{255, 255, 255}))
        << "the chimney's group has no material: untextured, in the current white";
    // 60 units to the right of the view's centre, past the cottage.
    EXPECT_EQ(PixelAtObject(ModelView(0), 42.4, 0, -42.4), (Rgb{0, 0, 0})) << "black around it";
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "render leaves texturing as it found it";

    // It turns a degree per drawn frame, also while stopped.
    host::animationRunning = 0;
    DrawOnly();
    EXPECT_FLOAT_EQ(lesson31::state.modelAngle, 2.0f);

    // Copied out before the kill, because model refers to an object that belongs to the lesson's
    // state. After the restart the test goes through state.model again.
    const GLuint walls = model.materials[0].textureName;
    host::KillCurrentLesson();
    // OpenGL can answer this only while the context exists, so the window is closed after the
    // check.
    EXPECT_FALSE(glIsTexture(walls)) << "kill deletes the textures";
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("31"));
    EXPECT_FLOAT_EQ(lesson31::state.modelAngle, 2.0f) << "re-entry resumes the angle";
    ToggleFullScreen();
    ToggleFullScreen();
    ASSERT_NE(lesson31::state.model, nullptr);
    EXPECT_TRUE(glIsTexture(lesson31::state.model->materials[1].textureName))
        << "the textures are loaded again in the new context";
}

TEST_F(GlHostTest, Lesson31RefusesMissingAndDamagedModelsAndGoesOnWithoutATexture) {
    ScratchDataHere scratch("lesson31_model");
    EXPECT_FALSE(StartLesson("31"));
    EXPECT_TRUE(
        Recorded(messages, "MilkshapeModel::loadModelData\nNo File exist:\ndata/model.ms3d"));
    EXPECT_TRUE(Recorded(messages, "Couldn't load the model data\\model.ms3d"));

    std::vector<uint8_t> bytes = assetgen::EncodeMs3d(assetgen::MakeCottage());
    // Of these 200 bytes, 14 are the fields behind the materials. The other 186 come out of the
    // last material, which is 361 bytes long, so the cut falls inside the material section.
    bytes.resize(bytes.size() - 200);
    ASSERT_TRUE(assetgen::WriteRaw(scratch.Path("Data/model.ms3d"), bytes));
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("31"));
    EXPECT_TRUE(Recorded(messages,
                         "The model file is damaged (the materials run past the end of the file)"));

    // Whole, but its pictures are not there: the model loads and draws untextured.
    ASSERT_TRUE(assetgen::WriteMs3d(scratch.Path("Data/model.ms3d"), assetgen::MakeCottage()));
    messages.entries.clear();
    ASSERT_TRUE(StartLesson("31"));
    EXPECT_TRUE(Recorded(messages, "LoadMyBitmap\nNo File exist:\ndata/CottageWalls.bmp"));
    EXPECT_EQ(lesson31::state.model->materials[0].textureName, 0xFFFFFFFFu);
    lesson31::state.modelAngle = 0;
    DrawOnly();
    // The same point of the front wall was brick red in the test above; without its picture it
    // shows the plain white.
    EXPECT_EQ(PixelAtObject(ModelView(0), -20, -20, 20), (Rgb{255, 255, 255}));
    host::KillCurrentLesson();
}

// ---- Lesson 39 ----

auto Camera39() {
    return [] { gluLookAt(0, 0, 40, 0, 0, 0, 0, 1, 0); };
}

TEST_F(GlHostTest, Lesson39DrawsMassesLabelsAndRightAlignedTexts) {
    lesson39::state = {};
    ASSERT_TRUE(StartLesson("39"));
    ASSERT_NE(lesson39::state.constantVelocity, nullptr);
    DrawOnly();
    FrameGrab frame = FrameGrab::Read();
    // The limits 200 and 60 accept slightly mixed edge pixels and still keep the three colours
    // apart.
    auto red = [](Rgb c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; };
    auto green = [](Rgb c) { return c[1] > 200 && c[0] < 60 && c[2] < 60; };
    auto white = [](Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };

    auto at = [&](double x, double y) { return Project(Camera39(), x, y, 0); };
    const auto redMass = at(0, 0);
    EXPECT_TRUE(red(frame.At(redMass[0], redMass[1])))
        << "the constant-velocity mass at the origin";
    const auto greenMass = at(10, -5);
    // An 8-pixel point reaches 4 pixels from its centre, so 3 to the right is still inside it. The
    // spring's line leaves to the left, so it cannot be mistaken for the mass.
    EXPECT_TRUE(green(frame.At(greenMass[0] + 3, greenMass[1]))) << "an 8-pixel spring mass";
    const auto anchor = at(3, -5);
    EXPECT_TRUE(green(frame.At(anchor[0], anchor[1]))) << "the line to the spring's anchor";

    // The red label ends at the mass's x, one unit above it.
    const auto labelLow = at(-12, 1), labelHigh = at(0.5, 2);
    FrameGrab::Box label = frame.Find(red, labelLow[0], labelLow[1], labelHigh[0], labelHigh[1]);
    // Asserted first, since the edges of the box mean nothing when no pixel was found. The right
    // edge is then compared with the mass, because right-aligned text ends there whatever its
    // width.
    ASSERT_GT(label.count, 100) << "\"Mass with constant vel\" in outline glyphs";
    EXPECT_NEAR(label.maxX, redMass[0], 4);
    EXPECT_GT(redMass[0] - label.minX, 120) << "a whole line of text";

    // The four white lines end at x = -5.
    const auto textLow = at(-20, 10.8), textHigh = at(0, 14.9);
    FrameGrab::Box text = frame.Find(white, textLow[0], textLow[1], textHigh[0], textHigh[1]);
    ASSERT_GT(text.count, 400);
    // The camera looks straight along z, so the pixel column depends on x alone and the y given
    // here does not matter.
    EXPECT_NEAR(text.maxX, at(-5, 0)[0], 4);
    EXPECT_GT(text.maxY - text.minY, at(0, 14)[1] - at(0, 11)[1]) << "four lines";

    // Blue grid lines between.
    const auto gridLine = at(7, 3.5);
    bool blue = false;
    // Rounding may put the thin line one pixel to either side, so three neighbouring columns are
    // tried. The height 3.5 keeps clear of the horizontal lines.
    for (int dx = -1; dx <= 1; ++dx)
        blue = blue || frame.At(gridLine[0] + dx, gridLine[1]) == Rgb{0, 0, 255};
    EXPECT_TRUE(blue) << "the grid line x = 7";
    EXPECT_EQ(frame.At(at(7.5, 3.5)[0], at(7.5, 3.5)[1]), (Rgb{0, 0, 0})) << "black between lines";
}

TEST_F(GlHostTest, Lesson39StepsInSimulatedTimeAndSwitchesSlowMotion) {
    lesson39::state = {};
    ASSERT_TRUE(StartLesson("39"));
    // A tick is 0.015 seconds, so 100 ticks are 1.5 seconds of clock time and a tenth of that,
    // 0.15, in slow motion. The mass has moved 0.15 units as well, which is one unit per simulated
    // second.
    for (int i = 0; i < 100; ++i) host::TickCurrentLesson();
    EXPECT_NEAR(lesson39::state.elapsedSeconds, 0.15f, 1e-4) << "ten times slower than the clock";
    EXPECT_NEAR(lesson39::state.constantVelocity->massAt(0)->position.x, 0.15f, 1e-4);

    KeyDown(vk::F1 + 1);
    EXPECT_EQ(host::KeysCurrentLesson(), 1);
    KeyUp(vk::F1 + 1);
    EXPECT_FLOAT_EQ(lesson39::state.slowMotionRatio, 1.0f);
    for (int i = 0; i < 100; ++i) host::TickCurrentLesson();
    // At ratio 1 the same 100 ticks add the full 1.5 seconds to the 0.15 from before.
    EXPECT_NEAR(lesson39::state.elapsedSeconds, 1.65f, 1e-3);

    host::keyState[vk::F1 + 1] = host::keyState[vk::F1 + 2] = 1;
    EXPECT_EQ(host::KeysCurrentLesson(), 1);
    EXPECT_FLOAT_EQ(lesson39::state.slowMotionRatio, 1.0f) << "F2 wins";
    // The press of F3 is dropped together with that of F2, not saved up, so the next call finds
    // nothing to do.
    EXPECT_FALSE(host::keyState[vk::F1 + 2]) << "both cleared";
    EXPECT_EQ(host::KeysCurrentLesson(), 0);
}

TEST_F(GlHostTest, Lesson39KeepsItsMassesOverAToggleAndBuildsThemAgainAfterKill) {
    lesson39::state = {};
    ASSERT_TRUE(StartLesson("39"));
    for (int i = 0; i < 50; ++i) host::TickCurrentLesson();
    // A position after 50 ticks differs from the start value of -10 checked below, so masses built
    // anew by a toggle would be noticed.
    const float x = lesson39::state.motionUnderGravitation->massAt(0)->position.x;
    ToggleFullScreen();
    ToggleFullScreen();
    ASSERT_NE(lesson39::state.motionUnderGravitation, nullptr);
    EXPECT_FLOAT_EQ(lesson39::state.motionUnderGravitation->massAt(0)->position.x, x);
    // The lists are addressed by character code from fontBase. Display lists die with their
    // context, unlike the masses, so the font has to be made again.
    EXPECT_TRUE(glIsList(lesson39::state.fontBase + 'A')) << "the font is built in the new context";
    DrawOnly();

    host::KillCurrentLesson();
    EXPECT_EQ(lesson39::state.constantVelocity, nullptr);
    EXPECT_EQ(lesson39::state.fontBase, 0u);
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("39"));
    ASSERT_NE(lesson39::state.motionUnderGravitation, nullptr) << "no freed objects on re-entry";
    EXPECT_FLOAT_EQ(lesson39::state.motionUnderGravitation->massAt(0)->position.x, -10.0f);
    // After a kill the masses start over but the clock does not: 50 ticks of 0.015 / 10 seconds
    // are still on it.
    EXPECT_NEAR(lesson39::state.elapsedSeconds, 0.075f, 1e-4) << "the clock is kept";
    host::TickCurrentLesson();
    DrawOnly();
}

// ---- Lesson 40 ----

TEST_F(GlHostTest, Lesson40DrawsTheRopeOverItsFloor) {
    lesson40::state = {};
    ASSERT_TRUE(StartLesson("40"));
    ASSERT_NE(lesson40::state.rope, nullptr);
    EXPECT_FLOAT_EQ(lesson40::state.rope->massAt(79)->velocity.z, 10.0f)
        << "init kicks the last mass";
    for (int i = 0; i < 200; ++i) host::TickCurrentLesson();
    DrawOnly();
    auto camera = [] { gluLookAt(0, 0, 4, 0, 0, 0, 0, 1, 0); };
    // The place is read from the simulation, because a swinging rope has no fixed spot to test
    // after 200 ticks.
    const lessons::Vec3 p = lesson40::state.rope->massAt(10)->position;
    const Rgb rope = PixelAtObject(camera, p.x, p.y, p.z);
    EXPECT_GT(rope[0], 200);
    EXPECT_GT(rope[1], 200);
    EXPECT_LT(rope[2], 60) << "a yellow rope";
    const Rgb floor = PixelAtObject(camera, 1.5, -1.5, -2.0);
    EXPECT_LT(floor[0], 10);
    EXPECT_GT(floor[2], 60) << "blue floor in front";
}

TEST_F(GlHostTest, Lesson40EachPressNudgesTheAnchorWhichDriftsOn) {
    lesson40::state = {};
    ASSERT_TRUE(StartLesson("40"));
    const lessons::RopeSimulation& rope = *lesson40::state.rope;
    // All keys go down before the one frame is processed, so keys given together compete in the
    // same pass. Each must be cleared by it, including one that lost.
    auto press = [this](std::initializer_list<int> keys) {
        for (int key : keys) KeyDown(key);
        host::ProcessFrameCommands();
        for (int key : keys) {
            EXPECT_FALSE(host::keyState[key]) << "the press is used up";
            KeyUp(key);
        }
    };
    press({vk::Left});
    EXPECT_FLOAT_EQ(lesson40::state.commandedAnchorVelocity.x, -0.5f);
    // A press changes the command, and the ticks carry it to the rope. In 40 ticks of 0.015
    // seconds at -0.5 the anchor moves by -0.3.
    for (int i = 0; i < 40; ++i) host::TickCurrentLesson();
    EXPECT_FLOAT_EQ(rope.anchorVelocity.x, -0.5f) << "nothing brings it back to rest";
    EXPECT_NEAR(rope.anchorPosition.x, -0.5f * 40 * 0.015f, 1e-3);

    press({vk::Left, vk::Right});
    EXPECT_FLOAT_EQ(lesson40::state.commandedAnchorVelocity.x, -1.0f)
        << "Left comes first in the table and adds to the anchor's velocity";
    // A press builds on the rope's actual velocity, not on the last command. Without this tick the
    // rope would still be at -0.5, and the press of Up would bring x back to that value.
    host::TickCurrentLesson();
    press({vk::Up});
    EXPECT_FLOAT_EQ(lesson40::state.commandedAnchorVelocity.x, -1.0f);
    EXPECT_FLOAT_EQ(lesson40::state.commandedAnchorVelocity.z, 0.5f);

    // Paused, a key held down runs the one tick that shows its press, no more.
    host::animationRunning = 0;
    const float x = rope.anchorPosition.x;
    KeyDown(vk::Right);
    for (int i = 0; i < 40; ++i) host::ProcessFrameCommands();
    KeyUp(vk::Right);
    EXPECT_FLOAT_EQ(rope.anchorVelocity.x, -0.5f);
    // The press turned -1.0 into -0.5, and one tick at that speed is 0.0075. The tolerance is far
    // smaller than this, so a second tick would show.
    EXPECT_NEAR(rope.anchorPosition.x, x - 0.5f * 0.015f, 1e-4) << "one tick while paused";
    host::animationRunning = 1;

    for (int i = 0; i < 4; ++i) {
        press({vk::End});
        // The tick between presses hands the new velocity to the rope, so the next press adds to
        // it and the four add up.
        host::TickCurrentLesson();
    }
    for (int i = 0; i < 100; ++i) host::TickCurrentLesson();
    // Compared exactly, because the anchor is set to the floor's height and does not merely come
    // near it.
    EXPECT_EQ(rope.anchorPosition.y, rope.floorLevel) << "lowered onto the floor, and no further";
    EXPECT_EQ(rope.anchorVelocity.y, 0.0f);
    EXPECT_LT(lesson40::state.commandedAnchorVelocity.y, 0.0f) << "the command keeps going down";
}

TEST_F(GlHostTest, Lesson40KeepsItsRopeOverAToggleAndBuildsItAgainAfterKill) {
    lesson40::state = {};
    ASSERT_TRUE(StartLesson("40"));
    for (int i = 0; i < 30; ++i) host::TickCurrentLesson();
    // By now gravity has moved this mass away from the 0 of a new rope, so a toggle that rebuilt
    // the rope would fail the comparison.
    const float y = lesson40::state.rope->massAt(40)->position.y;
    ToggleFullScreen();
    ToggleFullScreen();
    EXPECT_FLOAT_EQ(lesson40::state.rope->massAt(40)->position.y, y);
    host::KillCurrentLesson();
    EXPECT_EQ(lesson40::state.rope, nullptr);
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("40"));
    EXPECT_FLOAT_EQ(lesson40::state.rope->massAt(40)->position.y, 0.0f) << "a fresh straight rope";
    host::TickCurrentLesson();
    DrawOnly();
}

}  // namespace
