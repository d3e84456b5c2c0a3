// Lessons 09, 11, 12, 20, 23, 24, 28 and 29 in a real context: stars,
// flag, display-list boxes, masked figures, the sphere map, the driver's
// text in its clip box, the Bezier patch and its net, the blended texture;
// re-entry and full-screen toggles, and missing or malformed data.
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lesson09.h"
#include "lessons/lesson11.h"
#include "lessons/lesson12.h"
#include "lessons/lesson20.h"
#include "lessons/lesson23.h"
#include "lessons/lesson24.h"
#include "lessons/lesson28.h"
#include "lessons/lesson29.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"
#include "tools/assetgen/writers.h"

namespace {

namespace vk = platform::vk;
using platform::vk::Key;
using Rgb = std::array<uint8_t, 3>;
using testing_support::FrameGrab;

// Ranges from 0 for black to 765 for white; the addition is done in int, so it cannot wrap.
int Sum(Rgb c) {
    return c[0] + c[1] + c[2];
}

// Lesson 29's texture as it was made, read back.
struct Lesson29Texture {
    // Holds 256 x 256 RGB texels, 196608 bytes, which is exactly what the read below writes.
    std::vector<uint8_t> texels = std::vector<uint8_t>(256 * 256 * 3);
    // Needs the lesson's context to be current and its texture made. The texture stays bound
    // afterwards. The copy does not follow later changes, so it is taken after the start being
    // tested.
    Lesson29Texture() {
        glBindTexture(GL_TEXTURE_2D, lesson29::state.texture);
        // Rows are packed without padding, which the index arithmetic in At relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    }
    // Both coordinates must be within 0 to 255; there is no check. Row 0 comes first in memory:
    // At(0, 255) begins at byte (255 * 256 + 0) * 3 = 195840.
    Rgb At(int x, int y) const {
        const uint8_t* t = &texels[(size_t(y) * 256 + x) * 3];
        return Rgb{t[0], t[1], t[2]};
    }
};

// Shared by the tests of eight lessons: resets their global states, and gives key presses, the
// full-screen toggle and a search in the recorded messages.
class SmallLessons : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        lesson09::state = {};
        lesson11::state = {};
        lesson12::state = {};
        lesson20::state = {};
        // The quadric an earlier test left (it ended without a kill) is freed, not dropped.
        if (lesson23::state.quadric) gluDeleteQuadric(lesson23::state.quadric);
        // Must follow the delete above, since it overwrites the pointer that the delete needs.
        lesson23::state = {};
        lesson24::state = {};
        lesson28::state = {};
        lesson29::state = {};
    }
    // A key handled the way the idle pass handles it, without a draw.
    void Press(int key) {
        // One pass of the frame commands sees the key down, and it is up again before the next. A
        // loop of presses therefore counts as separate strokes.
        KeyDown(key);
        host::ProcessFrameCommands();
        KeyUp(key);
    }
    void ToggleFullScreen() {
        // Sets the host's own key flags directly, anew on each call, so two calls in a row are two
        // toggles. The host's question about the mode stays among the messages; a test that
        // inspects them has to sort it out by its caption.
        host::ctrlHeld = 1;
        host::keyState[vk::Return] = 1;
        host::ProcessFrameCommands();
    }
    // Finds a part of a message text; with nothing recorded the result is false.
    bool Recorded(const std::string& text) const {
        for (const auto& e : messages.entries)
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }
};

// --- 09 -------------------------------------------------------------------

TEST_F(SmallLessons, Lesson09StarsGlowInTheirOwnColoursAndTwinkleTwice) {
    ASSERT_TRUE(StartLesson("09"));
    // Paused, the stars keep their angle and distance between frames, so the place computed from
    // the state is where they were drawn.
    host::animationRunning = 0;
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // With blending on, a black star adds nothing to the picture. Blackening all of them leaves
    // just the two coloured below to be seen.
    for (lesson09::Star& star : lesson09::state.stars) star.r = star.g = star.b = 0;
    lesson09::Star& red = lesson09::state.stars[40];
    red.r = 255;
    // The fifty stars are paired from both ends: star i twinkles in the colour of star 49 - i, so
    // star 40 belongs with star 9.
    lesson09::state.stars[49 - 40].g = 255;  // its twinkle partner
    // Repeats the lesson's steps to a star: zoom, tilt, the star's own angle, then out along the
    // arm. The star is held by reference, so the place follows its current values.
    auto at = [&](const lesson09::Star& s) {
        return [&s] {
            glTranslatef(0, 0, lesson09::state.zoom);
            glRotatef(lesson09::state.tilt, 1, 0, 0);
            glRotatef(s.angle, 0, 1, 0);
            glTranslatef(s.distance, 0, 0);
        };
    };
    DrawOnly();
    Rgb star = PixelAtObject(at(red), 0, 0, 0);
    EXPECT_GT(star[0], 150) << "a red star";
    EXPECT_LT(star[1] + star[2], 40);
    EXPECT_EQ(Sum(PixelAtObject(at(red), 2.5, 0, 0)), 0) << "black between the stars";

    // With twinkling on, star 40 is drawn in its partner's green as well as in its own red. The
    // depth test is off and the colours add up, so the same pixel must now be bright in both
    // channels.
    Press(Key('T'));
    EXPECT_TRUE(lesson09::state.twinkle);
    DrawOnly();
    star = PixelAtObject(at(red), 0, 0, 0);
    EXPECT_GT(star[0], 150);
    EXPECT_GT(star[1], 150) << "the partner's green star is drawn over it as well";
}

TEST_F(SmallLessons, Lesson09StarsComeBackAtTheRimWithANewColour) {
    // Set before the start, so the new colour a star gets at the rim is known in advance.
    lesson09::state.random = [] { return 77; };
    ASSERT_TRUE(StartLesson("09"));
    lesson09::Star& star = lesson09::state.stars[3];
    // Less than one tick's step of 0.01: 0.005 - 0.01 = -0.005 lies past the centre, and the star
    // is put back by 5 units to 4.995.
    star.distance = 0.005f;
    star.r = 1;
    const float angle = star.angle;
    host::TickCurrentLesson();
    EXPECT_NEAR(star.distance, 4.995f, 1e-5);
    EXPECT_EQ(star.r, 77);
    // Star 3 of 50 turns by 3 / 50 = 0.06 degrees a tick, so outer indexes turn faster than inner
    // ones.
    EXPECT_FLOAT_EQ(star.angle, angle + 3.0f / 50) << "turns by its index alone";
    EXPECT_NEAR(lesson09::state.spin, 0.5f, 1e-4);

    Press(vk::Prior);
    Press(vk::Down);
    // One press each from the starting values: the zoom goes from -15 to -15.2 and the tilt from
    // 90 to 90.5.
    EXPECT_FLOAT_EQ(lesson09::state.zoom, -15.2f);
    EXPECT_FLOAT_EQ(lesson09::state.tilt, 90.5f);
}

// --- 11 -------------------------------------------------------------------

TEST_F(SmallLessons, Lesson11ShowsTheFlagAndWavesOnlyWhilePlaying) {
    ASSERT_TRUE(StartLesson("11"));
    // GL_POLYGON_MODE returns two values, the front mode first and the back mode second, so a
    // single integer would be overrun.
    GLint modes[2];
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE) << "front faces as lines";
    EXPECT_EQ(modes[1], GL_FILL) << "back faces filled";
    host::animationRunning = 0;
    DrawOnly();
    // The point in the middle of the flag's grid. The angles are still 0, so the shift by -12 is
    // the whole transformation and the wave height is taken from the point itself.
    const float* middle = lesson11::state.points[22][22];
    Rgb sun = PixelAtObject([] { glTranslatef(0, 0, -12); }, middle[0], middle[1], middle[2]);
    EXPECT_GT(sun[0], 200) << "the golden sun in the middle of the flag";
    EXPECT_GT(sun[1], 150);
    EXPECT_LT(sun[2], 140);
    // The wave travels by handing each column's height to its neighbour, so what column 1 holds
    // now must turn up in column 0 once the wave has moved by one.
    const float column1 = lesson11::state.points[1][5][2];
    // With the first draw these make four paused frames, more than the three it takes to move the
    // wave while playing. The wave and the angle must both be where they were.
    DrawOnly();
    DrawOnly();
    DrawOnly();
    EXPECT_EQ(lesson11::state.xAngle, 0.0f) << "paused, nothing moves";
    EXPECT_NE(lesson11::state.points[0][5][2], column1);

    host::animationRunning = 1;
    DrawOnly();
    DrawOnly();
    EXPECT_NE(lesson11::state.points[0][5][2], column1) << "the second frame leaves it";
    DrawOnly();
    EXPECT_FLOAT_EQ(lesson11::state.points[0][5][2], column1) << "the third moves it on";
    // Three frames at 0.3 degrees each; the four paused frames added nothing.
    EXPECT_FLOAT_EQ(lesson11::state.xAngle, 0.9f);
}

// --- 12 -------------------------------------------------------------------

TEST_F(SmallLessons, Lesson12BuildsAPyramidOfFifteenBoxesInTheRowColours) {
    ASSERT_TRUE(StartLesson("12"));
    EXPECT_TRUE(glIsList(lesson12::state.boxList));
    // Both lists come from one block of consecutive names, so the second is found by adding 1 to
    // the first.
    EXPECT_EQ(lesson12::state.topList, lesson12::state.boxList + 1);
    DrawOnly();
    // The boxes are lit, so their exact shade depends on the light. Each row is judged by how its
    // channels compare with each other, and what names the expected colour in the failure text.
    struct Row {
        int row;
        bool (*hue)(Rgb);
        const char* what;
    };
    const Row rows[] = {
        {1, [](Rgb c) { return c[0] > 25 && c[1] < c[0] / 3 && c[2] < c[0] / 3; }, "red"},
        {2, [](Rgb c) { return c[0] > c[1] && c[1] > c[2] + 15; }, "orange"},
        {3, [](Rgb c) { return std::abs(c[0] - c[1]) < 30 && c[1] > c[2] + 40; }, "yellow"},
        {4, [](Rgb c) { return c[1] > 25 && c[0] < c[1] / 3 && c[2] < c[1] / 3; }, "green"},
        {5, [](Rgb c) { return std::abs(c[1] - c[2]) < 30 && c[1] > c[0] + 40; }, "cyan"},
    };
    // Row r has r boxes, so rows 1 to 5 give 1 + 2 + 3 + 4 + 5 = 15.
    for (const Row& r : rows)
        for (int column = 0; column < r.row; ++column) {
            // Places a row centred on x = 0 with 2.8 units between boxes: row 3 stands at -2.8, 0
            // and 2.8. Rows are 2.4 apart in height, from y = 5 for the top one down to -4.6 for
            // row 5.
            auto box = [&] {
                glTranslatef(1.4f + 2.8f * column - 1.4f * r.row, (6 - r.row) * 2.4f - 7.0f, -20);
            };
            Rgb c = PixelAtObject(box, 0, 0, 0);
            EXPECT_TRUE(r.hue(c)) << "row " << r.row << " box " << column << " should be " << r.what
                                  << ", is " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
        }
    // Seven units to the left of the single top box, at its height.
    EXPECT_EQ(Sum(PixelAtObject([] { glTranslatef(0, 0, -20); }, -7, 5, 0)), 0)
        << "black beside the top box";

    Press(vk::Up);
    Press(vk::Left);
    EXPECT_FLOAT_EQ(lesson12::state.xAngle, 0.2f);
    EXPECT_FLOAT_EQ(lesson12::state.yAngle, -0.2f);
    Press(vk::Space);
    EXPECT_EQ(lesson12::state.xAngle, 0.0f);
    EXPECT_EQ(lesson12::state.yAngle, 0.0f);
}

// --- 20 -------------------------------------------------------------------

class MaskingLesson : public SmallLessons {
  protected:
    // A point of the first scene's tiles, in texels of one 128-texel tile
    // from the middle of the tile at (column 1, row 1).
    static std::array<double, 2> TilePoint(double dx, double dy) {
        // Four tiles span the 2.2 units from -1.1 to 1.1, so a tile is 0.55 wide and the middle of
        // tile 1 lies at -1.1 + 0.825 = -0.275. An offset of 25 texels adds 25 / 128 * 0.55 =
        // 0.107.
        const double tile = 2.2 / 4;
        return {-1.1 + tile * 1.5 + dx / 128 * tile, -1.1 + tile * 1.5 + dy / 128 * tile};
    }
    // Reads from the frame already drawn. The depth z must be that of the scene on show: -2 for
    // the tiles, -3 for the spinning picture.
    Rgb At(std::array<double, 2> p, float z = -2) {
        return PixelAtObject([z] { glTranslatef(0, 0, z); }, p[0], p[1], 0);
    }
    // Draws a new frame with the given flag and leaves the flag set that way. A colour wanted from
    // the earlier frame has to be read before the next call.
    Rgb Masked(bool masking, std::array<double, 2> p, float z = -2) {
        lesson20::state.masking = masking;
        DrawOnly();
        return At(p, z);
    }
};

TEST_F(MaskingLesson, MaskedTilesCoverTheLogoAndLetItShowAroundThem) {
    ASSERT_TRUE(StartLesson("20"));
    // Keeps the tiles from scrolling and the flower from turning, so the probes stay on the same
    // texels in all the frames compared.
    host::animationRunning = 0;
    const auto ball = TilePoint(0, 0), hole = TilePoint(25, 0), ring = TilePoint(0, 45);
    // The ball's bright middle replaces the logo under it.
    Rgb c = Masked(true, ball);
    EXPECT_GT(c[0], 235);
    EXPECT_GT(c[1], 225);
    EXPECT_GT(c[2], 190) << "the ball's pale centre";
    // Where the mask is white and the image black, the logo shows unchanged.
    Rgb throughMask = Masked(true, hole);
    EXPECT_GT(Sum(throughMask), 150) << "the logo shows in the ring's hole";
    // In the hole the figure is black and its mask white, so neither step changes the logo. Both
    // settings must give the same pixel, within 3 for rounding.
    EXPECT_TRUE(ColourNear(throughMask, Masked(false, hole), 3));
    // Without the mask the logo is added into the figure as well.
    Rgb maskedRing = Masked(true, ring), addedRing = Masked(false, ring);
    // The mask blackens the ground under the figure before the figure is added. Without it the
    // logo's own light remains and is added in, so the ring comes out brighter.
    EXPECT_GT(Sum(addedRing), Sum(maskedRing) + 60) << "the background shows through the figure";
    // Adding light cannot darken a channel; the 2 allows for rounding.
    for (int i = 0; i < 3; ++i) EXPECT_GE(addedRing[i] + 2, maskedRing[i]);
}

TEST_F(MaskingLesson, TheSpinningFlowerCoversTheLogoOnlyWithItsPetals) {
    ASSERT_TRUE(StartLesson("20"));
    host::animationRunning = 0;
    Press(vk::Space);
    EXPECT_TRUE(lesson20::state.spinningScene);
    // 256 texels over 2.2 units, one unit further back.
    auto flower = [](double texels, double degrees) {
        // Turns texels from the centre and a direction into scene units: 100 texels are 100 / 256
        // * 2.2 = 0.86 units.
        const double r = texels / 256 * 2.2, a = degrees * 3.14159265 / 180;
        return std::array<double, 2>{r * std::cos(a), r * std::sin(a)};
    };
    Rgb petal = Masked(true, flower(100, 0), -3);
    EXPECT_GT(petal[0], 170);
    EXPECT_GT(petal[0], petal[1] + 80) << "a pink petal";
    // The same distance from the centre, turned by 22.5 degrees, falls between two petals. There
    // the masked and the unmasked picture must agree.
    Rgb gap = Masked(true, flower(100, 22.5), -3);
    EXPECT_TRUE(ColourNear(gap, Masked(false, flower(100, 22.5), -3), 3))
        << "the logo between the petals";
    EXPECT_GT(Sum(gap), 150);

    // The last call to Masked left the flag off. It is turned on here so that the key below has
    // something to switch off.
    lesson20::state.masking = true;
    // A tick adds 0.002, which gives 1.001; one full turn is taken off and 0.001 is left, rather
    // than an exact 0.
    lesson20::state.roll = 0.999f;
    host::TickCurrentLesson();
    EXPECT_NEAR(lesson20::state.roll, 0.001f, 1e-5) << "a full turn wraps round to 0";
    Press(Key('M'));
    EXPECT_FALSE(lesson20::state.masking);
}

// --- 23 -------------------------------------------------------------------

TEST_F(SmallLessons, Lesson23SphereReflectsSkyAboveAndChequersBelow) {
    ASSERT_TRUE(StartLesson("23"));
    host::animationRunning = 0;
    // The lesson begins with shape 1, and one press steps to 2.
    Press(vk::Space);
    EXPECT_EQ(lesson23::state.shape, 2) << "from the cylinder to the sphere";
    auto shape = [] { glTranslatef(0, 0, lesson23::state.z); };
    DrawOnly();
    // Blue minus red along a row of points across the sphere (clouds are white).
    auto blueOverRed = [&](double y) {
        // Averages over five points so that one white cloud or one cream square does not decide
        // the result. The square root gives the depth on a sphere of radius 1.3. With x up to 0.6
        // it is defined for y up to about 1.15, and 0.9 is well within that.
        int sum = 0;
        for (double x : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
            Rgb c = PixelAtObject(shape, x, y, std::sqrt(1.69 - x * x - y * y));
            sum += c[2] - c[0];
        }
        return sum / 5;
    };
    const int upper = blueOverRed(0.9), lower = blueOverRed(-0.9);
    EXPECT_GT(upper, 30) << "blue sky mirrored in the upper half";
    EXPECT_LT(lower, -30) << "red and cream chequers in the lower half";
    // The background has its own texture coordinates. With generation left on they would be
    // ignored and the landscape would slide with the view.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S)) << "generation is off again for the background";

    auto background = [] { glTranslatef(0, 0, lesson23::state.z - 24); };
    const Rgb sky = PixelAtObject(background, -10, 8, 10);
    EXPECT_GT(sky[2], sky[0] + 40) << "the landscape behind: sky at the top";

    Press(Key('E'));
    DrawOnly();
    // The texture stays the same when the key is pressed; just the coordinates change. The two
    // halves are summed, so the change may show in either of them.
    EXPECT_GT(std::abs(blueOverRed(0.9) - upper) + std::abs(blueOverRed(-0.9) - lower), 40)
        << "without the environment the sphere shows its own texture coordinates";
}

TEST_F(SmallLessons, Lesson23KeysStepShapesAndFiltersAndKeepTheSceneTextured) {
    ASSERT_TRUE(StartLesson("23"));
    // Four presses go once round the four shapes and come back to the start, 1.
    const int shapes[] = {2, 3, 0, 1};
    for (int expected : shapes) {
        Press(vk::Space);
        EXPECT_EQ(lesson23::state.shape, expected);
    }
    for (unsigned expected : {1u, 2u, 0u}) {
        Press(Key('F'));
        EXPECT_EQ(lesson23::state.filter, expected);
        DrawOnly();
        GLint bound = 0;
        // The background is the last texture bound in a frame, so the binding left after the draw
        // tells which filter's copy was used. A name of 0 would be the default texture, meaning
        // that none was loaded.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), lesson23::state.backgrounds[expected]);
        EXPECT_NE(bound, 0);
    }
    Press(Key('L'));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    Press(vk::Right);
    EXPECT_FLOAT_EQ(lesson23::state.ySpeed, 0.03f);
    Press(Key('X'));
    EXPECT_EQ(lesson23::state.ySpeed, 0.0f);
}

// --- 24 -------------------------------------------------------------------

class DriverLesson : public SmallLessons {
  protected:
    // Pixels of the colour in rows y0..y1 (from the top of the view).
    static FrameGrab::Box Find(const FrameGrab& frame, bool (*accept)(Rgb), int y0, int y1) {
        // The grabbed frame counts its rows from the bottom and the tests count from the top, so
        // the two limits are turned over and change places. In a view 480 high, rows 16 to 112
        // become 367 to 463. Rows outside the view are cut off.
        const int h = frame.height;
        return frame.Find([accept](Rgb c) { return accept(c); }, 0, std::max(h - 1 - y1, 0), -1,
                          std::min(h - 1 - y0, h - 1));
    }
    // The hues are kept apart where rows of the list may hold both: Yellow needs red above 200 and
    // Green below 160. Orange ends below 200 in green, where Yellow begins above it.
    static bool Yellow(Rgb c) { return c[0] > 200 && c[1] > 200 && c[2] < 170; }
    static bool Green(Rgb c) { return c[1] > 200 && c[0] < 160 && c[2] < 160; }
    static bool Pink(Rgb c) {
        return c[0] > 200 && c[1] > 90 && c[1] < 160 && c[2] > 90 && c[2] < 160;
    }
    static bool Orange(Rgb c) { return c[0] > 200 && c[1] > 140 && c[1] < 200 && c[2] < 130; }
    static bool Blue(Rgb c) { return c[2] > 200 && c[0] < 160 && c[1] < 160; }
};

TEST_F(DriverLesson, PrintsTheDriverAndKeepsTheListInsideItsBox) {
    ASSERT_TRUE(StartLesson("24"));
    DrawOnly();
    const int h = lessons::ViewHeight();
    FrameGrab frame = FrameGrab::Read();
    // The limits below are worked out from h, so the grabbed frame must have that height or they
    // would point at other rows.
    ASSERT_EQ(frame.height, h);
    EXPECT_FALSE(Find(frame, Pink, 16, 112).Empty()) << "the labels";
    EXPECT_FALSE(Find(frame, Orange, 16, 112).Empty()) << "the driver's strings";
    EXPECT_FALSE(Find(frame, Blue, h - 58, h - 26).Empty()) << "the footer";
    // Nine rows fit in the box. With fewer entries nothing would reach its lower edge or scroll,
    // and the clipping checks would pass without testing anything.
    ASSERT_GT(lesson24::state.largestExtension, 9) << "this driver lists many extensions";
    const FrameGrab::Box first = Find(frame, Yellow, 129, 200);
    EXPECT_FALSE(first.Empty()) << "the first extension's name";
    EXPECT_GE(first.minX, 50);
    EXPECT_FALSE(Find(frame, Green, 129, 200).Empty()) << "its number";
    EXPECT_TRUE(Find(frame, Yellow, h - 63, h - 1).Empty()) << "nothing below the clip box";
    EXPECT_EQ(frame.At(frame.width / 2, h - 1 - 128), (Rgb{255, 255, 255})) << "the divider";

    // Scrolled up, the rows pass under the header without showing there.
    lesson24::state.scroll = 32 * 4;
    DrawOnly();
    frame = FrameGrab::Read();
    EXPECT_TRUE(Find(frame, Yellow, 0, 127).Empty()) << "nothing above the clip box";
    EXPECT_TRUE(Find(frame, Green, 0, 127).Empty());
    EXPECT_FALSE(Find(frame, Pink, 16, 112).Empty()) << "the header is never clipped";
    EXPECT_FALSE(Find(frame, Yellow, 129, h - 65).Empty());
}

TEST_F(DriverLesson, ScrollsWithinTheList) {
    ASSERT_TRUE(StartLesson("24"));
    Press(vk::Down);
    EXPECT_EQ(lesson24::state.scroll, 0) << "not above the first row";
    Press(vk::Up);
    EXPECT_EQ(lesson24::state.scroll, 0) << "nothing is known of the list before a frame";
    DrawOnly();
    // Each press moves the list by 2 pixels once a frame has counted the entries, so two up and
    // one down end at 2.
    Press(vk::Up);
    Press(vk::Up);
    EXPECT_EQ(lesson24::state.scroll, 4);
    Press(vk::Down);
    EXPECT_EQ(lesson24::state.scroll, 2);
    // Entries beyond the ninth, at 32 pixels each: with 20 entries the list can move (20 - 9) * 32
    // = 352 pixels. The scroll is put right at this limit, where one more press must not change
    // it.
    const int end = (lesson24::state.largestExtension - 9) * 32;
    lesson24::state.scroll = end;
    Press(vk::Up);
    EXPECT_EQ(lesson24::state.scroll, end) << "the last entry stops at the ninth row";
}

// --- 28 -------------------------------------------------------------------

TEST_F(SmallLessons, Lesson28DrawsTheTexturedPatchUnderItsRedNet) {
    ASSERT_TRUE(StartLesson("28"));
    // Repeats the lesson's own view: back by 4, tilted by -75 degrees, then turned about the
    // patch's axis. The turn is read when the place is used, so it fits the latest frame.
    auto place = [] {
        glTranslatef(0, 0, -4);
        glRotatef(-75, 1, 0, 0);
        glRotatef(lesson28::state.turn, 0, 0, 1);
    };
    DrawOnly();
    // The net over the corner control point: a red pixel in its neighbourhood.
    const auto corner = lesson28::state.patch.control[0][0];
    const auto at = Project(place, corner.x, corner.y, corner.z);
    bool red = false;
    // The net is drawn in thin lines, and the projected point can round to the pixel beside one.
    // One red pixel among the nine is enough.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            Rgb c = PixelAt(at[0] + dx, at[1] + dy);
            red = red || (c[0] > 200 && c[1] < 60 && c[2] < 60);
        }
    EXPECT_TRUE(red) << "the control net is drawn in red";

    // The net lies over the patch and could put a red line across the point tested next, so it is
    // hidden first.
    Press(vk::Space);
    EXPECT_FALSE(lesson28::state.showNet);
    DrawOnly();
    // The middle of a Bezier patch, worked out in two steps: the point at 0.5 on the curve of each
    // of the four rows, then the point at 0.5 on the curve those four points define.
    lesson28::Point rows[4];
    for (int i = 0; i < 4; ++i)
        rows[i] = lesson28::CurvePoint(lesson28::state.patch.control[i], 0.5f);
    const lesson28::Point middle = lesson28::CurvePoint(rows, 0.5f);
    Rgb skin = PixelAtObject(place, middle.x, middle.y, middle.z);
    EXPECT_GT(skin[0], 80) << "the portrait's face in the middle of the patch";
    EXPECT_GT(skin[0], skin[2] + 30);
    EXPECT_TRUE(ColourNear(PixelAtObject(place, 1.6, 0, 0), {13, 13, 13}, 1))
        << "dark grey beside it";
}

TEST_F(SmallLessons, Lesson28SubdivisionKeysRebuildTheListDownToOne) {
    ASSERT_TRUE(StartLesson("28"));
    GLuint list = lesson28::state.patch.list;
    ASSERT_TRUE(glIsList(list));
    // From the starting 7 to 8. The old list must be gone and the new one must have a different
    // name; a list rebuilt under the old name would fail the check below.
    Press(vk::Up);
    EXPECT_EQ(lesson28::state.subdivisions, 8);
    EXPECT_TRUE(glIsList(lesson28::state.patch.list));
    EXPECT_FALSE(glIsList(list)) << "the old list is deleted";
    // Seven presses lead from 8 to 1 and the other three must do nothing. At 0 the patch would
    // have no strips to draw.
    for (int i = 0; i < 10; ++i) Press(vk::Down);
    EXPECT_EQ(lesson28::state.subdivisions, 1);
    list = lesson28::state.patch.list;
    Press(vk::Down);
    EXPECT_EQ(lesson28::state.patch.list, list) << "below one nothing is rebuilt";
    Press(vk::Right);
    EXPECT_FLOAT_EQ(lesson28::state.turn, 0.8f);
}

// --- 29 -------------------------------------------------------------------

TEST_F(SmallLessons, Lesson29BlendsTheUpperRightQuarterIntoTheMiddle) {
    ASSERT_TRUE(StartLesson("29"));
    // The images have 4 bytes a pixel, while the files hold 3: 256 * 256 * 3 = 196608 bytes, the
    // count ReadRaw returns for a whole file. They are read here to work out the blend
    // independently of the lesson.
    auto monitor = lesson29::MakeImage(256, 256, 4), gl = lesson29::MakeImage(256, 256, 4);
    ASSERT_EQ(lesson29::ReadRaw("Data/Monitor.raw", *monitor), 196608u);
    ASSERT_EQ(lesson29::ReadRaw("Data/GL.raw", *gl), 196608u);
    const Lesson29Texture texture;
    auto texel = [&](int x, int y) { return texture.At(x, y); };
    struct Probe {
        int x, y;
    };
    // The blended square covers texels 64 to 191 both ways. The probes are its first corner, an
    // inner point and its last corner.
    for (Probe p : {Probe{64, 64}, Probe{100, 150}, Probe{191, 191}}) {
        const uint8_t* d = monitor->At(p.x, p.y);
        // The source square starts at 127, 63 beyond the target: texel 64 takes from 127 and texel
        // 191 from 254.
        const uint8_t* s = gl->At(p.x + 63, p.y + 63);
        Rgb expected;
        // The weights are 127 for the source and 128 for the monitor, divided by 256 with the
        // fraction dropped. For d = 100 and s = 200 that is 38200 / 256 = 149. Since the weights
        // add up to 255, two white texels give 254.
        for (int i = 0; i < 3; ++i) expected[i] = uint8_t((128 * d[i] + 127 * s[i]) / 256);
        EXPECT_EQ(texel(p.x, p.y), expected) << "blended at " << p.x << "," << p.y;
    }
    // One texel left of the square, one right of it, and one far off in a corner of the picture.
    // These must be untouched copies, so an error of one in the edges shows up.
    for (Probe p : {Probe{63, 64}, Probe{192, 100}, Probe{10, 250}}) {
        const uint8_t* d = monitor->At(p.x, p.y);
        EXPECT_EQ(texel(p.x, p.y), (Rgb{d[0], d[1], d[2]})) << "the monitor alone at " << p.x;
    }
    // Most of the square differs visibly from the monitor alone.
    int changed = 0;
    for (int y = 64; y < 192; ++y)
        for (int x = 64; x < 192; ++x) {
            const uint8_t* d = monitor->At(x, y);
            changed += std::abs(Sum(texel(x, y)) - (d[0] + d[1] + d[2])) > 60;
        }
    // More than 8192 of the 16384 texels in the square. It guards against a blend that is right by
    // its formula but takes an empty part of the source.
    EXPECT_GT(changed, 128 * 128 / 2);

    DrawOnly();
    Rgb face = PixelAtObject([] { glTranslatef(0, 0, -5); }, 0, 0, 1);
    // Texel (128, 128) lies at the middle of the texture and so at the middle of the face. The
    // tolerance leaves room for filtering between neighbouring texels.
    EXPECT_TRUE(ColourNear(face, texel(128, 128), 8)) << "the texture on the front face";
    EXPECT_FLOAT_EQ(lesson29::state.zAngle, 0.4f) << "turns on every frame";
}

// --- every lesson: re-entry and full-screen toggles -----------------------

TEST_F(SmallLessons, ReEntryAndFullScreenTogglesKeepEachLessonWorking) {
    for (const char* id : {"09", "11", "12", "20", "23", "24", "28", "29"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(StartLesson(id));
        DrawOnly();
        ToggleFullScreen();
        ToggleFullScreen();
        ASSERT_NE(host::mainWindow, nullptr);
        EXPECT_STREQ(host::currentLessonId, id);
        // Going to another lesson and back runs the kill and then the init in a window that is
        // already open, which the toggles alone do not show.
        host::SwitchLesson("01");
        host::SwitchLesson(id);
        EXPECT_STREQ(host::currentLessonId, id);
        DrawOnly();
        // GL keeps an error flag until it is asked for, so this one question also covers the calls
        // made earlier in the same context.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        host::CloseMainWindow();
    }
    // Only the host's own question about the full-screen mode (Xvfb has none).
    for (const auto& e : messages.entries)
        if (e.caption != "Tavo GL") ADD_FAILURE() << e.caption << ": " << e.text;
}

TEST_F(SmallLessons, LessonStateSurvivesLeavingAndInitResetsWhatItOwns) {
    ASSERT_TRUE(StartLesson("28"));
    Press(vk::Up);
    Press(vk::Space);
    // A value the init must overwrite, in contrast to the subdivisions and the net flag, which
    // have to come through the toggle.
    lesson28::state.patch.control[1][1].z = 5;
    ToggleFullScreen();
    EXPECT_EQ(lesson28::state.subdivisions, 8);
    EXPECT_FALSE(lesson28::state.showNet);
    EXPECT_EQ(lesson28::state.patch.control[1][1].z, 0.5) << "init sets the control points again";
    EXPECT_TRUE(glIsList(lesson28::state.patch.list)) << "a list of the new context";
    host::SwitchLesson("24");
    Press(vk::Up);  // before any frame: no list known, no scroll
    // This frame counts the extensions, so the press that follows it scrolls by 2 where the one
    // before it did nothing.
    DrawOnly();
    Press(vk::Up);
    host::SwitchLesson("23");
    GLUquadric* quadric = lesson23::state.quadric;
    ToggleFullScreen();
    // The quadric is an object of GLU and not of the context, so the one from before the toggle
    // can go on being used. A second one would leave the first without an owner.
    EXPECT_EQ(lesson23::state.quadric, quadric) << "one quadric across toggles";
    host::SwitchLesson("24");
    EXPECT_EQ(lesson24::state.scroll, 2) << "the scroll is kept";
    host::SwitchLesson("20");
    lesson20::state.masking = false;
    host::SwitchLesson("01");
    EXPECT_EQ(lesson23::state.quadric, nullptr) << "kill deleted the quadric";
    host::SwitchLesson("20");
    EXPECT_FALSE(lesson20::state.masking);
}

// --- missing and malformed data -------------------------------------------

class SmallLessonsData : public SmallLessons {
  protected:
    // Moves into a folder whose Data is empty, so a lesson finds just what the test has written
    // there.
    void SetUp() override {
        SmallLessons::SetUp();
        // The process number keeps two runs at the same time out of each other's folder. A
        // leftover with the same number is removed before use.
        root = std::filesystem::temp_directory_path() /
               ("vistrel-small-data-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Data");
        platform::ChangeDirectory(root.string());
    }
    void TearDown() override {
        // Leaves the folder before deleting it, and puts the later tests back where the staged
        // data is.
        platform::ChangeDirectory(testing_support::StageDirectory());
        std::filesystem::remove_all(root);
        SmallLessons::TearDown();
    }
    // Stores the bytes as they are, under Data in the test's folder; the folder exists since
    // SetUp.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        assetgen::WriteRaw((root / "Data" / name).string(), bytes);
    }
    std::filesystem::path root;
};

TEST_F(SmallLessonsData, MissingPicturesAreNamedAndFailInitExceptWhereTheLessonGoesOn) {
    struct Case {
        const char* id;
        const char* file;  // the picture the lesson names first
        bool starts;
    };
    // Lessons 12 and 28 start without their picture and must still draw a frame free of GL errors.
    // The others must report the file and then fail.
    const Case cases[] = {
        {"09", "Data/Star.bmp", false}, {"11", "Data/Tim.bmp", false},
        {"12", "Data/Cube.bmp", true},  {"20", "Data/logo.bmp", false},
        {"23", "Data/BG.bmp", false},   {"28", "./data/Tavo.bmp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The checks below look at the first entry, so the messages of the case before have to go.
        messages.entries.clear();
        EXPECT_EQ(StartLesson(c.id), c.starts);
        ASSERT_FALSE(messages.entries.empty());
        EXPECT_EQ(messages.entries[0].caption, "No File:");
        EXPECT_NE(messages.entries[0].text.find(c.file), std::string::npos);
        if (c.starts) {
            DrawOnly();
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        } else {
            EXPECT_TRUE(Recorded("Initialization Failed."));
        }
        // This lesson reports a second time when the missing bitmap cannot be examined. The size
        // is checked before the entry is read, and the caption ends in a line break that belongs
        // to it.
        if (std::string(c.id) == "20") {
            ASSERT_GE(messages.entries.size(), 2u);
            EXPECT_EQ(messages.entries[1].text, "Failed GetObject(hbm,sizeof(BITMAP),&BMP)");
            EXPECT_EQ(messages.entries[1].caption, "LoadGLTextures_12\n");
        }
        // After a failed start there may be no window, and closing is done only if there is one.
        if (host::mainWindow) host::CloseMainWindow();
    }
}

TEST_F(SmallLessonsData, DriverLessonRefusesAMissingOrForeignFontSilently) {
    EXPECT_FALSE(StartLesson("24"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Initialization Failed.");
    assetgen::Picture picture(16, 16);
    // The same picture is written twice and just the encoding differs, so the refusal of the first
    // file and the success of the second come from the run-length form and not from the size or
    // the colours.
    Write("Font.TGA", assetgen::EncodeTga(picture, assetgen::TgaKind::RunLength, 24));
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("24"));
    EXPECT_EQ(messages.entries.size(), 1u) << "only the host's own message";
    Write("Font.TGA", assetgen::EncodeTga(picture, assetgen::TgaKind::Uncompressed, 24));
    EXPECT_TRUE(StartLesson("24"));
}

TEST_F(SmallLessonsData, BlitLessonRefusesOnlyAMissingPicture) {
    const std::vector<uint8_t> whole(196608, 100);
    // The folder starts out empty, so there is usually nothing to remove; remove then returns
    // false and does not throw. GL.raw is complete, which leaves the monitor picture as the one
    // fault.
    std::filesystem::remove(root / "Data" / "Monitor.raw");
    Write("GL.raw", whole);
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("29"));
    ASSERT_GE(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].text, "Unable To Open Image File");
    EXPECT_EQ(messages.entries[1].text, "Could Not Read 'Monitor.raw' Image Data");
    EXPECT_EQ(messages.entries[1].caption, "TEXTURE ERROR");
}

// A file of the wrong size is read without complaint: what it lacks reads
// as 255, what it has beyond the picture is ignored.
TEST_F(SmallLessonsData, BlitLessonReadsPicturesOfTheWrongSize) {
    // The first row of the file ends up as the top row of the texture, y = 255. A file cut short
    // therefore loses its lower rows, and the bottom corner shows it.
    struct Case {
        const char* what;
        size_t monitorBytes;
        Rgb top, bottom;  // texels at the top-left and bottom-left corners
    };
    // Half of 196608 bytes is 128 full rows, so the top corner is read and the bottom one is
    // filled with 255. With one byte missing, just the last channel of the bottom-right texel is
    // affected, and the bottom-left corner tested here keeps its 60.
    const Case cases[] = {
        {"empty", 0, {255, 255, 255}, {255, 255, 255}},
        {"the top half", 196608 / 2, {60, 60, 60}, {255, 255, 255}},
        {"one byte short", 196607, {60, 60, 60}, {60, 60, 60}},
        {"longer", 196608 + 500, {60, 60, 60}, {60, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Monitor.raw", std::vector<uint8_t>(c.monitorBytes, 60));
        // A short second picture of 20 bytes, enough for six texels and part of a seventh.
        Write("GL.raw", std::vector<uint8_t>(20, 1));
        messages.entries.clear();
        ASSERT_TRUE(StartLesson("29"));
        EXPECT_TRUE(messages.entries.empty());
        const Lesson29Texture texture;
        auto texel = [&](int x, int y) { return texture.At(x, y); };
        EXPECT_EQ(texel(0, 255), c.top);
        EXPECT_EQ(texel(0, 0), c.bottom);
        // GL.raw's 20 bytes lie in its top row, outside the square: the square is white over the
        // monitor.
        const int d = texel(0, 128)[0];
        // The monitor's grey is taken beside the square in the same row. For d = 60 the result is
        // (7680 + 32385) / 256 = 156, and for the empty file, with d = 255, it is 254.
        EXPECT_EQ(texel(128, 128)[0], (128 * d + 127 * 255) / 256);
        // Ends the lesson and its window, so the next case reads its files in a start of its own
        // and not from a texture already made.
        host::KillCurrentLesson();
        host::CloseMainWindow();
    }
}

}  // namespace
