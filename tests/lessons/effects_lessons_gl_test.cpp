// Lessons 36, 37, 41, 42 and 48 in a real context: the blur brightens the
// helix's surroundings, the cel outline follows its width, the fog comes
// from the fog coordinates (and the lesson refuses to start without them),
// the maze shows in four viewports, a drag turns the arcball objects; and
// every one survives full-screen toggles, re-entry and bad data.
#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>
#include <string>

#include "host/host.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "lessons/common/extension_probe.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lesson36.h"
#include "lessons/lesson37.h"
#include "lessons/lesson41.h"
#include "lessons/lesson42.h"
#include "lessons/lesson48.h"
#include "platform/files/files.h"
#include "tests/lessons/frame_grab.h"
#include "tests/support/host_fixture.h"
#include "tests/support/scratch_data.h"
#include "tools/assetgen/writers.h"

namespace {

using testing_support::FrameGrab;
using testing_support::GlHostTest;
using testing_support::Recorded;
using testing_support::ScratchData;
using Rgb = std::array<uint8_t, 3>;

// A viewport rectangle in window pixels, with its origin at the lower left as OpenGL counts it.
struct View {
    int x, y, width, height;
};
// Asks the context rather than the host, so it gives whatever viewport the last draw left behind.
// It needs a current context.
View CurrentView() {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}

// The sum of the three channels, from 0 to 765. The dark blue (0, 0, 128) gives 128, which is the
// base for the thresholds below.
int Brightness(Rgb c) {
    return int(c[0]) + c[1] + c[2];
}

// Grabs two frames of the same helix position, one with the helix alone and one from the lesson's
// full draw, and compares them pixel by pixel. No tick runs between the grabs, so the differences
// come from the blur and not from movement.
TEST_F(GlHostTest, Lesson36BlurBrightensTheDarkBlueAroundTheHelix) {
    ASSERT_TRUE(StartLesson("36"));
    for (int i = 0; i < 40; ++i) host::TickCurrentLesson();  // turned a little
    const View view = CurrentView();
    // This clear is black, yet the loop below expects a dark blue background in the plain frame.
    // The blue therefore has to come from the lesson calls that follow.
    glClearColor(0, 0, 0, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lesson36::RenderToBlurTexture();
    lesson36::DrawHelix();
    const FrameGrab plain = FrameGrab::Read();
    DrawOnly();
    const FrameGrab blurred = FrameGrab::Read();
    // The loop uses the same x and y in both frames, so a difference in size has to end the test
    // here.
    ASSERT_EQ(plain.pixels.size(), blurred.pixels.size());
    int background = 0, lit = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const Rgb p = plain.At(x, y);
            // Dark blue has a blue channel of 128. The window from 120 to 135 allows for rounding,
            // and the limits on red and green shut out helix pixels.
            if (p[0] > 3 || p[1] > 3 || p[2] < 120 || p[2] > 135)
                continue;  // helix, not background
            ++background;
            // A background pixel of (0, 0, 128) sums to 128, so it counts as lit from 159 upwards.
            // The margin of 30 keeps rounding noise out of the count.
            if (Brightness(blurred.At(x, y)) > Brightness(p) + 30) ++lit;
        }
    EXPECT_GT(background, plain.width * plain.height / 2) << "a dark blue background";
    EXPECT_GT(lit, 2000) << "the blur's rays light background pixels around the helix";
    EXPECT_LT(lit, background) << "and not the whole view";
    EXPECT_TRUE(ColourNear(PixelAt(view.x + 4, view.y + 4), Rgb{0, 0, 128}, 3))
        << "the corner used for the small render is cleared to dark blue";
    // The blur must not leak its blending or a disabled depth test into the next frame.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// The longest run of black pixels on the row through the middle of the view,
// counted from the first pixel that is not background.
int OutlineRun(const FrameGrab& frame) {
    // Scans the middle row from the left and measures just the run that starts at the first pixel
    // that is not background. The result is 0 if that pixel is not black, and -1 if the whole row
    // passes as background.
    const int y = frame.height / 2;
    for (int x = 0; x < frame.width; ++x) {
        const Rgb c = frame.At(x, y);
        // Only red is tested, so the model's two brightest bands, 178 and 255, are passed over
        // like the background.
        if (c[0] > 150) continue;  // the grey background
        // The limit of 40 lies below 51, the darkest ramp shade, so a shaded part of the model is
        // not taken for outline.
        int run = 0;
        while (x + run < frame.width && frame.At(x + run, y)[0] < 40) ++run;
        return run;
    }
    return -1;
}

TEST_F(GlHostTest, Lesson37OutlineFollowsItsWidthAndShadesInBands) {
    // The lesson's state is global and outlives a start, so settings from an earlier test would
    // change the widths and colours measured here. Resetting at the start also covers an earlier
    // test that an ASSERT ended before its own reset.
    lesson37::state = lesson37::State{};
    ASSERT_TRUE(StartLesson("37"));
    ASSERT_FALSE(lesson37::state.model.empty());
    int runs[3];
    const float widths[3] = {3, 7, 11};
    for (int i = 0; i < 3; ++i) {
        lesson37::state.outlineWidth = widths[i];
        DrawOnly();
        runs[i] = OutlineRun(FrameGrab::Read());
    }
    // The bounds are loose because rasterising may shift an edge by a pixel. What matters is that
    // the run grows strictly from width 3 to 7 to 11.
    EXPECT_GE(runs[0], 1) << "a black outline at the silhouette";
    EXPECT_LE(runs[0], 4);
    EXPECT_GT(runs[1], runs[0]);
    EXPECT_GT(runs[2], runs[1]);
    EXPECT_LE(runs[2], 12) << "never more than the width";

    lesson37::state.drawOutline = false;
    DrawOnly();
    const FrameGrab bare = FrameGrab::Read();
    EXPECT_EQ(OutlineRun(bare), 0) << "no outline";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // GL_POLYGON_MODE returns two values, front then back, so modes[1] is the mode for back faces.
    // Were it left at GL_LINE, back faces drawn later would show as wireframe.
    GLint cull = 0, modes[2] = {0, 0};
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(cull, GL_BACK);
    EXPECT_EQ(modes[1], GL_FILL);
    // The model shows only ramp shades: 0.2, 0.45, 0.7 or 1 of white.
    const int shades[] = {51, 115, 178, 255};
    // Every third pixel in each direction is enough for a ratio. The shades lie further apart than
    // the tolerance of 1, so a pixel adds at most one to banded.
    int model = 0, banded = 0;
    for (int y = 0; y < bare.height; y += 3)
        for (int x = 0; x < bare.width; x += 3) {
            const Rgb c = bare.At(x, y);
            if (c[0] == 178 && c[1] == 178) continue;  // background or the 0.7 band: skip both
            ++model;
            for (int s : shades)
                if (std::abs(c[0] - s) <= 1 && c[0] == c[1] && c[1] == c[2]) ++banded;
        }
    EXPECT_GT(model, 500);
    // The remaining 5% leaves room for pixels that match no shade exactly. With 1000 sampled model
    // pixels, more than 950 must match.
    EXPECT_GT(banded, model * 95 / 100) << "flat bands of the ramp, not smooth shading";
    lesson37::state = lesson37::State{};
}

TEST_F(GlHostTest, Lesson37KeysTurnAndThickenAndSwitch) {
    lesson37::state = lesson37::State{};
    ASSERT_TRUE(StartLesson("37"));
    struct Case {
        int key;
        std::function<bool()> changed;
    };
    // The order matters, as each case starts from the state the one before left: key 38 raises the
    // width from 3 to 4 and key 40 brings it back to 3.
    const Case cases[] = {
        {32, [] { return lesson37::state.rotating; }},
        {38, [] { return lesson37::state.outlineWidth == 4.0f; }},
        {40, [] { return lesson37::state.outlineWidth == 3.0f; }},
        {'1', [] { return !lesson37::state.drawOutline; }},
        {'2', [] { return lesson37::state.smoothOutline; }},
    };
    for (const Case& c : cases) {
        host::keyState[c.key] = 1;
        // The return value 1 reports that a key was handled. The lesson also has to clear the key,
        // or one press would act again on the next call.
        EXPECT_EQ(host::KeysCurrentLesson(), 1);
        EXPECT_TRUE(c.changed()) << "key " << c.key;
        EXPECT_EQ(host::keyState[c.key], 0);
    }
    // Rotation is still on from the first case, so this single tick turns the model.
    host::TickCurrentLesson();
    EXPECT_FLOAT_EQ(lesson37::state.modelAngle, 1.5f);
    DrawOnly();
    // Key '1' has switched the outline off by now, yet the draw still has to apply the smoothing
    // setting.
    EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
    lesson37::state = lesson37::State{};
}

// Separates two kinds of bad data: without a shade ramp the lesson refuses to start, while a bad
// or absent model gives an empty triangle list that the draw must cope with.
TEST_F(GlHostTest, Lesson37WithBadDataSaysSoAndNeverDrawsFreedTriangles) {
    lesson37::state = lesson37::State{};
    ScratchData scratch("lesson37_bad");
    // The lesson opens its files by relative paths, so changing the working directory swaps its
    // data. The stage directory has to be restored before later tests load theirs.
    platform::ChangeDirectory(scratch.Root());
    EXPECT_FALSE(StartLesson("37")) << "no shade ramp";
    EXPECT_TRUE(Recorded(messages, "Data/shader.txt"));

    ASSERT_TRUE(assetgen::WriteText(scratch.Path("Data/shader.txt"), "0.3\n1\n"));
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    ASSERT_TRUE(assetgen::WriteRaw(scratch.Path("Data/model.txt"), huge));
    // Emptied so that the next check can match only a message from this start.
    messages.entries.clear();
    ASSERT_TRUE(StartLesson("37"));
    EXPECT_TRUE(Recorded(messages, "is not a model file"));
    EXPECT_TRUE(lesson37::state.model.empty());
    DrawOnly();

    // A good model, then kill, then an init that finds no model file.
    platform::ChangeDirectory(testing_support::StageDirectory());
    // The lesson is killed before its window closes, and both come before the next start, so that
    // each start begins from nothing.
    host::KillCurrentLesson();
    host::CloseMainWindow();
    ASSERT_TRUE(StartLesson("37"));
    EXPECT_FALSE(lesson37::state.model.empty());
    host::KillCurrentLesson();
    host::CloseMainWindow();
    EXPECT_TRUE(lesson37::state.model.empty()) << "kill frees the triangles";
    // The unusable model file goes away, which makes the last start meet an absent file instead of
    // a malformed one. The ramp stays, so the lesson can still start.
    std::filesystem::remove(scratch.Path("Data/model.txt"));
    platform::ChangeDirectory(scratch.Root());
    ASSERT_TRUE(StartLesson("37"));
    EXPECT_TRUE(lesson37::state.model.empty());
    DrawOnly();
    EXPECT_EQ(OutlineRun(FrameGrab::Read()), -1) << "nothing but background";
    platform::ChangeDirectory(testing_support::StageDirectory());
    lesson37::state = lesson37::State{};
}

TEST_F(GlHostTest, Lesson41SaysItsWallPictureIsMissing) {
    testing_support::ScratchData scratch("lesson41_missing");
    platform::ChangeDirectory(scratch.Root());
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("41"));
    // An ASSERT, because the next line reads the first entry and would be out of range on an empty
    // list.
    ASSERT_FALSE(messages.entries.empty());
    const std::string& text = messages.entries[0].text;
    EXPECT_NE(text.find("wall_41.bmp"), std::string::npos) << text;
    EXPECT_NE(text.find("missing"), std::string::npos) << text;
    // The message should tell the user that the picture is missing, not pass on the file layer's
    // wording.
    EXPECT_EQ(text.find("regular file"), std::string::npos) << text;
    platform::ChangeDirectory(testing_support::StageDirectory());
}

TEST_F(GlHostTest, Lesson41FogComesFromTheCoordinatesNotTheDistance) {
    ASSERT_TRUE(StartLesson("41"));
    GLint width = 0, height = 0;
    // glGetTexLevelParameteriv reads the bound texture, so the wall has to be bound first. Of the
    // neighbouring powers, 256 is 64 away from 320 and 512 is 192 away; for 240, 256 is 16 away
    // and 128 is 112.
    glBindTexture(GL_TEXTURE_2D, lesson41::state.wallTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 256) << "320 pixels wide to the nearest power of two";
    EXPECT_EQ(height, 256) << "240 pixels high to the nearest power of two";
    const Rgb fog{153, 76, 0};
    // The back wall at z -15 is then 34, 15 and 1 units from the eye. Fog worked out from distance
    // would give three different colours; fog coordinates give the same one.
    for (float z : {-19.0f, 0.0f, 14.0f}) {
        SCOPED_TRACE(z);
        lesson41::state.cameraZ = z;
        DrawOnly();
        // Repeats the lesson's camera translation so that the object point is projected to the
        // pixel where the draw put it.
        auto place = [z] { glTranslatef(0, 0, z); };
        EXPECT_TRUE(ColourNear(PixelAtObject(place, 0.3, 0.2, -15), fog, 3))
            << "the back wall is all fog, however near the viewer is";
    }
    lesson41::state.cameraZ = -19;
    DrawOnly();
    auto place = [] { glTranslatef(0, 0, -19); };
    const Rgb nearFloor = PixelAtObject(place, 0.4, -2.5, 10);
    // Grey stone has green about equal to red, while in the fog colour green is half of red (76 of
    // 153). A ratio above 0.6 therefore means that stone shows through.
    EXPECT_GT(nearFloor[1], nearFloor[0] * 6 / 10) << "the open end shows the grey stone";
    EXPECT_GT(Brightness(nearFloor), 150);
    const Rgb midWall = PixelAtObject(place, 2.5, 0.3, 0);
    // Grey has equal red and blue and the fog has no blue, so a surplus of red measures the fog
    // mixed in.
    EXPECT_GT(midWall[0], midWall[2] + 30) << "halfway along, half fog";

    lesson41::state.cameraZ = 30;  // a key may overshoot; the draw clamps
    DrawOnly();
    // The clamped value is written back to the state, so the key below steps from the limit and
    // not from 30.
    EXPECT_FLOAT_EQ(lesson41::state.cameraZ, lesson41::kFarthestCameraZ);
    host::keyState[40] = 1;
    EXPECT_EQ(host::KeysCurrentLesson(), 1);
    EXPECT_FLOAT_EQ(lesson41::state.cameraZ, 13.8f);
}

TEST_F(GlHostTest, Lesson41DoesNotStartWithoutFogCoordinatesOrItsPicture) {
    lessons::MaskExtension("GL_EXT_fog_coord");
    const bool started = StartLesson("41");
    // The mask is lifted before anything is checked, since it would also stop the later starts in
    // this test.
    lessons::MaskExtension(nullptr);
    EXPECT_FALSE(started);
    EXPECT_TRUE(Recorded(messages, "Initialization Failed."));

    ScratchData scratch("lesson41_missing");
    platform::ChangeDirectory(scratch.Root());
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("41"));
    EXPECT_TRUE(Recorded(messages, "wall_41.bmp"));
    // The text begins with the letters of a BMP file but no valid header follows, so the loader
    // has to look beyond the signature.
    ASSERT_TRUE(assetgen::WriteText(scratch.Path("Data/wall_41.bmp"), "BM not a picture"));
    messages.entries.clear();
    EXPECT_FALSE(StartLesson("41"));
    EXPECT_TRUE(Recorded(messages, "wall_41.bmp"));
    assetgen::Picture tiny(1, 1);
    tiny.SetBytes(0, 0, 200, 200, 200);
    ASSERT_TRUE(assetgen::WriteBmp24(scratch.Path("Data/wall_41.bmp"), tiny));
    ASSERT_TRUE(StartLesson("41")) << "a one-pixel picture is a 1 x 1 texture";
    DrawOnly();
    platform::ChangeDirectory(testing_support::StageDirectory());
}

TEST_F(GlHostTest, Lesson42ShowsTheMazeInFourTintedViewports) {
    ASSERT_TRUE(StartLesson("42"));
    // An all-white maze texture leaves the tint as the only colour, so the flat views can be
    // compared with it directly.
    std::fill(lesson42::state.mazePixels.begin(), lesson42::state.mazePixels.end(), 255);
    DrawOnly();
    const View view = CurrentView();
    EXPECT_EQ(view.width, host::viewWidth) << "the whole view is given back";
    // OpenGL counts y upwards, so the top views start at h. In a 640 by 480 view, w is 320 and h
    // is 240, and the centre of the top-left view is (160, 360).
    const int w = host::viewWidth / 2, h = host::viewHeight / 2;
    auto tint = [](int i) {
        return Rgb{lesson42::state.tintRed[i], lesson42::state.tintGreen[i],
                   lesson42::state.tintBlue[i]};
    };
    EXPECT_TRUE(ColourNear(PixelAt(view.x + w / 2, view.y + h + h / 2), tint(0), 3))
        << "top-left: the flat maze in its tint";
    EXPECT_TRUE(ColourNear(PixelAt(view.x + w + w / 2, view.y + h / 2), tint(2), 3))
        << "bottom-right: the square in its tint";
    const FrameGrab frame = FrameGrab::Read();
    auto litIn = [&](int x0, int y0) {
        // The small inset keeps pixels of the neighbouring viewports out of the count.
        return frame.Find(testing_support::NotBlack, x0 + 2, y0 + 2, x0 + w - 3, y0 + h - 3).count;
    };
    EXPECT_GT(litIn(w, h), w * h / 4) << "top-right: the lit sphere";
    EXPECT_GT(litIn(0, 0), w * h / 20) << "bottom-left: the lit cylinder";

    // Space starts again and clears only itself.
    host::keyState['A'] = 1;
    host::keyState[32] = 1;
    EXPECT_EQ(host::KeysCurrentLesson(), 1);
    EXPECT_EQ(host::keyState[32], 0);
    EXPECT_EQ(host::keyState['A'], 1);
    // The pixels were all white before the key, so a dark corner proves that the maze was cleared.
    EXPECT_FALSE(lesson42::PixelIsWhite(0, 0));
    // Space has been cleared and the lesson does not act on 'A', so nothing is handled this time.
    EXPECT_EQ(host::KeysCurrentLesson(), 0);
    host::keyState['A'] = 0;
}

TEST_F(GlHostTest, Lesson42ShowsAFinishedMazeForFiveSecondsWithoutStopping) {
    ASSERT_TRUE(StartLesson("42"));
    std::fill(lesson42::state.mazePixels.begin(), lesson42::state.mazePixels.end(), 255);
    // One tick stands for 15 ms, so five seconds are 5000 / 15 = 333 whole ticks. The maze must
    // last through all of them and go on the next one.
    const int pauseTicks = lesson42::kPauseMs / 15;
    for (int i = 0; i < pauseTicks; ++i) host::TickCurrentLesson();
    EXPECT_EQ(lesson42::state.mazeDone, 1);
    EXPECT_TRUE(lesson42::MazeComplete()) << "still shown";
    DrawOnly();  // the window goes on drawing meanwhile
    host::TickCurrentLesson();
    EXPECT_FALSE(lesson42::MazeComplete()) << "a new maze after five seconds";
    EXPECT_EQ(lesson42::state.mazeDone, 0);
}

class Lesson48Test : public GlHostTest {
  protected:
    // Puts the mouse at a point of the lesson's view with the buttons given,
    // as the window procedure keeps them (a left press also reaches the
    // lesson's mouse operation), then runs one tick.
    void MouseAt(int viewX, int viewY, bool left, bool right = false) {
        int screenX = 0, screenY = 0, viewOriginX = 0, viewOriginY = 0;
        // MouseInView reads the host's screen position, so the mouse is first put on the client
        // origin to learn the offset. If that origin is at screen x 100 and reads as view x -20,
        // view x 320 becomes 100 + 320 + 20 = 440.
        host::mainWindow->ClientToScreen(screenX, screenY);
        host::mouseX = screenX;
        host::mouseY = screenY;
        lessons::MouseInView(viewOriginX, viewOriginY);  // the client origin in view terms
        host::mouseX = screenX + viewX - viewOriginX;
        host::mouseY = screenY + viewY - viewOriginY;
        // Only the change from up to down counts as a press. The button flag is set afterwards, so
        // a call with the button already held continues the drag instead of starting a new one.
        if (left && !host::leftButtonDown) host::MouseCurrentLesson(host::mouseX, host::mouseY);
        host::leftButtonDown = left ? 1 : 0;
        host::rightButtonDown = right ? 1 : 0;
        host::TickCurrentLesson();
    }
};

TEST_F(Lesson48Test, ADragTurnsBothObjectsAndTheRightButtonPutsThemBack) {
    std::copy_n(lesson48::State{}.sceneTransform, 16, lesson48::state.sceneTransform);
    ASSERT_TRUE(StartLesson("48"));
    DrawOnly();
    auto torus = [] { glTranslatef(-1.5f, 0, -6); };
    const Rgb aboveBefore = PixelAtObject(torus, 0, 1.0, 0);
    EXPECT_LT(Brightness(aboveBefore), 30) << "the torus lies edge-on at first";

    // From the middle of the ball an eighth of the way up: a quarter turn about x.
    MouseAt(320, 240, true);
    // In a 480-pixel view, 170 pixels up from the middle is about 0.71 of the ball's radius, the
    // sine of 45 degrees. An arcball turns by twice the arc between the points, which makes 90
    // degrees.
    for (int y = 220; y >= 70; y -= 30) MouseAt(320, y, true);
    MouseAt(320, 70, false);
    EXPECT_EQ(lesson48::state.dragging, 0);
    // Points into the live state, so the checks after later drags read the new values. In OpenGL's
    // column order, t[5] and t[6] are the y and z parts of the turned y axis.
    const float* t = lesson48::state.sceneTransform;
    EXPECT_NEAR(t[5], 0.0f, 0.02f) << "y turned into z";
    EXPECT_NEAR(std::abs(t[6]), 1.0f, 0.02f);
    DrawOnly();
    const Rgb aboveAfter = PixelAtObject(torus, 0, 1.0, 0);
    EXPECT_GT(Brightness(aboveAfter), 90) << "the torus now faces the viewer";
    EXPECT_GT(aboveAfter[2], aboveAfter[0]) << "blue-white torus";
    EXPECT_LT(Brightness(PixelAtObject(torus, 0, 0, 0)), 30) << "its hole in the middle";

    // A second drag continues from there.
    MouseAt(320, 240, true);
    // One jump replaces the six small moves and must give the same quarter turn, because the drag
    // depends on its start and current points and not on the path between.
    MouseAt(320, 70, true);
    MouseAt(320, 70, false);
    EXPECT_NEAR(t[5], -1.0f, 0.03f) << "two quarter turns are a half turn";

    // Pressing the right button restores the transform; the second call releases it so that no
    // button stays down for later tests.
    MouseAt(10, 10, false, true);
    MouseAt(10, 10, false);
    const lesson48::State fresh;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(t[i], fresh.sceneTransform[i], 1e-6f) << i;
    DrawOnly();
    EXPECT_TRUE(ColourNear(PixelAtObject(torus, 0, 1.0, 0), aboveBefore, 3));
}

// What each lesson keeps when the window is made again (full-screen toggle)
// and when the user leaves and comes back.
struct Lifecycle {
    const char* id;
    std::function<void()> change;     // after a first init
    std::function<void()> kept;       // expectations after a toggle
    std::function<void()> reentered;  // expectations after leaving and coming back
};

TEST_F(GlHostTest, EffectLessonsSurviveFullScreenTogglesAndReentry) {
    // For each lesson, change runs once after the first start, kept after each toggle, and
    // reentered after a full stop and a new start.
    const Lifecycle lessons[] = {
        {"36", [] { lesson36::state.helixAngle = 90; },
         [] { EXPECT_TRUE(glIsTexture(lesson36::state.blurTexture)); },
         [] { EXPECT_EQ(lesson36::state.helixAngle, 0) << "init starts the helix again"; }},
        {"37", [] { lesson37::state.modelAngle = 40; },
         [] { EXPECT_FALSE(lesson37::state.model.empty()); },
         [] { EXPECT_EQ(lesson37::state.modelAngle, 40) << "settings last the whole run"; }},
        {"41", [] { lesson41::state.cameraZ = 3; },
         [] { EXPECT_TRUE(glIsTexture(lesson41::state.wallTexture)); },
         [] { EXPECT_EQ(lesson41::state.cameraZ, -19) << "init puts the viewer outside"; }},
        {"42", [] { lesson42::state.spinX = 77; },
         [] { EXPECT_NE(lesson42::state.quadric, nullptr); },
         [] { EXPECT_EQ(lesson42::state.spinX, 77) << "the spin is not reset"; }},
        {"48",
         [] {
             // Element 12 is the x translation. The dragging flag is left on as if the window were
             // remade in mid-drag, and the new init has to drop it.
             lesson48::state.sceneTransform[12] = 0;
             lesson48::state.dragging = 1;
         },
         [] { EXPECT_EQ(lesson48::state.dragging, 0); },
         [] { EXPECT_NE(lesson48::state.quadric, nullptr); }},
    };
    for (const Lifecycle& l : lessons) {
        SCOPED_TRACE(l.id);
        ASSERT_TRUE(StartLesson(l.id));
        l.change();
        DrawOnly();
        // Two passes switch the mode and switch it back, so both directions are covered. Ctrl and
        // Enter (key 13) are set anew each time.
        for (int i = 0; i < 2; ++i) {
            host::ctrlHeld = 1;
            host::keyState[13] = 1;
            host::ProcessFrameCommands();
            ASSERT_NE(host::mainWindow, nullptr);
            EXPECT_STREQ(host::currentLessonId, l.id);
            // Runs before the draw, so it sees what the re-init itself left.
            l.kept();
            DrawOnly();
        }
        host::KillCurrentLesson();
        host::CloseMainWindow();
        ASSERT_TRUE(StartLesson(l.id));
        l.reentered();
        DrawOnly();
        // Leaves no lesson or window behind for the next round of the loop.
        host::KillCurrentLesson();
        host::CloseMainWindow();
    }
    // The host may offer windowed mode on a display without full-screen modes;
    // the lessons themselves have nothing to say.
    for (const auto& e : messages.entries)
        if (e.text.find("Fullscreen Mode") == std::string::npos)
            ADD_FAILURE() << e.caption << ": " << e.text;
}

}  // namespace
